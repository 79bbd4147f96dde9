/*
 * Builds a path under the system's temporary directory and keeps it in m_folder, which path() and
 * files() read, so a derived fixture that overrides SetUp() must call this one first.
 */
#pragma once

// A folder of its own for each GoogleTest test, emptied before and removed
// after it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace trovana::testing {

class ScratchFolderTest : public ::testing::Test {
protected:
    explicit ScratchFolderTest(std::string prefix)
        : m_prefix(std::move(prefix))
    {
    }

    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        m_folder = std::filesystem::temp_directory_path()
            / (m_prefix + std::to_string(::getpid()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }
    std::vector<std::string> files() const
    {
        // The iterator gives the names in no set order and does not enter subfolders.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path m_folder;

private:
    std::string m_prefix;
};

}  // namespace trovana::testing
