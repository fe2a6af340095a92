#include "RandomObjectEnabler.h"

#include "ShowcasePass.h"

#include "engine/ui/Fader.h"

namespace game {

SD_PROPERTY_TABLE(RandomObjectEnabler)

void RandomObjectEnabler::bindMethods(engine::MethodTable& t) {
    t.bind("ChangeObject", &RandomObjectEnabler::ChangeObject);
    t.bind("FadeObjectIn", &RandomObjectEnabler::FadeObjectIn);
}

void RandomObjectEnabler::start() {
    Checked.assign(Objects.size(), false);
    for (auto& object : Objects)
        if (object) object->setActive(false);
    if (!(DontAnimateIfSingleObject && Objects.size() == 1)) invokeRepeating("ChangeObject", DelayPerObject, DelayPerObject);
    Fade = gameObject().getComponent<engine::Fader>();
    LastObjectIndex = -1;
    FadeObjectIn();
}

void RandomObjectEnabler::ChangeObject() {
    if (Fade) Fade->fadeOut();
    invoke("FadeObjectIn", 1.5);
}

void RandomObjectEnabler::FadeObjectIn() {
    if (Fade) Fade->fadeIn();
    const auto count = static_cast<std::int32_t>(Objects.size());
    // The old object stays active during the fade-out and is switched off only here. On the first
    // call the index is -1, so there is nothing to switch off.
    if (LastObjectIndex >= 0 && LastObjectIndex < count && Objects[static_cast<std::size_t>(LastObjectIndex)])
        Objects[static_cast<std::size_t>(LastObjectIndex)]->setActive(false);
    const int i = GetRandomIndex();
    if (i < 0) return;
    // An empty slot still takes its turn: nothing appears, but it is marked as shown.
    if (auto& object = Objects[static_cast<std::size_t>(i)]) object->setActive(true);
    LastObjectIndex = i;
    // With three objects and `FreeBit` false, drawing 2 gives {false, false, true}. Once all three
    // are true, the next draw flips `FreeBit` and they count as free again.
    showcase::markShown(Checked, FreeBit, i);
}

bool RandomObjectEnabler::AllDone() const { return showcase::allDone(Checked, FreeBit); }

int RandomObjectEnabler::GetRandomIndex() { return showcase::randomIndex(Checked, FreeBit, LastObjectIndex); }

} // namespace game
