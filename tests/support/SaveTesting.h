#pragma once

// What the save command's tests share, on every platform.
#include "eeprom/SaveEepromImage.h"
#include "runtime/ConvertError.h"
#include "runtime/InOutError.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace save_testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test_support::FaultyFileSystem;
using test_support::ReadBytes;
using test_support::WriteBytes;

inline const fs::path kFile = eeprom::EepromFileName;
inline const Bytes kSomeOtherBytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// The outcome of a save as "ok" or the failure's text.
inline std::string Save(const std::string& min, const std::string& med, const std::string& max,
                        runtime::FileSystem& file_system = runtime::SystemFileSystem(),
                        const std::string& path = eeprom::EepromFileName)
{
    try {
        eeprom::SaveEepromImage(min, med, max, path, file_system);
        return "ok";
    } catch (const runtime::InOutError& error) {
        return error.what();
    } catch (const runtime::ConvertError& error) {
        return std::string("convert: ") + error.what();
    }
}

class SaveEepromImage : public testing::Test {
protected:
    test_support::TempDirectory directory_;
};

// A fault injected into one system call, with the system's own error code
// (each platform has its table), and what the save then shows and leaves.
struct Fault {
    FaultyFileSystem::Call call;
    int nth;
    int error_code;
    std::string outcome;
    std::size_t bytes_left;

    friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.outcome; }
};

class SaveEepromImageFault : public testing::TestWithParam<Fault> {
protected:
    test_support::TempDirectory directory_;
};

}  // namespace save_testing
