#pragma once
// Numbers written as text in settings files and documents: a 32-bit signed decimal integer, or a
// decimal number with a point stored as a 32-bit float. Surrounding white space and a sign are
// allowed; anything else left over, an overflow, or a non-finite value means "does not parse".
// Independent of the process locale (a German device still reads "1.5").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::state {

class NumberText {
public:
    static std::optional<std::int32_t> parseInt(std::string_view text);
    static std::optional<float> parseDecimal(std::string_view text);
    /// A decimal as a document from outside writes one: surrounding white space, an optional sign,
    /// and digits with at most one point ("45", "-30.5"). Unlike parseDecimal(), an exponent, inf
    /// and nan do not parse; the game's own files keep parseDecimal(), which reads what shortest()
    /// writes ("1e-05").
    static std::optional<float> parsePlainDecimal(std::string_view text);
    static std::optional<bool> parseBool(std::string_view text);
    /// The shortest text that reads back as the same float (1.5 -> "1.5", 2.0 -> "2").
    static std::string shortest(float value);
};

} // namespace game::state
