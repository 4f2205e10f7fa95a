// A check of the store's write-ahead log before SQLite replays it. SQLite stops replaying at
// the first frame whose checksum is wrong and drops every change after it without a word;
// this check finds such a frame, so the loss is reported and the damaged log kept.
#pragma once

#include <string>

namespace engine {

/// "" when `walPath` is missing, empty or sound (a last frame cut short or torn, as a kill
/// mid-write leaves it, is sound: SQLite drops only that unfinished change). Otherwise a
/// sentence saying where the log is damaged. A flip inside the very last frame looks just
/// like such a torn write and is not reported; SQLite then drops only that last change.
std::string walDamage(const std::string& walPath);

} // namespace engine
