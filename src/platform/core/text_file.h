// Reading a whole text file (scenes, prefabs, data assets, scripts).
#pragma once

#include <string>

namespace engine {

/// The file's bytes in `out`; false when it cannot be opened.
bool readTextFile(const std::string& path, std::string& out);

} // namespace engine
