#include "SecretText.h"

#include <algorithm>

#include "game/state/ExpatFeed.h"
#include "game/state/StrictXml.h"

#include <expat.h>

#include <string>
#include <vector>

namespace game {

std::size_t SecretText::shownFrom(std::string_view key) {
    // Characters, not bytes: a UTF-8 sequence is never cut, so the masked text stays UTF-8.
    constexpr int kShown = 4;
    auto isCharacterStart = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    int seen = 0;
    std::size_t at = key.size();
    while (at > 0 && seen < kShown)
        if (isCharacterStart(key[--at])) ++seen;
    // A key of four characters or fewer is hidden whole.
    const bool hasMore = seen == kShown && std::any_of(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(at), isCharacterStart);
    return hasMore ? at : key.size();
}

std::string SecretText::masked(std::string_view key) {
    auto isCharacterStart = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    const std::size_t shown = shownFrom(key);
    const auto hidden = static_cast<std::size_t>(
        std::count_if(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(shown), isCharacterStart));
    if (shown == key.size()) {
        // Four characters or fewer: all hidden.
        const auto all = static_cast<std::size_t>(std::count_if(key.begin(), key.end(), isCharacterStart));
        return std::string(all, '*');
    }
    return std::string(hidden, '*') + std::string(key.substr(shown));
}

namespace {

// One identifier value in the text as received: the bytes between the end of its start tag and
// the start of its end tag, and the characters it reads as.
struct ValueSpan {
    std::size_t from = 0;
    std::size_t to = 0;
    std::string text;
};

// The spans of every Value element directly inside an AdvertisementIDName, outermost only: a
// Value nested inside another is part of the outer one's span and hidden with it. One pass of
// expat over the text; the strict check has already bounded the nesting.
class ValueFinder {
public:
    explicit ValueFinder(std::string_view xml) : m_parser(XML_ParserCreate("UTF-8")) {
        if (!m_parser) return;
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &ValueFinder::onStart, &ValueFinder::onEnd);
        XML_SetCharacterDataHandler(m_parser, &ValueFinder::onText);
        m_isComplete = state::parseInSlices(m_parser, xml) == XML_STATUS_OK;
    }
    ~ValueFinder() {
        if (m_parser) XML_ParserFree(m_parser);
    }
    ValueFinder(const ValueFinder&) = delete;
    ValueFinder& operator=(const ValueFinder&) = delete;

    bool isComplete() const { return m_isComplete; }
    const std::vector<ValueSpan>& spans() const { return m_spans; }

private:
    static void onStart(void* user, const XML_Char* name, const XML_Char**) {
        auto& self = *static_cast<ValueFinder*>(user);
        const bool isIdName = std::string_view(name) == "AdvertisementIDName";
        if (self.m_openValueDepth == 0 && std::string_view(name) == "Value" && self.m_parentIsIdName.back()) {
            const auto tagEnd = static_cast<std::size_t>(XML_GetCurrentByteIndex(self.m_parser)) +
                                static_cast<std::size_t>(XML_GetCurrentByteCount(self.m_parser));
            self.m_spans.push_back({tagEnd, tagEnd, {}});
            self.m_openValueDepth = self.m_parentIsIdName.size();
        }
        self.m_parentIsIdName.push_back(isIdName);
    }
    static void onEnd(void* user, const XML_Char*) {
        auto& self = *static_cast<ValueFinder*>(user);
        self.m_parentIsIdName.pop_back();
        if (self.m_openValueDepth != self.m_parentIsIdName.size()) return;
        self.m_openValueDepth = 0;
        // An empty-element tag has no end tag of its own: nothing lies between, nothing to hide.
        const auto endTag = static_cast<std::size_t>(XML_GetCurrentByteIndex(self.m_parser));
        ValueSpan& span = self.m_spans.back();
        span.to = std::max(span.from, endTag);
    }
    static void onText(void* user, const XML_Char* text, int length) {
        auto& self = *static_cast<ValueFinder*>(user);
        if (self.m_openValueDepth != 0) self.m_spans.back().text.append(text, static_cast<std::size_t>(length));
    }

    XML_Parser m_parser;
    bool m_isComplete = false;
    std::vector<bool> m_parentIsIdName{false}; // one entry per open element, and one for the document
    std::size_t m_openValueDepth = 0;          // the depth of the open Value being hidden, or 0
    std::vector<ValueSpan> m_spans;
};

void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

} // namespace

std::string SecretText::maskedDocument(std::string_view xml) {
    // The text as received with only the identifier values replaced: the cost stays linear in its
    // size, and nothing is re-serialised, so the logged form is no larger than what arrived but for
    // the escaping of the shown characters.
    const auto refused = [&xml](const std::string& why) {
        // Only the reason: the text itself might hold a key, and nothing in it has been masked.
        return "(" + std::to_string(xml.size()) + " bytes, not read: " + why + ")";
    };
    if (auto refusal = state::StrictXml::check(xml)) return refused(*refusal);
    const ValueFinder finder(xml);
    if (!finder.isComplete()) return refused("the identifier values could not be found");
    std::string out;
    out.reserve(xml.size());
    std::size_t copied = 0;
    for (const ValueSpan& span : finder.spans()) {
        out.append(xml.substr(copied, span.from - copied));
        // Text, entities, character sections, comments and any element inside the value are all
        // replaced by the masked text.
        appendEscaped(out, masked(span.text));
        copied = span.to;
    }
    out.append(xml.substr(copied));
    return out;
}

} // namespace game
