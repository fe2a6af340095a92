#include "LoadingAnimationSelector.h"

#include "engine/core/Engine.h"

namespace game {

SD_PROPERTY_TABLE(LoadingAnimationSelector)

namespace {
constexpr const char* kIconTag = "AnimatedIcon";
}

int LoadingAnimationSelector::GetLength() const {
    int count = 0;
    for (auto* child : gameObject().children())
        if (child->compareTag(kIconTag)) ++count;
    return count;
}

void LoadingAnimationSelector::update() {
    const int count = GetLength();
    // Rebuilt each frame to follow the current children. The size comes from GetLength(), whose
    // tag test must stay the same as the loop's, or k could run past the end.
    names.assign(static_cast<std::size_t>(count), std::string());
    int k = 0;
    for (auto* child : gameObject().children()) {
        if (!child->compareTag(kIconTag)) continue;
        names[static_cast<std::size_t>(k)] = child->name();
        // With children A (tagged), B (untagged) and C (tagged) and an index of 1, A is number 0
        // and hidden, C is number 1 and shown. An index beyond the last icon hides them all.
        child->setActive(k == LoadedAnimationIndex);
        ++k;
    }
    if (count > 1) engine::Debug::logError("Havent Finalized Loading Screen Animation Yet !!");
}

void LoadingAnimationSelector::Finalize() {
    int k = 0;
    for (auto* child : gameObject().children()) {
        if (!child->compareTag(kIconTag)) continue;
        if (k != LoadedAnimationIndex) gameObject().engine().destroyImmediate(*child);
        ++k;
    }
}

} // namespace game
