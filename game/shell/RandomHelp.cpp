#include "RandomHelp.h"

#include "ShowcasePass.h"

#include "engine/ui/Fader.h"
#include "engine/ui/Text.h"

namespace game {

SD_PROPERTY_TABLE(RandomHelp)

void RandomHelp::bindMethods(engine::MethodTable& t) {
    t.bind("ChangeText", &RandomHelp::ChangeText);
    t.bind("FadeTextIn", &RandomHelp::FadeTextIn);
}

void RandomHelp::start() {
    // Equal flags suit either value of `FreeBit`: if it is true, the first draw among several
    // texts sees a finished pass and flips it.
    Checked.assign(texts.size(), false);
    if (!(DontAnimateIfSingleObject && texts.size() == 1)) invokeRepeating("ChangeText", DelayPerText, DelayPerText);
    Display = gameObject().getComponent<engine::Text>();
    Fade = gameObject().getComponent<engine::Fader>();
    // No entry has index -1, so the first draw may pick any text.
    HelpIndex = -1;
    showNext();
}

void RandomHelp::ChangeText() {
    if (Fade) Fade->fadeOut();
    invoke("FadeTextIn", 1.0);
}

void RandomHelp::FadeTextIn() {
    if (Fade) Fade->fadeIn();
    showNext();
}

void RandomHelp::showNext() {
    const int i = GetRandomIndex();
    if (i < 0) return;
    HelpIndex = i;
    if (Display) Display->text = texts[static_cast<std::size_t>(i)];
    showcase::markShown(Checked, FreeBit, i);
}

bool RandomHelp::AllDone() const { return showcase::allDone(Checked, FreeBit); }

int RandomHelp::GetRandomIndex() { return showcase::randomIndex(Checked, FreeBit, HelpIndex); }

} // namespace game
