// Where a game keeps its player data on this machine.
#pragma once

#include <string>

namespace engine {

/// `$XDG_DATA_HOME/<game>/`, or `$HOME/.local/share/<game>/` when XDG_DATA_HOME is unset,
/// empty or relative (the XDG rule). Empty when no home folder is known either.
std::string defaultProfileDir(const std::string& game);

} // namespace engine
