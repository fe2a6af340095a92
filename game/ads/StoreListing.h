#pragma once
// The game's page in the platform's app store, which the rate and update buttons open.

#include <string>

namespace game {

class StoreListing {
public:
    /// https://play.google.com/store/apps/details?id=<package name>
    static std::string url();
};

} // namespace game
