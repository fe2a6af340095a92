#pragma once
// The publishing brand: its name (which picks the brand's fallback ad document and its entry in
// the brand document), its links and the AppLovin key.

#include <string>

namespace game {

struct ApplicationBrand {
    std::string BrandName;
    std::string MoreAppURL_Android;
    std::string MoreAppsURL_iOS;
    std::string FB_URL;
    std::string Twitter_URL;
    std::string GPlus_URL;
    std::string AppLovinAppID;
};

} // namespace game
