#pragma once
// Replacing a file so that it is never lost or torn: the new contents go to a
// temporary file beside it ("<name>.tmp<pid>"), every write, the sync and the
// close are checked, and only then is it renamed over the old file (and the
// folder synced). On any failure the old file stays as it was and the
// temporary file is removed.
//
// A process killed during a save cannot remove its temporary file; the next
// start-up does (remove_stale_temporaries), touching only names of that
// exact form, for a file the game itself keeps there, whose process is no
// longer running: the folder may hold anything else, "<thesis>.tmp400000"
// included.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Writes all of `size` bytes to `fd`, going on after a short or interrupted
// write; false with errno set when the system will not take them (ENOSPC
// when it takes nothing and says no more).
bool write_all(int fd, const void* data, size_t size);

// False with `error` set to the reason (the system's words) on failure.
bool replace_file(const std::string& path, const std::vector<unsigned char>& data, std::string& error);

// The same for a file that must not exist yet (a copy under a new name): it
// appears whole or not at all, and a file that took the name meanwhile is
// left alone (EEXIST).
bool create_file(const std::string& path, const std::vector<unsigned char>& data, std::string& error);

// Removes, from `dir`, the temporary files that replace_file and create_file
// leave behind when killed saving one of the files `names` (bare names).
// Returns how many it removed.
int remove_stale_temporaries(const std::string& dir, const std::vector<std::string>& names);

// The same for files whose names begin with `prefix` (not empty), in a
// folder the game shares with the player (the exported copies). Returns how
// many it removed.
int remove_stale_temporaries_with_prefix(const std::string& dir, const std::string& prefix);

}  // namespace engine
