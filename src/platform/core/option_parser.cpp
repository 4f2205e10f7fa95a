/*
 * Builds a table of long options, each with a closure that checks its text and writes the caller's
 * variable, then drives getopt_long over the arguments. The add-style methods capture their
 * targets by reference, so those variables must outlive every parse call. Parsing stops at the
 * first error, and options before it have already been written. The number readers at the top are
 * shared by the closures and by outside callers.
 */
#include "platform/core/option_parser.h"

#include <charconv>
#include <cmath>
#include <getopt.h>

namespace engine {

namespace {

std::string range(long least, long most) {
    return " from " + std::to_string(least) + " to " + std::to_string(most);
}

std::string decimal(float v) {
    std::string s = std::to_string(v);
    // std::to_string gives six decimals, so "0.500000" becomes "0.5". For "2.000000" the trimming
    // stops at the point, which the next line removes to leave "2".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

} // namespace

bool parseWholeNumber(const std::string& text, long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus, so it is skipped here; a lone "+" then
    // leaves an empty range, which fails.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    // Reaching the end is what refuses "12abc", and a number too large for long sets ec. For
    // "12abc" `out` has already become 12, so callers must not use it after false.
    return ec == std::errc() && ptr == end && begin != end;
}

bool parseFiniteNumber(const std::string& text, float& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    float v = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, v, std::chars_format::general);
    // from_chars reads "inf" and "nan" as valid numbers, hence the isfinite test. Here `out` is
    // written only on success.
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

OptionParser& OptionParser::add(Option option) {
    options_.push_back(std::move(option));
    return *this;
}

OptionParser& OptionParser::flag(const std::string& name, bool& target, bool value) {
    return add({name, false, "", [&target, value](const std::string&, std::string&) {
                    target = value;
                    return true;
                }});
}

OptionParser& OptionParser::flag(const std::string& name, int& target, int value) {
    return add({name, false, "", [&target, value](const std::string&, std::string&) {
                    target = value;
                    return true;
                }});
}

OptionParser& OptionParser::text(const std::string& name, std::string& target, bool mayBeEmpty) {
    return add({name, true, "a value", [&target, mayBeEmpty](const std::string& v, std::string&) {
                    // An empty value can arrive as "--name=" or as an empty argument of its own.
                    if (v.empty() && !mayBeEmpty) return false;
                    target = v;
                    return true;
                }});
}

namespace {
template <class T>
std::function<bool(const std::string&, std::string&)> wholeNumberInto(T& target, long least,
                                                                      long most) {
    return [&target, least, most](const std::string& v, std::string&) {
        long n = 0;
        // The range is tested while the number is still a long, so the cast to a narrower T cannot
        // change a value that lies within T's limits.
        if (!parseWholeNumber(v, n) || n < least || n > most) return false;
        target = static_cast<T>(n);
        return true;
    };
}
} // namespace

OptionParser& OptionParser::integer(const std::string& name, long& target, long least, long most) {
    return add(
        {name, true, "a whole number" + range(least, most), wholeNumberInto(target, least, most)});
}

OptionParser& OptionParser::integer(const std::string& name, int& target, int least, int most) {
    return add(
        {name, true, "a whole number" + range(least, most), wholeNumberInto(target, least, most)});
}

OptionParser& OptionParser::integer(const std::string& name, unsigned& target, unsigned least,
                                    unsigned most) {
    return add({name, true, "a whole number" + range(least, most),
                wholeNumberInto(target, static_cast<long>(least), static_cast<long>(most))});
}

OptionParser& OptionParser::number(const std::string& name, float& target, float least,
                                   float most) {
    return add({name, true, "a number from " + decimal(least) + " to " + decimal(most),
                [&target, least, most](const std::string& v, std::string&) {
                    float f = 0;
                    if (!parseFiniteNumber(v, f) || f < least || f > most) return false;
                    target = f;
                    return true;
                }});
}

OptionParser& OptionParser::size(const std::string& name, int& width, int& height, int least,
                                 int most) {
    return add({name, true,
                "WIDTHxHEIGHT (" + std::to_string(least) + " to " + std::to_string(most) + " each)",
                [&width, &height, least, most](const std::string& v, std::string&) {
                    // The split is at the first x: "1280x720" gives "1280" and "720", while
                    // "1280x720x2" leaves "720x2", which the strict reader refuses.
                    const auto x = v.find_first_of("xX");
                    if (x == std::string::npos) return false;
                    long w = 0, h = 0;
                    if (!parseWholeNumber(v.substr(0, x), w) ||
                        !parseWholeNumber(v.substr(x + 1), h))
                        return false;
                    // Both sides are checked before either is stored, so a refused size leaves
                    // width and height as they were.
                    if (w < least || h < least || w > most || h > most) return false;
                    width = static_cast<int>(w);
                    height = static_cast<int>(h);
                    return true;
                }});
}

OptionParser& OptionParser::custom(const std::string& name, const std::string& what, Reader read) {
    return add({name, true, what, [read](const std::string& v, std::string& why) {
                    // The reader's message doubles as the result: empty means accepted, and other
                    // text is later added in brackets to the error.
                    why = read(v);
                    return why.empty();
                }});
}

bool OptionParser::parse(const std::vector<std::string>& args, std::string& error) const {
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    // getopt_long takes the first element for the program's name and starts at the second, so a
    // placeholder fills that slot.
    argv.push_back("program");
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return parse(static_cast<int>(argv.size()), argv.data(), error);
}

bool OptionParser::parse(int argc, const char* const* argv, std::string& error) const {
    // getopt_long reorders its array and keeps global state: it gets a copy, and is reset.
    std::vector<char*> args;
    args.reserve(static_cast<std::size_t>(argc) + 1);
    // Only the pointers are copied. The cast is there for getopt_long's signature; it may reorder
    // the array but does not write to the characters.
    for (int i = 0; i < argc; ++i)
        args.push_back(const_cast<char*>(argv[i]));
    args.push_back(nullptr);
    std::vector<option> table;
    table.reserve(options_.size() + 1);
    // Each option returns 1000 plus its index, so the fourth gives 1003. This keeps the codes
    // clear of ':' and '?', which are character values well below 1000. The names are borrowed
    // from options_, which stays unchanged during the parse.
    for (std::size_t i = 0; i < options_.size(); ++i)
        table.push_back({options_[i].name.c_str(),
                         options_[i].takesValue ? required_argument : no_argument, nullptr,
                         static_cast<int>(1000 + i)});
    table.push_back({nullptr, 0, nullptr, 0});

    optind = 0; // 0 makes glibc start over
    // Stops getopt_long from printing its own messages, leaving `error` as the one report.
    opterr = 0;
    // '+': stop at the first word that is not an option (reported below); ':': report a
    // missing value as ':' rather than '?'.
    int index = -1;
    for (;;) {
        index = -1;
        const int c = getopt_long(argc, args.data(), "+:", table.data(), &index);
        if (c == -1) break;
        // optind has already moved past what was consumed, so the word before it is the one to
        // quote: the option itself, or its value when that was a separate word.
        const char* word = args[static_cast<std::size_t>(optind > 0 ? optind - 1 : 0)];
        if (c == ':') {
            error = std::string(word) + " needs a value";
            return false;
        }
        // An unknown name or an ambiguous abbreviation comes back as '?', which falls below the
        // range.
        if (c < 1000 || c >= 1000 + static_cast<int>(options_.size())) {
            error = std::string("unknown option '") + word + "'";
            return false;
        }
        const Option& o = options_[static_cast<std::size_t>(c - 1000)];
        // For "--profile --headless" the last word consumed is the value itself, so the test below
        // matches. With "--profile=--headless" the word is the whole argument and differs from the
        // value, so a value starting with dashes can still be given that way.
        const std::string value = optarg != nullptr ? optarg : "";
        // "--profile --headless" is a forgotten value, not a folder named "--headless".
        if (o.takesValue && value.rfind("--", 0) == 0 && word == std::string(optarg)) {
            error = "--" + o.name + " needs a value";
            return false;
        }
        std::string why;
        if (!o.apply(value, why)) {
            error = "--" + o.name + " needs " + o.what + ", got '" + value + "'";
            if (!why.empty()) error += " (" + why + ")";
            return false;
        }
    }
    // Because '+' prevents reordering, optind points to the same word in the caller's argv as in
    // the copy.
    if (optind < argc) {
        error = std::string("unexpected argument '") + argv[optind] + "'";
        return false;
    }
    return true;
}

} // namespace engine
