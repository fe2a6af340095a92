// libFuzzer target: the ad settings document reader on arbitrary bytes. Every input must be read
// or rejected; an accepted model must keep the draw's invariants.
#include "game/ads/AdSettingsReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::AdSettingsReader::Result result = game::AdSettingsReader::readText(text);
    if (!result.model) {
        if (result.error.empty()) std::abort();
        return 0;
    }
    for (const auto& event : result.model->AdEvents) {
        if (event.Advertisements.empty()) std::abort();
        std::int32_t start = 0;
        for (const auto& candidate : event.Advertisements) {
            if (candidate.Percentage < 0 || candidate.RandomRangeStart != start ||
                candidate.RandomRangeEnd != start + candidate.Percentage)
                std::abort();
            start = candidate.RandomRangeEnd;
        }
        if (event.MaximumPercentage != start) std::abort();
    }
    if (result.model->FailureStack.empty()) std::abort();
    return 0;
}
