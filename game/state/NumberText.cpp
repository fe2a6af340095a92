#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace game::state {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes a minus but not a plus.
std::string_view withoutPlus(std::string_view text) {
    // A plus before another sign stays, so "+-5" is refused by from_chars instead of being read as
    // -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<std::int32_t> NumberText::parseInt(std::string_view text) {
    text = withoutPlus(trimmed(text));
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // from_chars stops at the first character it cannot use: "12x" gives 12 without an error, and
    // only the end check rejects it. 2147483648 fails through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> NumberText::parseDecimal(std::string_view text) {
    text = withoutPlus(trimmed(text));
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars accepts "inf" and "nan" as valid, so finiteness needs its own test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> NumberText::parsePlainDecimal(std::string_view text) {
    text = trimmed(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    int points = 0;
    int figures = 0;
    for (char c : digits) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            ++figures;
        } else {
            return std::nullopt;
        }
    }
    if (points > 1 || figures == 0) return std::nullopt;
    return parseDecimal(text);
}

std::optional<bool> NumberText::parseBool(std::string_view text) {
    text = trimmed(text);
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    return std::nullopt;
}

std::string NumberText::shortest(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    // to_chars writes no terminating zero; end marks the length.
    return std::string(buffer, end);
}

} // namespace game::state
