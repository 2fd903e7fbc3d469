// The desktop game: the runtime loop with our start-up hook. The assets
// folder defaults to the content this build generated.
#include "app/app_lifecycle.h"
#include "engine/runtime.h"

int main(int argc, char** argv) { return engine::run_main(argc, argv, game_native_init, GAME_DEFAULT_ASSETS_DIR); }
