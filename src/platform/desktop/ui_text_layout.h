// Breaking a widget's text into lines: at newlines, and at word boundaries when the
// text wraps at its rectangle's width.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ImFont;

namespace engine {

struct TextLine {
    std::size_t begin = 0; // byte offsets into the text
    std::size_t end = 0;
    float widthPx = 0;
};

/// Lines of `text` at `sizePx`; `wrapWidthPx` <= 0 breaks only at newlines. A word
/// longer than the width gets a line of its own (overflowing) rather than being cut.
std::vector<TextLine> layoutTextLines(ImFont& font, const std::string& text, float sizePx,
                                      float wrapWidthPx);
/// The same into `lines` (cleared first), so a caller that keeps the list allocates nothing.
void layoutTextLines(ImFont& font, const std::string& text, float sizePx, float wrapWidthPx,
                     std::vector<TextLine>& lines);

} // namespace engine
