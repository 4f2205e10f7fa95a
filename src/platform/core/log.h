// The engine's log: every line is kept so tests and scripts can read what was said. The
// game also copies it to a file in the profile folder and shows the terminal only the
// lines a player should see (warnings and errors, or everything with --verbose).
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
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
    /// Print each line to stderr as it is written (off in tests); same as
    /// setEchoLevel(Info) or no echo at all.
    void setEcho(bool echo) { echo_ = echo, echoLevel_ = Level::Info; }
    /// Print the lines at `least` and above to stderr.
    void setEchoLevel(Level least) { echo_ = true, echoLevel_ = least; }
    /// True when a line of `level` reaches the terminal.
    bool echoes(Level level = Level::Info) const { return echo_ && level >= echoLevel_; }

    /// Copies every line, from now on, to `path` (replacing what an earlier run left).
    /// False with `error` when the file cannot be written; the log goes on without it.
    bool writeToFile(const std::string& path, std::string& error);
    /// The file the log is copied to, or "".
    const std::string& filePath() const { return filePath_; }

  private:
    struct FileCloser {
        void operator()(std::FILE* f) const {
            if (f) std::fclose(f);
        }
    };
    std::vector<Line> lines_;
    bool echo_ = false;
    Level echoLevel_ = Level::Info;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string filePath_;
};

} // namespace engine
