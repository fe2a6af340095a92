// libFuzzer target: date-times read back from the preference store. Any text parses or does
// not; a date-time that parses is written again in the same form and reads back as the same
// moment (within the years the form writes with four digits).
#include "engine/core/Engine.h"
#include "game/state/DateTimeText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>

// The device clock beside the parser asks for the running engine; none runs here.
engine::Engine* engine::Engine::s_current = nullptr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::state::DateTimeText;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto when = DateTimeText::parse(text);
    (void)DateTimeText::parseOrEarliest(text);
    if (!when) return 0;
    std::tm local{};
    if (!::localtime_r(&*when, &local) || local.tm_year + 1900 < 1000 || local.tm_year + 1900 > 9999) return 0;
    auto again = DateTimeText::parse(DateTimeText::format(*when));
    if (!again || *again != *when) std::abort();
    return 0;
}
