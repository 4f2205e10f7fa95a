/*
 * Splits script text into numbered lines of words, one character at a time, with two flags: inside
 * quotes, and inside a word. Lines parsed before an error stay in the output, which is added to
 * and not cleared.
 */
#include "platform/headless/script.h"

#include <sstream>

namespace engine {

bool parseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        ScriptLine sl;
        sl.number = number;
        std::string word;
        bool inWord = false, quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char ch = line[i];
            if (quoted) {
                if (ch == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (ch == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                    // Any other backslash is kept as an ordinary character.
                    word += '\n';
                    ++i;
                } else if (ch == '"') {
                    quoted = false;
                } else {
                    word += ch;
                }
                continue;
            }
            if (ch == '#') break;
            if (ch == '"') {
                quoted = true;
                // Marks a word as begun even if nothing follows, so "" yields an empty word.
                // Quotes do not end a word: ab"c d" is the single word abc d.
                inWord = true;
            } else if (ch == ' ' || ch == '\t' || ch == '\r') {
                if (inWord) sl.words.push_back(word);
                word.clear();
                inWord = false;
            } else {
                word += ch;
                inWord = true;
            }
        }
        if (quoted) {
            error = "script:" + std::to_string(number) + ": unclosed quote";
            return false;
        }
        if (inWord) sl.words.push_back(word);
        // Blank and comment lines are dropped, so each stored line has a first word, which
        // ScriptRunner::runLine reads unchecked.
        if (!sl.words.empty()) out.push_back(std::move(sl));
    }
    return true;
}

} // namespace engine
