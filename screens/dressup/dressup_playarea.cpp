#include "screens/dressup/dressup_playarea.h"

#include "screens/menu/level_screen.h"
#include "screens/menu/settings_panel.h"

namespace {

constexpr frame::NodeRow kLayout[] = {
    {.image = "Dress_I Pad Size.png", .at = {384, 512}},
};

}  // namespace

bool Dressup_playarea::init() {
    if (!set_up_base()) return false;
    setKeypadEnabled(true);
    take_window_values();
    frame::build_layout(*this, kLayout, scale()).bind({&background});
    addChild(Setting_Playarea::create(), 500);
    apply_tall_screen(background, scale());
    wire_touches();
    enable_keys();
    return true;
}

void Dressup_playarea::back_key() { frame::go_to<level_screen>(); }
