#pragma once
// The draw of the rotating showcases: a random entry that has not been shown in this pass and is
// not the one on show; once every entry has been shown, a new pass begins. `Checked[i] == FreeBit`
// means entry i is still free in this pass, so a new pass only flips the bit.

#include <vector>

namespace game::showcase {

/// Every entry has been shown in this pass.
bool allDone(const std::vector<bool>& checked, bool freeBit);

/// A free entry other than `last`; with a single entry, that entry; -1 when there is none.
int randomIndex(std::vector<bool>& checked, bool& freeBit, int last);

/// Marks entry `i` as shown in this pass.
inline void markShown(std::vector<bool>& checked, bool freeBit, int i) {
    checked[static_cast<std::size_t>(i)] = !freeBit;
}

} // namespace game::showcase
