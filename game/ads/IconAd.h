#pragma once
// One promoted application of the cross-promotion icon ad.

#include <string>

namespace game {

struct IconAd {
    std::string IconURL;      // address of the icon image
    std::string PlayStoreURL; // link opened when the icon is tapped
};

} // namespace game
