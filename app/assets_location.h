#pragma once
// Where the desktop game finds its content when neither --assets nor
// $GAME_ASSETS names a folder (and there is no "assets" beside the binary):
// the installed content, at GAME_INSTALLED_ASSETS_DIR relative to the running
// binary's folder (<prefix>/bin/../share/zorvane/assets), else the content
// this build generated.

#include <string>

// The rule: `installedRelative` resolved against `exeDir` when that folder
// exists, else `built`. Either may be empty or null (then it is not tried).
std::string default_assets_dir(const std::string& exeDir, const char* installedRelative, const char* built);

// The rule for the running binary.
std::string default_assets_dir();

// The content this build generated (tests and benches run on it).
const char* built_assets_dir();
