// libFuzzer target: version comparison for the update dialogue. The first eight bytes are two
// live versions, the rest the installed version's text. A version is never newer than itself,
// and "newer" never runs both ways between two versions.
#include "game/ads/VersionText.h"
#include "game/state/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::VersionText;
    using game::state::NumberText;
    if (size < 8) return 0;
    float a = 0.0f, b = 0.0f;
    std::memcpy(&a, data, 4);
    std::memcpy(&b, data + 4, 4);
    std::string_view installed(reinterpret_cast<const char*>(data + 8), size - 8);

    (void)VersionText::isNewer(a, installed);
    if (!std::isfinite(a) || !std::isfinite(b)) return 0;
    if (VersionText::isNewer(a, NumberText::shortest(a))) std::abort();
    if (VersionText::isNewer(a, NumberText::shortest(b)) && VersionText::isNewer(b, NumberText::shortest(a)))
        std::abort();
    return 0;
}
