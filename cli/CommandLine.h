#pragma once

// The command line's options taken from its arguments, and the help that
// lists them, without an argument library: one built on iostreams would
// weigh more than the rest of the program together.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Arguments that ask for what no run can do; the text says why, in the
// program's own words ("--output needs a FILE").
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An option or a positional value, as --help lists it and the parser fills it.
struct Option {
    std::string short_name = {};  // "o" for -o; none for a positional value
    std::string long_name = {};   // "output" for --output; a positional value's own name ("MIN")
    std::string value_name = {};  // what it takes ("FILE"); none for a flag
    std::string description = {};
    std::vector<std::string> excludes = {};  // the long names of options it cannot be used with
    bool positional = false;
    // As given, in order; a flag has an empty one for each time it is given,
    // and keeps the first value given to it ("no" of "--print=no") to refuse.
    std::vector<std::string> values = {};
    std::optional<std::string> flag_value = {};

    bool given() const { return !values.empty(); }
    bool is_flag() const { return value_name.empty(); }
    // The name that messages use: "--output", "MIN".
    std::string name() const;
};

// What the arguments ask for, where they are usable.
enum class Request { Run, Help, Version };

class CommandLine {
public:
    // `options` in the order --help lists them, which is also the order in
    // which their values are checked; "help" and "version" are the flags
    // that ask for those.
    CommandLine(std::string program, std::vector<Option> options);

    // Fills the options from the arguments (the program's name not among
    // them); UsageError for arguments that cannot be taken.
    Request Parse(const std::vector<std::string>& arguments);

    const Option& option(std::string_view long_name) const;
    // The usage lines name the options and positional values, then each of
    // `other_forms` ("--read FILE").
    std::string Help(std::string_view description, const std::vector<std::string>& other_forms,
                     std::string_view footer) const;

private:
    // An argument that no option or positional value took; "--" ends the
    // options and is no fault by itself. After it every argument is a value,
    // whatever it looks like.
    struct Extra {
        std::string text;
        bool ends_options;
        bool after_options_end = false;
    };

    Option* Find(std::string_view long_name);
    Option* FindShort(char name);
    void Take(std::vector<std::string> pending);
    void TakeNamed(Option* option, const std::string& argument, std::optional<std::string> value,
                   std::string rest, std::vector<std::string>& pending);
    void TakePositional(const std::string& argument, bool after_options_end = false);
    UsageError Missing(const Option& option) const;
    std::optional<Request> CheckValues() const;
    void CheckExclusions() const;
    void CheckExtras() const;
    std::string OptionHelp(const Option& option) const;

    std::string program_;
    std::vector<Option> options_;
    std::vector<Extra> extras_;
};

}  // namespace cli
