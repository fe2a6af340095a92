#include "TutorialManager.h"

#include "engine/core/Engine.h"

namespace game {

std::string propertyText(const std::vector<TutorialHelp>& steps) {
    std::string out = "[";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TutorialHelp& s = steps[i];
        out += (i ? ", " : "") + engine::propertyObjectText(s.HelpGO.get());
        if (s.ControlGO) out += " (" + engine::propertyObjectText(s.ControlGO.get()) + ")";
        out += " after " + engine::propertyNumberText(s.Delay) + " s";
    }
    return out + "]";
}

SD_PROPERTY_TABLE(TutorialManager)

void TutorialManager::bindMethods(engine::MethodTable& t) {
    t.bind("TutorialHelpDidCompleted", &TutorialManager::TutorialHelpDidCompleted);
    t.bind("ScheduleHelpWithIndex", &TutorialManager::ScheduleHelpWithIndex);
    t.bind("ShowHelp", &TutorialManager::ShowHelp);
    t.bind("AllHelpDone", &TutorialManager::AllHelpDone);
}


void TutorialManager::onEnable() {
    if (m_isDone) return;
    CurrentHelpToShowShownIndex = 0;
    setActiveIfSet(TutorialUIParent, true);
    for (const TutorialHelp& step : Tutorial) {
        setActiveIfSet(step.HelpGO, false);
        setActiveIfSet(step.GoOnCompletion, false);
        setActiveIfSet(step.ControlGO, false);
    }
    cancelInvoke("ShowHelp");
    ScheduleHelpWithIndex(0);
}

void TutorialManager::ScheduleHelpWithIndex(int ind) {
    // Also ends the chain: the index after the last step schedules nothing.
    if (!isStep(ind)) return;
    CurrentHelpToShowShownIndex = ind;
    invoke("ShowHelp", Tutorial[static_cast<std::size_t>(ind)].Delay);
}

void TutorialManager::ShowHelp() {
    // The step current when the call fires: one reported early is never shown.
    if (m_isDone || !isStep(CurrentHelpToShowShownIndex)) return;
    const TutorialHelp& step = Tutorial[static_cast<std::size_t>(CurrentHelpToShowShownIndex)];
    setActiveIfSet(step.HelpGO, true);
    setActiveIfSet(step.ControlGO, true);
}

void TutorialManager::TutorialHelpDidCompleted(int ind) {
    if (m_isDone) return;
    if (ind == static_cast<int>(Tutorial.size()) - 1) AllHelpDone();
    if (ind != CurrentHelpToShowShownIndex || !isStep(ind)) return;
    const TutorialHelp& step = Tutorial[static_cast<std::size_t>(ind)];
    setActiveIfSet(step.HelpGO, false);
    setActiveIfSet(step.GoOnCompletion, true);
    CurrentHelpToShowShownIndex = ind + 1;
    ScheduleHelpWithIndex(ind + 1);
}

void TutorialManager::AllHelpDone() {
    if (m_isDone) return;
    m_isDone = true;
    engine::destroy(TutorialUIParent.get());
    for (const TutorialHelp& step : Tutorial) setActiveIfSet(step.ControlGO, true);
    cancelInvoke();
    engine::destroy(this);
}

} // namespace game
