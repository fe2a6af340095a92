/*
 * Turns a list of levels into XML and back, through a file or plain text. Save() writes what
 * toText() builds, and Load() passes the text it read to LoadFromText(), so files and text share
 * one format. The element names are spelled out in both toText() and LoadFromText() and must be
 * changed together, or saved data will not read back.
 */
#include "LevelContainer.h"

#include "XmlRecords.h"
#include "game/state/AtomicFile.h"
#include "game/state/StrictXml.h"

namespace game {

namespace xr = xmlrecords;

std::string LevelContainer::toText() const {
    pugi::xml_document doc;
    pugi::xml_node levels = xr::startDocument(doc, "LevelContainer").append_child("Levels");
    for (const Level& level : Levels) {
        pugi::xml_node node = levels.append_child("Level");
        pugi::xml_node start = node.append_child("StartPosition");
        xr::addFloat(start, "x", level.StartPosition.x);
        xr::addFloat(start, "y", level.StartPosition.y);
        xr::addFloat(start, "z", level.StartPosition.z);
        xr::addInt(node, "DifficultyFactor", level.DifficultyFactor);
    }
    return xr::toText(doc);
}

void LevelContainer::Save(const std::filesystem::path& path) const {
    // write() gives back an error on failure and nothing on success, so a value here means the
    // file was not written.
    if (auto error = state::AtomicFile::write(path, toText()))
        throw std::runtime_error("cannot write " + path.string() + ": " + *error);
}

LevelContainer LevelContainer::Load(const std::filesystem::path& path) {
    std::string text;
    if (auto refused = state::StrictXml::readFile(path, text)) throw std::runtime_error(*refused);
    return LoadFromText(text);
}

LevelContainer LevelContainer::LoadFromText(std::string_view text) {
    pugi::xml_document doc;
    pugi::xml_node root = xr::parseDocument(doc, text, "LevelContainer");
    LevelContainer container;
    // A root without a Levels element gives an empty container here, not an error: pugixml returns
    // a null node, whose range of children is empty.
    for (pugi::xml_node node : root.child("Levels").children("Level")) {
        Level level;
        pugi::xml_node start = node.child("StartPosition");
        level.StartPosition = {xr::readFloat(start, "x"), xr::readFloat(start, "y"),
                               xr::readFloat(start, "z")};
        level.DifficultyFactor = xr::readInt(node, "DifficultyFactor");
        container.Levels.push_back(level);
    }
    return container;
}

} // namespace game
