// One command-line parser for the game and its tools, on getopt_long: long options only,
// "--name value" and "--name=value" alike, numbers read strictly (the whole word, in range,
// finite), and one clear message for the first thing wrong. A caller prints the message
// and exits 2.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class OptionParser {
  public:
    /// Reads a value; returns "" or why it is wrong ("needs ..., got '...'" is added).
    using Reader = std::function<std::string(const std::string& value)>;

    /// A switch without a value: sets `target` to `value`.
    OptionParser& flag(const std::string& name, bool& target, bool value = true);
    /// A switch that sets `target` to `value`: several switches of one choice share a
    /// target, and the last one given wins ("--fullscreen --windowed" is windowed).
    OptionParser& flag(const std::string& name, int& target, int value);
    /// A text value; an empty one is refused unless `mayBeEmpty`.
    OptionParser& text(const std::string& name, std::string& target, bool mayBeEmpty = false);
    /// A whole number from `least` to `most`.
    OptionParser& integer(const std::string& name, long& target, long least, long most);
    OptionParser& integer(const std::string& name, int& target, int least, int most);
    OptionParser& integer(const std::string& name, unsigned& target, unsigned least, unsigned most);
    /// A finite number from `least` to `most`.
    OptionParser& number(const std::string& name, float& target, float least, float most);
    /// WIDTHxHEIGHT, each from `least` to `most`.
    OptionParser& size(const std::string& name, int& width, int& height, int least, int most);
    /// Any other value; `what` names it in messages ("X,Y@FRAME").
    OptionParser& custom(const std::string& name, const std::string& what, Reader read);

    /// Parses argv[1..]. False with `error` for an unknown option, a missing or bad value,
    /// or a word that is not an option. argv is not changed.
    bool parse(int argc, const char* const* argv, std::string& error) const;
    bool parse(const std::vector<std::string>& args, std::string& error) const;

  private:
    struct Option {
        std::string name;
        bool takesValue = false;
        std::string what; // "a whole number from 1 to 10", for messages
        std::function<bool(const std::string&, std::string& why)> apply;
    };
    OptionParser& add(Option option);
    std::vector<Option> options_;
};

/// Strict readers, also for script words: the whole text must be the number.
bool parseWholeNumber(const std::string& text, long& out);
bool parseFiniteNumber(const std::string& text, float& out);

} // namespace engine
