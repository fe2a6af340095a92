#include "StrictXml.h"

#include "ExpatFeed.h"

#include <expat.h>

#include <cctype>
#include <cstdio>
#include <memory>

namespace game::state {

namespace {

struct CheckState {
    XML_Parser parser;
    std::optional<std::string> refusal; // set by a handler that stopped the parse
    int depth = 0;
};

bool isUtf8Name(std::string_view encoding) {
    std::string lower;
    for (char c : encoding)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // ASCII is a subset of UTF-8, so a document that declares it reads the same.
    return lower == "utf-8" || lower == "utf8" || lower == "us-ascii" || lower == "ascii";
}

void stop(void* user, std::string reason) {
    auto& state = *static_cast<CheckState*>(user);
    if (!state.refusal) state.refusal = std::move(reason);
    XML_StopParser(state.parser, XML_FALSE);
}

// The parser is made once per thread and reset for each document: making one costs as much as
// checking a small document.
class Checker {
public:
    Checker() : m_parser(XML_ParserCreate("UTF-8")) {}
    ~Checker() {
        if (m_parser) XML_ParserFree(m_parser);
    }
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    std::optional<std::string> check(std::string_view text) {
        if (!m_parser || !XML_ParserReset(m_parser, "UTF-8")) return "the XML parser could not be started";
        CheckState state{m_parser, std::nullopt};
        XML_SetUserData(m_parser, &state);
        XML_SetXmlDeclHandler(m_parser, [](void* user, const XML_Char*, const XML_Char* encoding, int) {
            if (encoding && !isUtf8Name(encoding))
                stop(user, "the document declares the encoding \"" + std::string(encoding).substr(0, 40) +
                               "\"; only UTF-8 documents are read");
        });
        XML_SetStartDoctypeDeclHandler(m_parser, [](void* user, const XML_Char*, const XML_Char*,
                                                    const XML_Char*, int) {
            stop(user, "the document has a document type declaration, which is not allowed");
        });
        XML_SetElementHandler(
            m_parser,
            [](void* user, const XML_Char*, const XML_Char**) {
                auto& open = *static_cast<CheckState*>(user);
                if (++open.depth > StrictXml::kMaxDepth)
                    stop(user, "elements are nested deeper than " + std::to_string(StrictXml::kMaxDepth) + " at line " +
                                   std::to_string(XML_GetCurrentLineNumber(open.parser)));
            },
            [](void* user, const XML_Char*) { --static_cast<CheckState*>(user)->depth; });
        const XML_Status status = parseInSlices(m_parser, text);
        if (state.refusal) return state.refusal;
        if (status == XML_STATUS_OK) return std::nullopt;
        // expat says "not well-formed (invalid token)": keep only what is in the brackets.
        std::string what = XML_ErrorString(XML_GetErrorCode(m_parser));
        constexpr std::string_view kPrefix = "not well-formed (";
        if (what.rfind(kPrefix, 0) == 0 && what.back() == ')') what = what.substr(kPrefix.size(), what.size() - kPrefix.size() - 1);
        return "not well-formed XML: " + what + " at line " + std::to_string(XML_GetCurrentLineNumber(m_parser)) +
               ", column " + std::to_string(XML_GetCurrentColumnNumber(m_parser) + 1);
    }

private:
    XML_Parser m_parser;
};

} // namespace

std::optional<std::string> StrictXml::check(std::string_view text) {
    if (text.size() > kMaxDocumentBytes)
        return "the document is " + std::to_string(text.size()) + " bytes, over the limit of " +
               std::to_string(kMaxDocumentBytes) + " bytes";
    // expat would honour a UTF-16 byte order mark whatever encoding it is told to use.
    const auto byte = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0x100u; };
    if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))
        return "the document is UTF-16 text (byte order mark); only UTF-8 documents are read";
    if (byte(0) == 0 || byte(1) == 0) return "the document is UTF-16 or binary data, not UTF-8 text";
    thread_local Checker checker;
    return checker.check(text);
}

std::optional<std::string> StrictXml::parse(std::string_view text, pugi::xml_document& document, unsigned options) {
    document.reset();
    if (auto refusal = check(text)) return refusal;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        // Both parsers agree on well-formed documents; this only shows a disagreement.
        document.reset();
        return std::string("the document could not be read: ") + parsed.description() + " at offset " +
               std::to_string(parsed.offset);
    }
    return std::nullopt;
}

std::optional<std::string> StrictXml::parseInPlace(std::string& text, pugi::xml_document& document,
                                                   unsigned options) {
    document.reset();
    if (auto refusal = check(text)) return refusal;
    pugi::xml_parse_result parsed =
        document.load_buffer_inplace(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        document.reset();
        return std::string("the document could not be read: ") + parsed.description() + " at offset " +
               std::to_string(parsed.offset);
    }
    return std::nullopt;
}

std::optional<std::string> StrictXml::readFile(const std::filesystem::path& path, std::string& text) {
    text.clear();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return "no file at " + path.string();
    // Only a regular file: opening a FIFO or a device could block the frame or never end.
    if (!std::filesystem::is_regular_file(status)) return path.string() + " is not a regular file";
    const auto size = std::filesystem::file_size(path, error);
    if (error) return "cannot read " + path.string() + ": " + error.message();
    if (size > kMaxDocumentBytes)
        return path.string() + " is " + std::to_string(size) + " bytes, over the limit of " +
               std::to_string(kMaxDocumentBytes) + " bytes";

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return "cannot open " + path.string();
    // The file may have grown since its size was taken: never read past the limit.
    text.reserve(static_cast<std::size_t>(size) + 1);
    char chunk[64 * 1024];
    while (std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get())) {
        if (read > kMaxDocumentBytes - text.size()) {
            text.clear();
            return path.string() + " is over the limit of " + std::to_string(kMaxDocumentBytes) + " bytes";
        }
        text.append(chunk, read);
    }
    if (std::ferror(file.get())) {
        text.clear();
        return "cannot read " + path.string();
    }
    return std::nullopt;
}

std::optional<std::string> StrictXml::parseFile(const std::filesystem::path& path, pugi::xml_document& document,
                                                unsigned options) {
    document.reset();
    std::string text;
    if (auto refusal = readFile(path, text)) return refusal;
    return parse(text, document, options);
}

} // namespace game::state
