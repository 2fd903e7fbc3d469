#include "screens/dressup/dressup_playarea.h"

bool Dressup_playarea::init() {
    return set_up_activity_frame(background, 500) != nullptr;
}
