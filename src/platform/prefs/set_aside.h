// Keeps a damaged database for later inspection instead of deleting it.
#pragma once

#include <string>

namespace engine {

/// Renames `path` to `path.damaged-<UTC time>` (with `-2`, `-3`... if taken), and its SQLite
/// companions (-wal, -shm, -journal) to the same name plus their suffix. Returns the new name
/// of `path`, or "" with `error` set when the file could not be moved.
std::string setAsideDamaged(const std::string& path, std::string& error);

/// Copies the file and its write-ahead log to `<path>.damaged-<UTC time>`, leaving them in
/// place; returns the copy's name, or "" with `error` set.
std::string keepDamagedCopy(const std::string& path, std::string& error);

} // namespace engine
