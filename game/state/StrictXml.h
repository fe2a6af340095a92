#pragma once
// Documents the game reads from files or the network (ad settings, brands, level and save files)
// are accepted only when they are well-formed XML 1.0 in UTF-8, as a conforming parser decides:
// expat checks the bytes first, and only then does pugixml build the tree the readers walk.
// pugixml on its own lets through a raw '&', '<' inside attribute values, duplicate attributes,
// several root elements and text around the root; a document like that is refused here with a
// one-line reason. Every source shares one size limit.
//
// Refused as well: UTF-16 or any other encoding (by byte order mark, by declaration, or by bytes
// that are not UTF-8), and document type declarations, which no document of the game needs and
// which are how entity bombs and external entities get in. So is a document whose elements are
// nested deeper than kMaxDepth: no document of the game comes near it, and every walk of a tree
// (and pugixml's own copy and save) recurses or grows with the nesting.

#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game::state {

class StrictXml {
public:
    /// The largest document read from any source: a download, a local or a packaged copy.
    static constexpr std::size_t kMaxDocumentBytes = 4u << 20;
    /// The deepest nesting of elements read, the root counting as 1; found before any tree is built.
    static constexpr int kMaxDepth = 256;

    /// The tree the readers see: comments and processing instructions are kept as nodes, so one
    /// standing where only elements may stand is noticed; text that is only white space is not.
    static constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

    /// Why `text` is not a document the game reads, or nothing when it is.
    static std::optional<std::string> check(std::string_view text);
    /// check(), then the tree. Nothing on success; otherwise why, and `document` is left empty.
    static std::optional<std::string> parse(std::string_view text, pugi::xml_document& document,
                                            unsigned options = kParseOptions);
    /// check(), then the tree built inside `text` itself, which it changes: a document of megabytes
    /// is never copied. The tree reads `text`, so keep it while the document is used.
    static std::optional<std::string> parseInPlace(std::string& text, pugi::xml_document& document,
                                                   unsigned options = kParseOptions);
    /// The whole file, refused when it is missing, unreadable or over kMaxDocumentBytes.
    static std::optional<std::string> readFile(const std::filesystem::path& path, std::string& text);
    /// readFile() then parse().
    static std::optional<std::string> parseFile(const std::filesystem::path& path, pugi::xml_document& document,
                                                unsigned options = kParseOptions);
};

} // namespace game::state
