/*
 * Gives each test an empty folder under the system temp path, named from the test suite, the test
 * and the process id. Helpers write and read whole files in binary mode.
 */
#pragma once
// A scratch folder per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zandrel::test {

class ScratchDir {
public:
    ScratchDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Path = std::filesystem::temp_directory_path() /
               (std::string("zandrel-") + info->test_suite_name() + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        // Clears anything a prior run of the same name left, before the folder is created.
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~ScratchDir() { std::filesystem::remove_all(Path); }

    std::filesystem::path File(const std::string& name) const { return Path / name; }

    std::filesystem::path Write(const std::string& name, const std::string& contents) const
    {
        // Binary mode writes bytes unchanged, so CRLF and raw bytes in tests reach the file
        // exactly as given.
        std::ofstream(File(name), std::ios::binary) << contents;
        return File(name);
    }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path Path;
};

} // namespace zandrel::test
