#include "ShowcasePass.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace game::showcase {

bool allDone(const std::vector<bool>& checked, bool freeBit) {
    return std::none_of(checked.begin(), checked.end(), [freeBit](bool c) { return c == freeBit; });
}

int randomIndex(std::vector<bool>& checked, bool& freeBit, int last) {
    const int count = static_cast<int>(checked.size());
    if (count == 0) return -1;
    // One entry has no other to change to: it stays on show.
    if (count == 1) return 0;
    // The entry on show is always marked as shown, so a free one other than it exists.
    if (allDone(checked, freeBit)) freeBit = !freeBit;
    const auto isDrawable = [&](int i) { return checked[static_cast<std::size_t>(i)] == freeBit && i != last; };
    int i = 0;
    do i = engine::Engine::current().random().range(0, count);
    while (!isDrawable(i));
    return i;
}

} // namespace game::showcase
