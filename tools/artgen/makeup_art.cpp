// Artwork of this area (to be drawn).
#include "artgen.h"

namespace artgen {
void register_makeup_art() {}
}  // namespace artgen
