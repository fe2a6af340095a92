#pragma once
// Text that goes into a web address. A value from a setting or a document (a package or brand
// name) is percent-encoded before it becomes a path segment or a query value, so it can never
// climb out of its folder, add a parameter or point the request elsewhere.

#include <string>
#include <string_view>

namespace game {

class UrlText {
public:
    /// Letters, digits, '.', '_', '-' and '~' stay; every other byte becomes %XX. A segment that
    /// is only dots ("." or "..") is encoded whole.
    static std::string encodeComponent(std::string_view text);
};

} // namespace game
