#pragma once
// Reading the short decimal numbers the game's JSON is full of ("0.5", "-12.25", "3e-4")
// without the web C library's strtod, which works in 128-bit software floating point and
// made number parsing a twentieth of the web game's headless time (on the desktop, one
// hundredth). The web build routes strtod here (the linker's --wrap); anything this does
// not read exactly goes on to the C library.

namespace engine::web {

/// Reads a number of the form [+-]digits[.digits][(e|E)[+-]digits] that has at most 19
/// significant digits and whose value is exactly m * 10^k with m below 2^53 and |k| at
/// most 22, where one rounding step gives the nearest double, as strtod does. Returns
/// false, touching nothing, for everything else (spaces, hex, inf/nan, longer or larger
/// numbers): those are the C library's to read. On success `end` is where strtod would
/// stop.
bool readShortDecimal(const char* text, double& value, const char*& end);

} // namespace engine::web
