/*
 * Picks the content folder at run time: an installed folder, found relative to the running binary,
 * wins over the path compiled into the build.
 */
#include "app/assets_location.h"

#include <SDL.h>

#include <filesystem>

std::string default_assets_dir(const std::string& exeDir, const char* installedRelative, const char* built) {
    if (!exeDir.empty() && installedRelative && *installedRelative) {
        const std::filesystem::path installed = std::filesystem::path(exeDir) / installedRelative;
        std::error_code ec;
        // The error_code overload reports an unreadable path as no folder instead of throwing, so
        // the fallback is used.
        if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    return built ? built : "";
}

std::string default_assets_dir() {
    std::string exeDir;
    if (char* base = SDL_GetBasePath()) {  // the running binary's folder, links resolved
        exeDir = base;
        SDL_free(base);
    }
    return default_assets_dir(exeDir, GAME_INSTALLED_ASSETS_DIR, GAME_DEFAULT_ASSETS_DIR);
}

const char* built_assets_dir() { return GAME_DEFAULT_ASSETS_DIR; }
