#pragma once
// What the developer save panel keeps: one position and a player name.

#include <string>
#include <string_view>

namespace game {

struct UserData {
    struct DemoData {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        std::string name;
    };
    DemoData _iUser;

    /// The save file's text: a UserData document with every float written to read back exactly.
    static std::string toText(const UserData& data);
    /// Throws xmlrecords::FormatError when `text` is not a user data document.
    static UserData fromText(std::string_view text);
};

} // namespace game
