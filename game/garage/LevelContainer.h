#pragma once
// Level data prepared outside the scenes: where a vehicle starts and how hard the level is, kept
// as an XML file or text. Read and write errors reach the caller as exceptions (the file is
// closed either way).

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Level {
    glm::vec3 StartPosition{0.0f};
    std::int32_t DifficultyFactor = 0;
};

struct LevelContainer {
    std::vector<Level> Levels;

    /// Writes the container to `path`, replacing any file there; throws std::runtime_error.
    void Save(const std::filesystem::path& path) const;
    /// Reads the container at `path`; throws when it cannot be opened or is not a container.
    static LevelContainer Load(const std::filesystem::path& path);
    static LevelContainer LoadFromText(std::string_view text);

    std::string toText() const;
};

} // namespace game
