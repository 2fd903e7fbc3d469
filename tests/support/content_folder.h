#pragma once
// The content folder the tests and benches run on: $GAME_ASSETS when it is
// set and not empty (as the game itself reads it), else the content this
// build generated.

#include "app/assets_location.h"

#include <cstdlib>
#include <string>

inline std::string test_content_folder() {
    const char* env = std::getenv("GAME_ASSETS");
    return env && *env ? env : built_assets_dir();
}
