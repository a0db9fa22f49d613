#include "cli/CommandLine.h"

#include "cli/HelpText.h"

#include <algorithm>

namespace cli {
namespace {

// Where an option's text starts on its line of the help.
constexpr std::size_t kTextColumn = 30;

// What may follow "-" or "--" in an option's name.
bool StartsAName(char c) { return c != '-' && c != '!' && c != ' ' && c != '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lowered(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string Joined(const std::vector<std::string>& values)
{
    std::string joined;
    for (const std::string& value : values) joined += (joined.empty() ? "" : ",") + value;
    return joined;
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

std::optional<bool> FlagTruth(const std::string& value)
{
    struct Word {
        const char* text;
        bool truth;
    };
    static constexpr Word kWords[] = {
        {"true", true},   {"t", true},  {"yes", true}, {"y", true}, {"on", true},
        {"false", false}, {"f", false}, {"no", false}, {"n", false}, {"off", false},
    };
    const std::string lowered = Lowered(value);
    for (const Word& word : kWords) {
        if (lowered == word.text) return word.truth;
    }
    // A count, however long: "007" is true, "00" false. A sign ("+3", "-1")
    // would say more than a flag can take.
    if (value.empty() || !std::all_of(value.begin(), value.end(), IsDigit)) return std::nullopt;
    return value.find_first_not_of('0') != std::string::npos;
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

bool CommandLine::flag(std::string_view long_name) const
{
    const Option& given = option(long_name);
    return given.given() && FlagTruth(given.values.back()).value_or(false);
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
            TakePositional(argument);
        } else if (argument == "--") {
            options_ended = true;
            extras_.push_back({argument, true});
        } else if (argument.size() > 2 && argument.starts_with("--") && StartsAName(argument[2])) {
            const std::size_t equals = argument.find('=');
            const std::string value = equals == std::string::npos ? "" : argument.substr(equals + 1);
            TakeNamed(Find(argument.substr(2, equals - 2)), argument, value, "", pending);
        } else if (argument.size() > 1 && argument[0] == '-' && StartsAName(argument[1]) &&
                   !(IsDigit(argument[1]) && FindShort(argument[1]) == nullptr)) {
            // A negative number is a value, unless a digit names an option.
            TakeNamed(FindShort(argument[1]), argument, "", argument.substr(2), pending);
        } else {
            TakePositional(argument);
        }
    }
}

// `value` follows "=" in a long option, `rest` the letter of a short one.
void CommandLine::TakeNamed(Option* option, const std::string& argument, const std::string& value,
                            std::string rest, std::vector<std::string>& pending)
{
    if (option == nullptr) {
        extras_.push_back({argument, false});
        return;
    }
    if (option->is_flag()) {
        option->values.push_back(value.empty() || value == "{}" ? "true" : value);
    } else if (!value.empty()) {
        option->values.push_back(value);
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

void CommandLine::TakePositional(const std::string& argument)
{
    for (Option& option : options_) {
        if (option.positional && !option.given()) {
            option.values.push_back(argument);
            return;
        }
    }
    extras_.push_back({argument, false});
}

// The complaint about an option's missing value, unless an option given
// more than once is the greater fault.
UsageError CommandLine::Missing(const Option& missing) const
{
    for (const Option& option : options_) {
        if (!option.is_flag() && option.values.size() > 1) return GivenTwice(option);
    }
    return UsageError(missing.name() + " needs a " + missing.value_name);
}

// Each given option's values in the options' order; --version ends the run
// there, before any fault of an option after it.
std::optional<Request> CommandLine::CheckValues() const
{
    for (const Option& option : options_) {
        if (!option.given() || option.long_name == "help") continue;
        if (!option.is_flag()) {
            if (option.values.size() > 1) throw GivenTwice(option);
            continue;
        }
        const std::optional<bool> truth = FlagTruth(option.values.back());
        if (!truth)
            throw UsageError(option.name() + " takes no value ('" + Joined(option.values) + "' given)");
        if (option.long_name == "version" && *truth) return Request::Version;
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

void CommandLine::CheckExtras() const
{
    const bool unexpected = std::any_of(extras_.begin(), extras_.end(),
                                        [](const Extra& extra) { return !extra.ends_options; });
    if (!unexpected) return;
    const std::string& first = extras_.front().text;
    if (first.size() > 1 && first[0] == '-') throw UsageError("unknown option '" + first + "'");
    throw UsageError("unexpected argument '" + first + "'");
}

std::string CommandLine::Help(std::string_view description, std::string_view footer) const
{
    std::string usage = "Usage: " + program_ + " [OPTIONS]";
    std::string positionals = "Positionals:\n";
    std::string named = "Options:\n";
    for (const Option& option : options_) {
        if (option.positional) usage += " [" + option.long_name + "]";
        (option.positional ? positionals : named) += OptionHelp(option);
    }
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
    if (Columns(name) >= kTextColumn) text += '\n' + indent;
    else text += std::string(kTextColumn - Columns(name), ' ');
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : indent) + lines[i] + '\n';
    return text;
}

}  // namespace cli
