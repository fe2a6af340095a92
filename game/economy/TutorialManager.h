#pragma once
// The tutorial of the driving controls: its steps one at a time, each shown after its delay and
// waiting until the player uses the control it explains. At the last step the tutorial's
// interface goes, every taught control is shown and the scheduler removes itself. Nothing is
// saved: it runs every time its object is enabled.

#include "TutorialHelp.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace game {

class TutorialManager : public engine::Behaviour {
    SD_COMPONENT(TutorialManager, engine::Behaviour)

public:
    SD_PROPERTY(std::vector<TutorialHelp>, Tutorial); // a step's number is its index
    SD_PROPERTY(std::int32_t, CurrentHelpToShowShownIndex) = 0;
    SD_PROPERTY(engine::Ref<engine::GameObject>, TutorialUIParent, required);

    void onEnable() override;

    void TutorialHelpDidCompleted(int ind);
    void ScheduleHelpWithIndex(int ind);
    void ShowHelp();
    void AllHelpDone();

    SD_PROPERTY_TABLE_IN_SOURCE;
    static void bindMethods(engine::MethodTable& t);

private:
    bool isStep(int ind) const { return ind >= 0 && ind < static_cast<int>(Tutorial.size()); }
    bool m_isDone = false;
};

} // namespace game
