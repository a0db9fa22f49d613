// The save command against its floor, a plain program making the fewest
// calls: one create, nine positioned writes, one close.
//   bench_save once        one save through the command (for strace)
//   bench_save floor-once  one save by the floor (for strace)
//   bench_save time N      N of each, timed, with their ratio
#include "eeprom/EepromImage.h"
#include "eeprom/SaveEepromImage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

void FloorSave()
{
    const auto image = eeprom::BuildEepromImage(0x00, 0x80, 0xFF);
    const int descriptor = open(eeprom::EepromFileName, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) std::exit(1);
    for (std::size_t offset = 0; offset < image.size(); ++offset)
        if (pwrite(descriptor, &image[offset], 1, static_cast<off_t>(offset)) != 1) std::exit(1);
    if (close(descriptor) != 0) std::exit(1);
}

void CommandSave()
{
    eeprom::SaveEepromImage("0", "50", "100");
}

template <typename Save>
double MicrosecondsEach(Save save, int count)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) save();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "once") == 0) {
        CommandSave();
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "floor-once") == 0) {
        FloorSave();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "time") == 0) {
        // Rounds of each in turn, so that the machine's load falls on both
        // alike; the median round counts.
        const int count = std::atoi(argv[2]);
        constexpr int kRounds = 21;
        std::vector<double> command, floor;
        MicrosecondsEach(CommandSave, count / kRounds);  // warm up
        for (int round = 0; round < kRounds; ++round) {
            command.push_back(MicrosecondsEach(CommandSave, count / kRounds));
            floor.push_back(MicrosecondsEach(FloorSave, count / kRounds));
        }
        std::sort(command.begin(), command.end());
        std::sort(floor.begin(), floor.end());
        const double c = command[kRounds / 2], f = floor[kRounds / 2];
        std::printf(
            "save time (median of %d rounds of %d): command %.2f us, floor %.2f us, ratio %.3f\n",
            kRounds, count / kRounds, c, f, c / f);
        return 0;
    }
    std::fprintf(stderr, "usage: %s once | floor-once | time N\n", argv[0]);
    return 2;
}
