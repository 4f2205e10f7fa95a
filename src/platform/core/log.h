// The engine's log: every line is kept so tests and scripts can read what was said.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string text) { write(Level::Info, std::move(text)); }
    void warning(std::string text) { write(Level::Warning, std::move(text)); }
    void error(std::string text) { write(Level::Error, std::move(text)); }
    void write(Level level, std::string text);

    const std::vector<Line>& lines() const { return lines_; }
    /// True when a line with exactly this text was written at or after index `from`.
    bool contains(const std::string& text, std::size_t from = 0) const;
    /// Print each line to stderr as it is written (off in tests, on in the game).
    void setEcho(bool echo) { echo_ = echo; }
    bool echoes() const { return echo_; }

  private:
    std::vector<Line> lines_;
    bool echo_ = false;
};

} // namespace engine
