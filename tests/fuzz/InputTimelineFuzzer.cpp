// libFuzzer target: the input timeline reader on arbitrary bytes. Each input is read or refused
// with a reason naming a line; a timeline that is read holds only frames from 1 on.
#include "engine/core/Input.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputTimeline timeline;
    if (auto refused = timeline.parse(text)) {
        if (refused->rfind("input timeline line ", 0) != 0 || refused->find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (!timeline.empty() && timeline.lastFrame() < 1) std::abort();
    return 0;
}
