#include "screens/makeup/makeup_screen_playarea.h"

bool Makeup_screen_playarea::init() {
    return set_up_activity_frame(background, 5) != nullptr;
}
