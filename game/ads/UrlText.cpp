/*
 * Percent-encodes text byte by byte, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "UrlText.h"

namespace game {

std::string UrlText::encodeComponent(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    // "1.2" keeps its dot, but ".." becomes "%2E%2E"; empty text stays empty.
    const bool onlyDots = !text.empty() && text.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    for (unsigned char c : text) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '~' || (c == '.' && !onlyDots);
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace game
