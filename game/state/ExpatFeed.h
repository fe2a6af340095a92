#pragma once
// Handing a whole document to expat's XML_Parse makes expat copy all of it into a buffer of its
// own first; fed in slices, it keeps only a slice and the context it needs. Byte indices stay
// counted from the start of the document.

#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace game::state {

inline XML_Status parseInSlices(XML_Parser parser, std::string_view text) {
    constexpr std::size_t kSlice = 64 * 1024;
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(kSlice, text.size() - at);
        const bool isLast = at + size == text.size();
        if (XML_Parse(parser, text.data() + at, static_cast<int>(size), isLast ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK)
            return XML_STATUS_ERROR;
        at += size;
    } while (at < text.size());
    return XML_STATUS_OK;
}

} // namespace game::state
