#include "platform/core/log.h"

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
const char* prefixOf(Log::Level level) {
    return level == Log::Level::Error ? "error: " : level == Log::Level::Warning ? "warning: " : "";
}
} // namespace

void Log::write(Level level, std::string text) {
    if (echoes(level)) std::fprintf(stderr, "%s%s\n", prefixOf(level), text.c_str());
    if (file_) {
        std::fprintf(file_.get(), "%s%s\n", prefixOf(level), text.c_str());
        // A crash must not take the last lines with it: they are what a bug report needs.
        std::fflush(file_.get());
    }
    // A long session would otherwise keep every line forever; tests read recent lines.
    constexpr std::size_t kMaxLines = 100000;
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.push_back({level, std::move(text)});
}

bool Log::writeToFile(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "cannot write the log file " + path + ": " + std::strerror(errno);
        return false;
    }
    file_.reset(f);
    filePath_ = path;
    // Lines written before the file was chosen (command line, profile) belong in it too.
    for (const Line& line : lines_)
        std::fprintf(f, "%s%s\n", prefixOf(line.level), line.text.c_str());
    std::fflush(f);
    return true;
}

bool Log::contains(const std::string& text, std::size_t from) const {
    for (std::size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].text == text) return true;
    return false;
}

} // namespace engine
