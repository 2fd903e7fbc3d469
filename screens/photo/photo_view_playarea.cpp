#include "screens/photo/photo_view_playarea.h"

#include "app/globals.h"
#include "screens/menu/level_screen.h"
#include "screens/menu/settings_panel.h"

namespace {

constexpr frame::NodeRow kLayout[] = {
    {.image = "Dress_I Pad Size.png", .at = {384, 512}},
};

}  // namespace

bool photo_view_playarea::init() {
    if (!set_up_base()) return false;
    setKeypadEnabled(true);
    take_window_values();
    frame::build_layout(*this, kLayout, scale()).bind({&background});
    Setting_Playarea1 = addChild(Setting_Playarea::create(), 10);
    apply_tall_screen(background, scale());
    wire_touches();
    enable_keys();
    return true;
}

void photo_view_playarea::back_key() { frame::go_to<level_screen>(); }
