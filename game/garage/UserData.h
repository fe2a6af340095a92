#pragma once
// What the developer save panel keeps: one position and a player name.

#include <string>

namespace game {

struct UserData {
    struct DemoData {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        std::string name;
    };
    DemoData _iUser;
};

} // namespace game
