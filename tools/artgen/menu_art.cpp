// Artwork of this area (to be drawn).
#include "artgen.h"

namespace artgen {
void register_menu_art() {}
}  // namespace artgen
