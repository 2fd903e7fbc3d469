// The desktop game: the runtime loop with our start-up hook. The assets
// folder defaults to the installed content, else the content this build
// generated.
#include "app/app_lifecycle.h"
#include "app/assets_location.h"
#include "engine/runtime.h"

int main(int argc, char** argv) {
    const std::string assets = default_assets_dir();
    return engine::run_main(argc, argv, game_native_init, assets.c_str(), GAME_VERSION);
}
