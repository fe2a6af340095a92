#pragma once
// Application versions compared for the update dialogue. A version written as a decimal number
// ("1.2") compares as that number, so 1.10 is below 1.9, as the store's live version is written.
// A version with more than one point ("1.2.3") compares part by part instead.

#include <string_view>

namespace game {

class VersionText {
public:
    /// Whether `live` is a later version than `installed`; false when either cannot be read.
    static bool isNewer(float live, std::string_view installed);
};

} // namespace game
