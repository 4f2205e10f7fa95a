// The web build's stand-ins for the C++20 pieces its C++ library lacks (float from_chars,
// bit_cast) against a table of cases. The same program runs natively, where the table is
// checked against the real standard library, and under node on the web build, where it
// checks the stand-ins: both must pass, so the two read the game's numbers alike.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

struct Case {
    const char* text;
    std::errc error;
    std::size_t consumed; // characters read, on success or out of range
    float value;          // on success
};

// Plain, signed, exponent, partial reads, and the forms from_chars refuses.
const Case kCases[] = {
    {"1.5", std::errc{}, 3, 1.5f},
    {"-0.25", std::errc{}, 5, -0.25f},
    {"1e3", std::errc{}, 3, 1000.0f},
    {"2.5E-1", std::errc{}, 6, 0.25f},
    {".5", std::errc{}, 2, 0.5f},
    {"7", std::errc{}, 1, 7.0f},
    {"3.25x", std::errc{}, 4, 3.25f},
    {"1e", std::errc{}, 1, 1.0f},
    {"0x10", std::errc{}, 1, 0.0f},
    {"inf", std::errc{}, 3, __builtin_inff()},
    {"-inf", std::errc{}, 4, -__builtin_inff()},
    {"", std::errc::invalid_argument, 0, 0},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"abc", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {".", std::errc::invalid_argument, 0, 0},
    {"1e99", std::errc::result_out_of_range, 4, 0},
};

int failures = 0;

void check(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
}

} // namespace

int main() {
    for (const Case& c : kCases) {
        const char* first = c.text;
        const char* last = first + std::strlen(first);
        float value = -123.0f;
        const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
        const std::string name = std::string("\"") + c.text + "\"";
        check(ec == c.error, name + ": error " + std::to_string(static_cast<int>(ec)));
        if (c.error == std::errc::invalid_argument) {
            check(ptr == first, name + ": a refused text moved the pointer");
            check(value == -123.0f, name + ": a refused text changed the value");
            continue;
        }
        check(static_cast<std::size_t>(ptr - first) == c.consumed,
              name + ": read " + std::to_string(ptr - first) + " characters");
        if (c.error == std::errc{})
            check(value == c.value, name + ": value " + std::to_string(value));
    }
    // A bounded read: the digits past `last` are not the number's.
    const char* digits = "12345";
    float head = 0;
    const auto bounded = std::from_chars(digits, digits + 2, head);
    check(bounded.ptr == digits + 2 && head == 12.0f, "a read stops at last");

    check(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast of 1.0f");
    check(std::bit_cast<float>(0xc0000000u) == -2.0f, "bit_cast back to -2.0f");
    if (failures == 0) std::printf("all %zu cases agree\n", sizeof kCases / sizeof kCases[0] + 3);
    return failures == 0 ? 0 : 1;
}
