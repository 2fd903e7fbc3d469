#pragma once
// Where files live: assets are read by bare name (spaces, apostrophes and
// sub-folders such as "fonts/" included) from the assets folder; the game
// writes into a per-user writable folder. Both can be overridden.

#include <string>
#include <vector>

namespace engine {

void set_assets_dir(const std::string& dir);
const std::string& assets_dir();
// Full path of an asset given by bare name.
std::string asset_path(const std::string& name);

// Defaults to $XDG_DATA_HOME/<app>/ or ~/.local/share/<app>/, created on
// first use; the command line can override it.
void set_writable_dir(const std::string& dir);
std::string writable_dir();

// Reads a whole file; false when it cannot be read.
bool read_file(const std::string& path, std::string& out);

// The files the game keeps in its writable folder, by bare name, as the game
// names them when it starts: start-up clears away the unfinished temporary
// files of these (and of nothing else) that killed saves left behind.
void set_own_files(std::vector<std::string> names);
const std::vector<std::string>& own_files();

}  // namespace engine
