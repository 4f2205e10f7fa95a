// The web build's reader of short decimals stands in for strtod: whatever it reads must
// come out bit for bit as the C library's strtod reads it, stopping at the same place;
// whatever it cannot read exactly it must leave alone.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/web/short_decimal.h"

namespace {

using engine::web::readShortDecimal;

// Reads `text` both ways; true when the reader took it, with any difference reported.
bool readsAsStrtod(const std::string& text) {
    double value = -7;
    const char* end = nullptr;
    if (!readShortDecimal(text.c_str(), value, end)) return false;
    char* libcEnd = nullptr;
    const double libc = std::strtod(text.c_str(), &libcEnd);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(libc))
        << '"' << text << "\" read as " << value << ", strtod reads " << libc;
    EXPECT_EQ(end - text.c_str(), libcEnd - text.c_str()) << '"' << text << '"';
    return true;
}

TEST(ShortDecimal, ReadsTheGamesNumbersAsStrtodDoes) {
    const char* cases[] = {
        "0",
        "-0",
        "+0",
        "0.0",
        "-0.0",
        "1",
        "-1",
        "0.5",
        "-12.25",
        "3e-4",
        "2.5E+3",
        ".5",
        "-.5",
        "5.",
        "0.1",
        "0.2",
        "0.3",
        "1.1",
        "123456.789",
        "6.02214076e23",
        "1e22",
        "1e-22",
        "9007199254740991",
        "0.000001",
        "00012.5000",
        "1e",
        "1e+",
        "2E-",
        "4.5e2x",
        "1.5,2",
        "7]",
        "3.25 ",
        "123456789012345e-3",
        "0.0000000000000012345",
        "1e0000000000000000007",
        "0e9999",
        "-0.0e-500",
    };
    for (const char* text : cases)
        EXPECT_TRUE(readsAsStrtod(text)) << '"' << text << "\" was left to the C library";
}

TEST(ShortDecimal, LeavesWhatItCannotReadExactlyToTheCLibrary) {
    const char* cases[] = {
        "",
        " 1",
        "\t2",
        "+",
        "-",
        ".",
        "-.",
        "e5",
        "+-1",
        "0x10",
        "-0X1p3",
        "inf",
        "-nan",
        "1e23",
        "1e-23",
        "1e400",
        "1e99999",
        "9007199254740993",
        "12345678901234567890",
        "0.12345678901234567890",
        "1.00000000000000000000",
        "1234567890123456789",
        "0.1234567890123456789",
    };
    for (const char* text : cases) {
        double value = -7;
        const char* end = nullptr;
        EXPECT_FALSE(readShortDecimal(text, value, end)) << '"' << text << '"';
        EXPECT_EQ(value, -7) << '"' << text << "\" changed the value it refused";
        EXPECT_EQ(end, nullptr) << '"' << text << "\" moved the end it refused";
    }
}

// Numbers as the scene and model files write them: a few digits either side of the
// point, sometimes an exponent. Every one taken must match strtod, and most are taken.
TEST(ShortDecimal, MatchesStrtodOnManyGeneratedNumbers) {
    std::mt19937_64 random(2026);
    int taken = 0;
    const int count = 200000;
    for (int i = 0; i < count; ++i) {
        std::string text;
        if (random() % 4 == 0) text += '-';
        text += std::to_string(random() % (std::uint64_t{1} << (random() % 54)));
        if (random() % 3 != 0) {
            text += '.';
            const int digits = 1 + static_cast<int>(random() % 17);
            for (int d = 0; d < digits; ++d)
                text += static_cast<char>('0' + random() % 10);
        }
        if (random() % 5 == 0) {
            text += random() % 2 ? 'e' : 'E';
            if (random() % 2) text += random() % 2 ? '-' : '+';
            text += std::to_string(random() % 30);
        }
        if (readsAsStrtod(text)) ++taken;
        if (::testing::Test::HasFailure()) return; // one generated mismatch is enough to show
    }
    EXPECT_GT(taken, count / 2);
}

} // namespace
