#pragma once
// A resources folder of the test's own, for tests that need a settings asset or a packaged file
// to be missing or different. The engine reads $STUNTDRIVE_RESOURCES when it is made, so call
// EngineTest::restart() after setting one up.

#include "TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace testing_support {

class ResourceDir {
public:
    ResourceDir() { ::setenv("STUNTDRIVE_RESOURCES", m_dir.path().c_str(), 1); }
    ~ResourceDir() { ::unsetenv("STUNTDRIVE_RESOURCES"); }
    ResourceDir(const ResourceDir&) = delete;
    ResourceDir& operator=(const ResourceDir&) = delete;

    const std::filesystem::path& path() const { return m_dir.path(); }
    /// Writes a file below the folder, making the folders on the way.
    void write(const std::string& relative, std::string_view text) const {
        std::filesystem::path file = m_dir.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    ScratchDir m_dir;
};

} // namespace testing_support
