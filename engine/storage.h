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

// The folder the game saves into, with a trailing '/', created on first use:
// the one set here (the command line's --storage), else
// default_writable_dir of the environment and the password database. Never
// a relative path: a relative folder set here is refused like none found,
// and then writable_dir() is "" (said in the log) and nothing is saved.
void set_writable_dir(const std::string& dir);
std::string writable_dir();

// Where the writable folder goes when none was set, from the values of
// XDG_DATA_HOME, HOME and the user's home folder in the password database
// (any of them null): <XDG_DATA_HOME>/zorvane, else <home>/.local/share/zorvane
// with the first of the two homes given, taking only absolute paths (a
// relative or empty value counts as unset). "" when none is absolute.
std::string default_writable_dir(const char* xdgDataHome, const char* home, const char* accountHome);

// Reads a whole file; false when it cannot be read.
bool read_file(const std::string& path, std::string& out);

// The files the game keeps in its writable folder, by bare name, as the game
// names them when it starts: start-up clears away the unfinished temporary
// files of these (and of nothing else) that killed saves left behind.
void set_own_files(std::vector<std::string> names);
const std::vector<std::string>& own_files();

}  // namespace engine
