#include "platform/desktop/ui_text_layout.h"

#include <algorithm>
#include <cfloat>
#include <imgui.h>

namespace engine {

std::vector<TextLine> layoutTextLines(ImFont& font, const std::string& text, float sizePx,
                                      float wrapWidthPx) {
    std::vector<TextLine> lines;
    layoutTextLines(font, text, sizePx, wrapWidthPx, lines);
    return lines;
}

void layoutTextLines(ImFont& font, const std::string& text, float sizePx, float wrapWidthPx,
                     std::vector<TextLine>& lines) {
    lines.clear();
    const char* const base = text.data();
    const char* const end = base + text.size();
    const float scale = sizePx / font.FontSize;
    auto add = [&](const char* b, const char* e) {
        // Trailing spaces of a wrapped line do not count toward its width (centring).
        const char* visibleEnd = e;
        while (visibleEnd > b && (visibleEnd[-1] == ' ' || visibleEnd[-1] == '\r'))
            --visibleEnd;
        const float w = font.CalcTextSizeA(sizePx, FLT_MAX, 0.0f, b, visibleEnd).x;
        lines.push_back({std::size_t(b - base), std::size_t(visibleEnd - base), w});
    };
    const char* p = base;
    while (true) {
        const char* newline = p;
        while (newline < end && *newline != '\n')
            ++newline;
        // One paragraph: [p, newline).
        const char* q = p;
        if (wrapWidthPx > 0) {
            while (q < newline) {
                const char* brk = font.CalcWordWrapPositionA(scale, q, newline, wrapWidthPx);
                if (brk <= q) brk = q + 1; // never stall on a glyph wider than the box
                if (brk > newline) brk = newline;
                // ImGui cuts a word that cannot fit on a line of its own; keep it whole
                // (it overflows the box) so a long name never reads as two words.
                if (brk < newline && *brk != ' ' && brk[-1] != ' ' && std::find(q, brk, ' ') == brk)
                    while (brk < newline && *brk != ' ')
                        ++brk;
                add(q, brk);
                q = brk;
                while (q < newline && *q == ' ')
                    ++q; // the next line starts at a word
            }
            if (p == newline) add(p, p); // an empty paragraph still takes a line
        } else {
            add(p, newline);
        }
        if (newline >= end) break;
        p = newline + 1;
    }
}

} // namespace engine
