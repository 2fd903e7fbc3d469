// Artwork of this area (to be drawn).
#include "artgen.h"

namespace artgen {
void register_spa_art() {}
}  // namespace artgen
