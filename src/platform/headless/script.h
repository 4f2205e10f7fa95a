// Headless test scripts: one command a line, words split on spaces, "double quotes" keep
// spaces (with \", \\ and \n inside), '#' starts a comment outside quotes.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    int number = 0; // 1-based line in the file
    std::vector<std::string> words;
};

/// Splits script text into command lines; false with `error` ("script:LINE: ...") on an
/// unclosed quote.
bool parseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error);

} // namespace engine
