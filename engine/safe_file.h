#pragma once
// Replacing a file so that it is never lost or torn: the new contents go to a
// temporary file beside it ("<name>.tmp<pid>"), every write, the sync and the
// close are checked, and only then is it renamed over the old file (and the
// folder synced). On any failure the old file stays as it was and the
// temporary file is removed.
//
// A process killed during a save cannot remove its temporary file; the next
// start-up does (remove_stale_temporaries), touching only names of that
// exact form whose process is no longer running.

#include <string>
#include <vector>

namespace engine {

// False with `error` set to the reason (the system's words) on failure.
bool replace_file(const std::string& path, const std::vector<unsigned char>& data, std::string& error);

// The same for a file that must not exist yet (a copy under a new name): it
// appears whole or not at all, and a file that took the name meanwhile is
// left alone (EEXIST).
bool create_file(const std::string& path, const std::vector<unsigned char>& data, std::string& error);

// Removes, from `dir`, the temporary files that replace_file and create_file
// leave behind when killed, of files whose names begin with `prefix` (in a
// folder the game shares with others, only its own). Returns how many it
// removed.
int remove_stale_temporaries(const std::string& dir, const std::string& prefix = "");

}  // namespace engine
