#include "UserData.h"

#include "XmlRecords.h"

namespace game {

namespace xr = xmlrecords;

std::string UserData::toText(const UserData& data) {
    pugi::xml_document doc;
    pugi::xml_node user = xr::startDocument(doc, "UserData").append_child("_iUser");
    xr::addFloat(user, "x", data._iUser.x);
    xr::addFloat(user, "y", data._iUser.y);
    xr::addFloat(user, "z", data._iUser.z);
    xr::addText(user, "name", data._iUser.name);
    return xr::toText(doc);
}

UserData UserData::fromText(std::string_view text) {
    pugi::xml_document doc;
    pugi::xml_node user = xr::parseDocument(doc, text, "UserData").child("_iUser");
    UserData data;
    data._iUser.x = xr::readFloat(user, "x");
    data._iUser.y = xr::readFloat(user, "y");
    data._iUser.z = xr::readFloat(user, "z");
    data._iUser.name = xr::readText(user, "name");
    return data;
}

} // namespace game
