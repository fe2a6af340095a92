#include "_GameSaveLoad.h"

#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"
#include "game/state/AtomicFile.h"
#include "game/state/StrictXml.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {

SD_PROPERTY_TABLE(_GameSaveLoad)

void _GameSaveLoad::start() {
    // The rows start 20 apart: the buttons take 80 to 100 and 100 to 120, and the first message
    // begins right below at 120.
    _Save = {10, 80, 100, 20};
    _Load = {10, 100, 100, 20};
    _SaveMSG = {10, 120, 400, 40};
    _LoadMSG = {10, 140, 400, 40};
    // Folder and file name are overwritten here whatever the properties held, while a player name
    // set beforehand is kept.
    _FileLocation = engine::app().persistentDataPath().string();
    _FileName = "SaveData.xml";
    if (_PlayerName.empty()) _PlayerName = "Player One";
}

std::string _GameSaveLoad::filePath() const {
    // Joined with this platform's separator (a backslash would only be a folder on Windows).
    return (std::filesystem::path(_FileLocation) / _FileName).string();
}

std::string _GameSaveLoad::SerializeObject(const UserData& data) const {
    return UTF8ByteArrayToString(StringToUTF8ByteArray(UserData::toText(data)));
}

UserData _GameSaveLoad::DeserializeObject(const std::string& text) const { return UserData::fromText(text); }

bool _GameSaveLoad::CreateXML() {
    const std::string path = filePath();
    if (auto error = state::AtomicFile::write(path, _data)) {
        engine::Debug::logError("cannot write ", path, ": ", *error);
        return false;
    }
    engine::Debug::log("File written.");
    return true;
}

void _GameSaveLoad::LoadXML() {
    const std::string path = filePath();
    _data.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        engine::Debug::logWarning("no save file at ", path);
        return;
    }
    // The size is checked before anything is read: a save file is never larger than a document.
    if (auto refused = state::StrictXml::readFile(path, _data)) {
        engine::Debug::logError("SaveData.xml is not readable: ", *refused);
        return;
    }
    engine::Debug::log("File Read");
}

std::string _GameSaveLoad::UTF8ByteArrayToString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> _GameSaveLoad::StringToUTF8ByteArray(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void _GameSaveLoad::load() {
    LoadXML();
    // An empty buffer stands for a missing file and an empty one alike; both leave myData and the
    // object untouched.
    if (_data.empty()) return;
    try {
        // If the parsing throws, the assignment never takes place and myData keeps its former
        // values.
        myData = DeserializeObject(_data);
    } catch (const std::exception& error) {
        // A damaged file changes nothing: the object stays where it is.
        engine::Debug::logError("SaveData.xml is not readable: ", error.what());
        return;
    }
    VPosition = {myData._iUser.x, myData._iUser.y, myData._iUser.z};
    if (_Player) _Player->transform().setPosition(VPosition);
    engine::Debug::log(myData._iUser.name);
}

void _GameSaveLoad::save() {
    // With no object assigned, the position already in myData is written again: the last one
    // loaded or saved, or 0, 0, 0 at first.
    if (_Player) {
        const glm::vec3 p = _Player->transform().position();
        myData._iUser.x = p.x;
        myData._iUser.y = p.y;
        myData._iUser.z = p.z;
    }
    myData._iUser.name = _PlayerName;
    _data = SerializeObject(myData);
    CreateXML();
    engine::Debug::log(_data);
}

void _GameSaveLoad::onGUI() {
    // The message belongs to the press: it is drawn only in the GUI pass in which the button
    // reports one.
    if (engine::Gui::button(_Load, "Load")) {
        engine::Gui::label(_LoadMSG, "Loading from: " + _FileLocation);
        load();
    }
    if (engine::Gui::button(_Save, "Save")) {
        engine::Gui::label(_SaveMSG, "Saving to: " + _FileLocation);
        save();
    }
}

} // namespace game
