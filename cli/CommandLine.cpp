#include "cli/CommandLine.h"

#include "cli/HelpText.h"

#include <algorithm>

namespace cli {
namespace {

// Where an option's text starts on its line of the help.
constexpr std::size_t kTextColumn = 30;

// What may follow "-" or "--" in an option's name.
bool StartsAName(char c)
{
    return c != '-' && c != '!' && c != ' ' && c != '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

UsageError GivenTwice(const Option& option)
{
    return UsageError(option.name() + " is given more than once");
}

// The name --help lists: "-o,--output", "MIN".
std::string ListedName(const Option& option)
{
    if (option.positional) return option.long_name;
    if (option.short_name.empty()) return "--" + option.long_name;
    return "-" + option.short_name + ",--" + option.long_name;
}

}  // namespace

std::string Option::name() const
{
    if (positional) return long_name;
    return long_name.empty() ? "-" + short_name : "--" + long_name;
}

CommandLine::CommandLine(std::string program, std::vector<Option> options)
    : program_(std::move(program)), options_(std::move(options))
{
}

Request CommandLine::Parse(const std::vector<std::string>& arguments)
{
    // The next argument last, so that an option can take it, or give back
    // what follows its letter ("-fo" is -f, then -o).
    Take({arguments.rbegin(), arguments.rend()});
    if (const std::optional<Request> request = CheckValues()) return *request;
    if (option("help").given()) return Request::Help;
    CheckExclusions();
    CheckExtras();
    return Request::Run;
}

const Option& CommandLine::option(std::string_view long_name) const
{
    return *std::find_if(options_.begin(), options_.end(),
                         [long_name](const Option& option) { return option.long_name == long_name; });
}

Option* CommandLine::Find(std::string_view long_name)
{
    for (Option& option : options_) {
        if (!option.positional && option.long_name == long_name) return &option;
    }
    return nullptr;
}

Option* CommandLine::FindShort(char name)
{
    for (Option& option : options_) {
        if (option.short_name == std::string_view(&name, 1)) return &option;
    }
    return nullptr;
}

void CommandLine::Take(std::vector<std::string> pending)
{
    bool options_ended = false;
    while (!pending.empty()) {
        const std::string argument = std::move(pending.back());
        pending.pop_back();
        if (options_ended) {
            TakePositional(argument, true);
        } else if (argument == "--") {
            options_ended = true;
            extras_.push_back({argument, true});
        } else if (argument.size() > 2 && argument.starts_with("--") && StartsAName(argument[2])) {
            const std::size_t equals = argument.find('=');
            std::optional<std::string> value;
            if (equals != std::string::npos) value = argument.substr(equals + 1);
            TakeNamed(Find(argument.substr(2, equals - 2)), argument, std::move(value), "", pending);
        } else if (argument.size() > 1 && argument[0] == '-' && StartsAName(argument[1]) &&
                   !(IsDigit(argument[1]) && FindShort(argument[1]) == nullptr)) {
            // A negative number is a value, unless a digit names an option.
            TakeNamed(FindShort(argument[1]), argument, std::nullopt, argument.substr(2), pending);
        } else {
            TakePositional(argument);
        }
    }
}

// `value` follows "=" in a long option (an empty one is a value too), `rest`
// the letter of a short one.
void CommandLine::TakeNamed(Option* option, const std::string& argument,
                            std::optional<std::string> value, std::string rest,
                            std::vector<std::string>& pending)
{
    if (option == nullptr) {
        extras_.push_back({argument, false});
        return;
    }
    if (option->is_flag()) {
        option->values.emplace_back();
        if (!option->flag_value) option->flag_value = std::move(value);
    } else if (value) {
        option->values.push_back(std::move(*value));
    } else if (!rest.empty()) {
        option->values.push_back(std::move(rest));
        rest.clear();
    } else if (!pending.empty()) {
        // Whatever comes next, even what looks like an option: "-o --help"
        // writes to a file of that name.
        option->values.push_back(std::move(pending.back()));
        pending.pop_back();
    } else {
        throw Missing(*option);
    }
    if (!rest.empty()) pending.push_back("-" + rest);
}

void CommandLine::TakePositional(const std::string& argument, bool after_options_end)
{
    for (Option& option : options_) {
        if (option.positional && !option.given()) {
            option.values.push_back(argument);
            return;
        }
    }
    extras_.push_back({argument, false, after_options_end});
}

// The complaint about an option's missing value, unless an option given
// more than once is the greater fault.
UsageError CommandLine::Missing(const Option& missing) const
{
    for (const Option& option : options_) {
        if (option.values.size() > 1) return GivenTwice(option);
    }
    return UsageError(missing.name() + " needs a " + missing.value_name);
}

// Each given option in the options' order: once, a flag without a value,
// any other option with one that is not empty; --version ends the run
// there, before any fault of an option after it.
std::optional<Request> CommandLine::CheckValues() const
{
    for (const Option& option : options_) {
        if (!option.given()) continue;
        if (option.flag_value)
            throw UsageError(option.name() + " takes no value ('" + *option.flag_value + "' given)");
        if (option.values.size() > 1) throw GivenTwice(option);
        // An empty name, say of an unset variable, would be a file of no name.
        if (!option.is_flag() && !option.positional && option.values.front().empty())
            throw UsageError(option.name() + " needs a " + option.value_name + " ('' given)");
        if (option.long_name == "version") return Request::Version;
    }
    return std::nullopt;
}

void CommandLine::CheckExclusions() const
{
    for (const Option& given : options_) {
        if (!given.given()) continue;
        for (const std::string& name : given.excludes) {
            const Option& excluded = option(name);
            if (excluded.given())
                throw UsageError(given.name() + " and " + excluded.name() + " cannot be used together");
        }
    }
}

// The first extra is named, "--" passed over: it is no fault by itself.
void CommandLine::CheckExtras() const
{
    const auto first = std::find_if(extras_.begin(), extras_.end(),
                                    [](const Extra& extra) { return !extra.ends_options; });
    if (first == extras_.end()) return;
    const std::string& text = first->text;
    if (!first->after_options_end && text.size() > 1 && text[0] == '-')
        throw UsageError("unknown option '" + text + "'");
    throw UsageError("unexpected argument '" + text + "'");
}

std::string CommandLine::Help(std::string_view description, const std::vector<std::string>& other_forms,
                              std::string_view footer) const
{
    std::string usage = "Usage: " + program_ + " [OPTIONS]";
    std::string positionals = "Positionals:\n";
    std::string named = "Options:\n";
    for (const Option& option : options_) {
        if (option.positional) usage += " " + option.long_name;
        (option.positional ? positionals : named) += OptionHelp(option);
    }
    const std::string indent(std::string_view("Usage: ").size(), ' ');
    for (const std::string& form : other_forms) usage += '\n' + indent + program_ + ' ' + form;
    return WrappedText(description, HelpWidth) + '\n' + usage + "\n\n" + positionals + '\n' + named +
           '\n' + WrappedText(footer, HelpWidth);
}

// The option's lines: its name, and its text wrapped in a column of its own.
std::string CommandLine::OptionHelp(const Option& option) const
{
    std::string name = "  " + ListedName(option);
    if (!option.is_flag()) name += ' ' + option.value_name;
    std::vector<std::string> lines = Wrapped(option.description, HelpWidth - kTextColumn);
    if (!option.excludes.empty()) {
        std::string excludes = "Excludes:";
        for (const std::string& excluded : option.excludes) excludes += " --" + excluded;
        lines.push_back(excludes);
    }
    const std::string indent(kTextColumn, ' ');
    std::string text = name;
    if (Columns(name) >= kTextColumn)
        text += '\n' + indent;
    else
        text += std::string(kTextColumn - Columns(name), ' ');
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : indent) + lines[i] + '\n';
    return text;
}

}  // namespace cli
