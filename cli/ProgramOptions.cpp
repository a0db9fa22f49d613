/*
 * Builds the table that CommandLine parses against, checks and prints as help.
 */
#include "cli/ProgramOptions.h"

#include "eeprom/SaveEepromImage.h"

namespace cli {

std::vector<Option> ProgramOptions()
{
    // The order has effects beyond the help: positional arguments fill MIN, MED and MAX in turn,
    // and a bad value of an earlier entry is reported even with --version, which comes last. An
    // entry without a value_name is a flag. Each name in excludes must be the long name of an
    // entry here, since CommandLine::option expects to find it. Listing an exclusion on both sides
    // shows it in the help of both.
    return {
        {.short_name = "h", .long_name = "help", .description = "print this help and exit"},
        {.long_name = "MIN",
         .value_name = "PERCENT",
         .description = "minimum brightness, %",
         .positional = true},
        {.long_name = "MED",
         .value_name = "PERCENT",
         .description = "medium brightness, %",
         .positional = true},
        {.long_name = "MAX",
         .value_name = "PERCENT",
         .description = "maximum brightness, %",
         .positional = true},
        {.short_name = "o",
         .long_name = "output",
         .value_name = "FILE",
         .description = std::string("write the image to FILE instead of ") + eeprom::EepromFileName +
                        "; - for standard output",
         .excludes = {"read"}},
        {.long_name = "print",
         .description = "also print the image as hex bytes on standard output",
         .excludes = {"read"}},
        {.short_name = "f",
         .long_name = "force",
         .description = "with -o -, write to standard output even when it is a terminal",
         .excludes = {"read"}},
        {.long_name = "read",
         .value_name = "FILE",
         .description = "read an image from FILE (- for standard input) and say what it holds; "
                        "nothing is written",
         .excludes = {"output", "print", "force"}},
        {.long_name = "version", .description = "print the program's version and exit"},
    };
}

}  // namespace cli
