// Reading a whole file the player or a modder may have put there (scenes, prefabs, data
// assets, sounds, scripts). Only regular files are read: a folder, a FIFO or a device in
// its place is refused at once instead of hanging the game or reading nothing.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// The file's bytes in `out`; false when it cannot be read, with `why` (when given) saying
/// so as the end of a sentence about the file: "is missing", "is a folder, not a file",
/// "is not a regular file", "cannot be read (Permission denied)", "is too large".
bool readTextFile(const std::string& path, std::string& out, std::string* why = nullptr);
bool readBinaryFile(const std::string& path, std::vector<unsigned char>& out,
                    std::string* why = nullptr);

/// "" when `path` names a regular file; otherwise why not, worded as readTextFile's `why`.
std::string regularFileProblem(const std::string& path);

} // namespace engine
