#include "shop/plain_number.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string plainNumber(float value) {
    if (!std::isfinite(value)) return "0";
    char text[48];
    // %g with float's 9 significant digits would show 0.1 as 0.100000001; 7 is what a
    // float holds exactly enough for a balance, and drops trailing zeros.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    std::string out = text;
    if (out.find('e') == std::string::npos) return out;
    // Large balances in full rather than in exponent form.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

} // namespace game
