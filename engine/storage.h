#pragma once
// Where files live: assets are read by bare name (spaces, apostrophes and
// sub-folders such as "fonts/" included) from the assets folder; the game
// writes into a per-user writable folder. Both can be overridden.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

void set_assets_dir(const std::string& dir);
const std::string& assets_dir();
// Full path of an asset given by bare name.
std::string asset_path(const std::string& name);
// Told every name asset_path is asked for, on the thread that asks (the
// tests' view of what the game opens: every asset is opened through it);
// empty: nothing is told.
void set_asset_watch(std::function<void(const std::string&)> watch);

// The folder the game saves into, with a trailing '/', created on first use:
// the one set here (the command line's --storage), else
// default_writable_dir of the environment and the password database. Never
// a relative path: a relative folder set here is refused like none found,
// and then writable_dir() is "" (said in the log, and on the terminal the
// first time) and nothing is saved.
void set_writable_dir(const std::string& dir);
std::string writable_dir();
// Makes `dir` (and the folders above it) unless it is there; false, and
// `why` says what is wrong ("it is not a folder" for a file or a device),
// when there is no folder there afterwards.
bool make_folder(const std::string& dir, std::string* why = nullptr);

// The most bytes each kind of file the game reads may hold. Each is far above
// the largest real one (the longest script is 8 KB, a particle file 3 KB, an
// image 240 KB, the photo at most 3 MB, a sound 260 KB): they are there so
// that a file that never ends (/dev/zero, a pipe that keeps writing) or a
// wrong file of gigabytes is refused with a reason instead of filling the
// memory.
constexpr size_t kMaxScriptBytes = size_t(16) << 20;
constexpr size_t kMaxParticleFileBytes = size_t(4) << 20;
constexpr size_t kMaxImageFileBytes = size_t(32) << 20;
constexpr size_t kMaxSoundFileBytes = size_t(32) << 20;
// Any other file.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

// Reads a whole file of at most `maxBytes` into `out`. False, with `out` left
// as it was and `why` (when given) saying what is wrong, when it cannot be
// read, is a folder or holds more. The bound counts the bytes read, so a
// device or pipe that never ends is cut off there; a pipe no one writes to
// reads as empty rather than waiting for a writer.
bool read_file(const std::string& path, std::string& out, size_t maxBytes = kMaxFileBytes, std::string* why = nullptr);
// "16 MB", "4 KB", "100 bytes": a size for a message.
std::string byte_size_text(size_t bytes);

// Where the writable folder goes when none was set, from the values of
// XDG_DATA_HOME, HOME and the user's home folder in the password database
// (any of them null): <XDG_DATA_HOME>/zorvane, else <home>/.local/share/zorvane
// with the first of the two homes given, taking only absolute paths (a
// relative or empty value counts as unset). "" when none is absolute.
std::string default_writable_dir(const char* xdgDataHome, const char* home, const char* accountHome);

// The files the game keeps in its writable folder, by bare name, as the game
// names them when it starts: start-up clears away the unfinished temporary
// files of these (and of nothing else) that killed saves left behind.
void set_own_files(std::vector<std::string> names);
const std::vector<std::string>& own_files();

}  // namespace engine
