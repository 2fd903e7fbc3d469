#include "screens/spa/spa_screen_playarea.h"

#include "app/globals.h"
#include "screens/menu/level_screen.h"
#include "screens/menu/settings_panel.h"

namespace {

constexpr frame::NodeRow kSceneNodes[] = {
    {.image = "spa_I Pad Size.png", .at = {384, 512}},
};

}  // namespace

bool spa_screen_playarea::init() {
    if (!set_up_base()) return false;
    setKeypadEnabled(true);
    take_window_values();
    frame::build_layout(*this, kSceneNodes, scale()).bind({&spa_background});
    Setting_Playarea = addChild(Setting_Playarea::create(), 5);
    apply_tall_screen(spa_background, scale());
    wire_touches();
    enable_keys();
    return true;
}

void spa_screen_playarea::back_key() { frame::go_to<level_screen>(); }
