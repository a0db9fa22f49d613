#pragma once

#include "cli/CommandLine.h"

#include <vector>

namespace cli {

// tormik-eeprom's options in the order --help lists them. The same on every
// system: "/x" is a path or a value, never an option. The percentages are
// taken as texts and checked after parsing, so that a mistyped option is
// named before any missing value, and so that --read needs none.
std::vector<Option> ProgramOptions();

}  // namespace cli
