#pragma once
// A developer panel: two buttons that save one object's position and a player name to
// "SaveData.xml" in the persistent data folder and put the object back there later.

#include "UserData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class _GameSaveLoad : public engine::Behaviour {
    SD_COMPONENT(_GameSaveLoad, engine::Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    engine::Rect _Save, _Load, _SaveMSG, _LoadMSG;
    SD_PROPERTY(std::string, _FileLocation);
    SD_PROPERTY(std::string, _FileName);
    SD_PROPERTY(engine::Ref<engine::GameObject>, _Player);
    UserData myData;
    SD_PROPERTY(std::string, _PlayerName);
    SD_PROPERTY(std::string, _data);
    SD_PROPERTY(glm::vec3, VPosition){0.0f};

    void start() override;
    void onGUI() override;

    std::string SerializeObject(const UserData& data) const;
    /// Throws when `text` is not a user data document.
    UserData DeserializeObject(const std::string& text) const;
    /// Writes `_data` to the file; false (with a log line) when it cannot.
    bool CreateXML();
    /// Reads the file into `_data`; empty when it is missing or unreadable (with a log line).
    void LoadXML();
    static std::string UTF8ByteArrayToString(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> StringToUTF8ByteArray(const std::string& text);

    /// The pressed buttons of one GUI pass, so the panel can be driven without a pointer.
    void load();
    void save();

private:
    std::string filePath() const;
};

} // namespace game
