#include "platform/core/log.h"

#include <cstdio>

namespace engine {

void Log::write(Level level, std::string text) {
    if (echo_) {
        const char* prefix = level == Level::Error     ? "error: "
                             : level == Level::Warning ? "warning: "
                                                       : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    // A long session would otherwise keep every line forever; tests read recent lines.
    constexpr std::size_t kMaxLines = 100000;
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.push_back({level, std::move(text)});
}

bool Log::contains(const std::string& text, std::size_t from) const {
    for (std::size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].text == text) return true;
    return false;
}

} // namespace engine
