#pragma once
// Every link the ad layer opens (brand pages, the privacy page, the store listing, promoted
// games) comes from a document or a setting. Only web links and the store's own scheme are
// handed to the platform's opener; anything else is refused with a log line.

#include <string_view>

namespace game {

class StoreLinks {
public:
    /// The app store's scheme, for links straight into the store application.
    static constexpr std::string_view kStoreScheme = "market";

    /// Opens an http, https or store link; false, with a log line, for anything else.
    static bool open(std::string_view url);
    static bool isOpenable(std::string_view url);
};

} // namespace game
