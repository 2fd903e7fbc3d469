// Artwork of this area (to be drawn).
#include "artgen.h"

namespace artgen {
void register_dressup_art() {}
}  // namespace artgen
