/*
 * Ties each screen id to its scene factory and asset lister as plain function addresses, so
 * reading the table builds no scene and loads no image. The rows are compile-time constants, ready
 * before any start-up code runs. Title and Description share one background file, as do Dressup
 * and PhotoView.
 */
#include "app/screens.h"

#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/menu/description_screen.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

namespace {

using frame::ScreenId;

// In the ids' order.
constexpr frame::ScreenTraits kScreens[] = {
    {ScreenId::Title, "title", "HelloWorld", 0.85f, "main_bg.png", &HelloWorld::createScene, &HelloWorld::list_assets},
    {ScreenId::Description, "story", "Description_screen", 0.8f, "main_bg.png", &Description_screen::createScene,
     &Description_screen::list_assets},
    {ScreenId::Level, "hub", "level_screen", 0.85f, "level_Background.png", &level_screen::createScene,
     &level_screen::list_assets},
    {ScreenId::Spa, "spa", "spa_screen_playarea", 0.85f, "spa_I Pad Size.png", &spa_screen_playarea::createScene,
     &spa_screen_playarea::list_assets},
    {ScreenId::Makeup, "makeup", "Makeup_screen_playarea", 0.85f, "makeup_I-Pad-Size.png",
     &Makeup_screen_playarea::createScene, &Makeup_screen_playarea::list_assets},
    {ScreenId::Dressup, "dress-up", "Dressup_playarea", 0.85f, "Dress_I Pad Size.png", &Dressup_playarea::createScene,
     &Dressup_playarea::list_assets},
    {ScreenId::PhotoView, "photo", "photo_view_playarea", 0.85f, "Dress_I Pad Size.png",
     &photo_view_playarea::createScene, &photo_view_playarea::list_assets},
};

}  // namespace

// The span views the constant array itself, which lasts for the whole run, so a caller may keep
// it; its length follows the number of rows.
std::span<const frame::ScreenTraits> screen_table() { return kScreens; }
