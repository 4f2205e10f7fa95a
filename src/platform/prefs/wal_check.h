// A check of the store's write-ahead log before SQLite replays it. SQLite stops replaying at
// the first frame whose checksum is wrong and drops every change after it without a word;
// this check finds such a frame, so the loss is reported and the damaged log kept.
#pragma once

#include <string>

namespace engine {

/// "" when `walPath` is missing, empty or sound (a frame cut short at the end, as a crash
/// mid-write leaves it, is sound: SQLite drops only that unfinished change). Otherwise a
/// sentence saying where the log is damaged.
std::string walDamage(const std::string& walPath);

} // namespace engine
