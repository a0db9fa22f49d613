#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

// A fresh directory that is the current directory for the object's life.
class TempDirectory {
public:
    // `name` (a UTF-8 text) starts the directory's name.
    explicit TempDirectory(const std::string& name = "tormik")
        : previous_(std::filesystem::current_path())
    {
        // A random suffix, tried again while taken; creating it is the test
        // for that, so no other process can take the same one meanwhile.
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        const std::u8string prefix(name.begin(), name.end());
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto suffix = std::to_string(random());
            const std::filesystem::path candidate =
                base / (prefix + u8"-" + std::u8string(suffix.begin(), suffix.end()));
            if (std::filesystem::create_directory(candidate)) path_ = candidate;
        }
        if (path_.empty()) throw std::runtime_error("no temporary directory could be made");
        std::filesystem::current_path(path_);
    }

    ~TempDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }

    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_support
