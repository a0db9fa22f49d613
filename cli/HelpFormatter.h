#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The widest line the help writes: one less than an 80-column console, which
// would otherwise wrap a full line and show an empty one after it.
inline constexpr std::size_t HelpWidth = 79;

// `paragraph` broken between words into lines of at most `width` columns
// (a longer word stands alone), with no single word left on the last line
// where the line before it can spare one.
std::vector<std::string> Wrapped(std::string_view paragraph, std::size_t width);

// CLI11's help laid out for an 80-column console: the description's and
// footer's paragraphs wrapped, each option's text wrapped in its column, and
// what an option excludes on a line of its own.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_description(const CLI::App* app) const override;
    std::string make_option(const CLI::Option* option, bool is_positional) const override;
    std::string make_footer(const CLI::App* app) const override;
};

}  // namespace cli
