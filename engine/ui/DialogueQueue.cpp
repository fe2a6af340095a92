#include "DialogueQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Turns {
    Ref<DialogueQueue> shown;
    std::vector<Ref<DialogueQueue>> waiting;
};

// Whose turn it is belongs to the running engine: a new engine starts with no dialogue shown.
Turns& turns() { return Engine::current().local<Turns>(); }

} // namespace

void DialogueQueue::onEnable() {
    Turns& t = turns();
    DialogueQueue* shown = t.shown.get();
    if (shown && shown != this && shown->m_isShown && !shown->isDestroyPending() &&
        shown->gameObject().activeInHierarchy()) {
        // Another one is up: wait for it, hidden.
        if (std::none_of(t.waiting.begin(), t.waiting.end(), [&](const auto& w) { return w.get() == this; }))
            t.waiting.emplace_back(this);
        // m_isShown is still false here, so onDisable returns early and the line does not move.
        gameObject().setActive(false);
        return;
    }
    std::erase_if(t.waiting, [&](const auto& w) { return !w || w.get() == this; });
    t.shown = Ref<DialogueQueue>(this);
    m_isShown = true;
}

void DialogueQueue::onDisable() {
    if (!m_isShown) return;
    m_isShown = false;
    Turns& t = turns();
    if (t.shown.get() == this) t.shown = {};
    // The next one in line comes up (one that was destroyed meanwhile is skipped).
    while (!t.waiting.empty()) {
        Ref<DialogueQueue> next = t.waiting.front();
        // Taken out before activation, because onEnable edits the same list.
        t.waiting.erase(t.waiting.begin());
        if (!next || next->isDestroyPending()) continue;
        next->gameObject().setActive(true);
        if (next && next->m_isShown) break;
    }
}

} // namespace engine
