#pragma once
// Keys in the debug log: an SDK or analytics key is written with all but its last four
// characters hidden, enough to tell two keys apart and never enough to reuse one.

#include <string>
#include <string_view>

namespace game {

class SecretText {
public:
    /// "Xb7Qm2Rk9Vt4" -> "********9Vt4"; up to four characters are hidden whole.
    static std::string masked(std::string_view key);
    /// Where the shown end of a masked key begins: its last four characters (UTF-8 aware), or
    /// the key's size when it has no more than four.
    static std::size_t shownFrom(std::string_view key);
    /// An ad settings document as it may be logged: every identifier value masked. A text
    /// that is not read as a document is shown by its size and the reason only.
    static std::string maskedDocument(std::string_view xml);
};

} // namespace game
