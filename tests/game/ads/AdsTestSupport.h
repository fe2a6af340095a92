#pragma once
// Helpers for the ad layer's tests: the local copy of the ad settings document, and short forms
// for writing small documents.

#include "game/ads/AdvertisementHandler.h"
#include "game/ads/ORVASettings.h"
#include "tests/support/TestEngine.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ads_test {

inline std::filesystem::path localCopyPath() {
    return engine::app().persistentDataPath() / (game::ORVASettings::getANDROID_PACKAGE() + ".xml");
}

inline void writeLocalCopy(const std::string& text) {
    std::ofstream(localCopyPath(), std::ios::binary) << text;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// <Advertisement Name=...> with an optional SkipCount (negative: none) and its candidates.
inline std::string event(const std::string& name, int skipCount,
                         const std::vector<std::pair<std::string, int>>& candidates) {
    std::string out = "<Advertisement Name=\"" + name + "\">";
    if (skipCount >= 0) out += "<SkipCount>" + std::to_string(skipCount) + "</SkipCount>";
    for (const auto& [type, percentage] : candidates)
        out += "<AdvertisementType Name=\"" + type + "\"><Percentage>" + std::to_string(percentage) +
               "</Percentage></AdvertisementType>";
    return out + "</Advertisement>";
}

inline std::string document(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<Test_SERVER>" + body + "</Test_SERVER>\n";
}

} // namespace ads_test
