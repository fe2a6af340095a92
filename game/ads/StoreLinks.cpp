/*
 * Checks a link's scheme before handing it to the platform; open() refuses whatever isOpenable()
 * rejects.
 */
#include "StoreLinks.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game {

bool StoreLinks::isOpenable(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
    return scheme == kStoreScheme && rest.size() > 2;
}

bool StoreLinks::open(std::string_view url) {
    if (!isOpenable(url)) {
        engine::Debug::logWarning("Link not opened: '", url.substr(0, 200), "' is not a web or store link");
        return false;
    }
    // The store scheme is allowed on the opener before the link goes to it.
    engine::app().allowUrlScheme(std::string(kStoreScheme));
    return engine::app().openURL(url);
}

} // namespace game
