#include "platform/web/short_decimal.h"

#include <cstdint>

namespace engine::web {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Every power of ten up to 10^22 is a double exactly (5^22 < 2^53).
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPower = 22;
constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;

} // namespace

bool readShortDecimal(const char* text, double& value, const char*& end) {
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // "0x..." is hex to strtod; leave it (and anything not starting with a digit or a
    // point: spaces, "inf", "nan") to the C library.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return false;

    std::uint64_t mantissa = 0;
    int significant = 0; // digits in `mantissa`, leading zeros not counted
    int scale = 0;       // the power of ten the digits read so far are to be multiplied by
    bool anyDigit = false;
    for (; isDigit(*p); ++p) {
        anyDigit = true;
        if (mantissa == 0 && *p == '0') continue;
        if (++significant > 19) return false;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (*p == '.') {
        ++p;
        for (; isDigit(*p); ++p) {
            anyDigit = true;
            --scale;
            if (mantissa == 0 && *p == '0') continue;
            if (++significant > 19) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    if (!anyDigit) return false;

    // An exponent counts only when digits follow it: strtod reads "1e" and "1e+" as 1.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '-' || *q == '+') ++q;
        if (isDigit(*q)) {
            int exponent = 0;
            for (; isDigit(*q); ++q) {
                if (exponent > 1000) return false; // far out of the exact range anyway
                exponent = exponent * 10 + (*q - '0');
            }
            scale += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }

    if (mantissa >= kExactIntegers) return false;
    double result = static_cast<double>(mantissa);
    if (mantissa != 0) {
        if (scale > kMaxPower || scale < -kMaxPower) return false;
        // Both operands are exact, so the one rounding of the product or quotient is the
        // correctly rounded value of the decimal.
        result = scale >= 0 ? result * kPowersOfTen[scale] : result / kPowersOfTen[-scale];
    }
    value = negative ? -result : result;
    end = p;
    return true;
}

} // namespace engine::web

#ifdef __EMSCRIPTEN__
// The web build links with --wrap=strtod: every call to strtod (the JSON reader's among
// them) comes here first.
extern "C" double __real_strtod(const char* text, char** end);

extern "C" double __wrap_strtod(const char* text, char** end) {
    double value = 0;
    const char* stop = nullptr;
    if (!engine::web::readShortDecimal(text, value, stop)) return __real_strtod(text, end);
    if (end) *end = const_cast<char*>(stop);
    return value;
}
#endif
