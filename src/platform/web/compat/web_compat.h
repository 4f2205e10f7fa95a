// Included ahead of every source of the web build: the pieces of C++20 the web
// toolchain's C++ library (libc++ 13) lacks and the game uses, written to the standard's
// signatures so the sources need no change.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// Floating-point from_chars for the plain decimal and scientific forms the game reads
// (hex is read as from_chars reads it: not at all): strtof on a bounded copy, so it never reads
// past `last`. The web runtime's C locale is fixed, so the decimal point is always '.'.
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    (void)fmt;
    const char* p = first;
    // strtof would skip leading spaces and accept "inf"/"nan" spelled many ways; the
    // standard's form starts with an optional '-' and then a digit or '.'.
    if (p != last && *p == '-') ++p;
    if (p == last || !((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' ||
                       *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    std::string copy(first, last);
    // from_chars reads "0x1p3" as 0 followed by "x1p3"; strtof would read it as hex.
    const size_t digits = static_cast<size_t>(p - first);
    if (copy.size() > digits + 1 && copy[digits] == '0' &&
        (copy[digits + 1] == 'x' || copy[digits + 1] == 'X'))
        copy.resize(digits + 1);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(copy.c_str(), &end);
    const char* stop = first + (end - copy.c_str());
    if (stop == first) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc{}};
}

} // namespace std
