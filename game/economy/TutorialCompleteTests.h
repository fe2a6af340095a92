#pragma once
// The bridge from the driving controls to the tutorial: each control, besides its own effect,
// reports the tutorial step that teaches it.

#include "TutorialManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Component.h"

namespace game {

class TutorialCompleteTests : public engine::Behaviour {
    SD_COMPONENT(TutorialCompleteTests, engine::Behaviour)

public:
    SD_PROPERTY(engine::Ref<TutorialManager>, Manager, required);

    void DriveCarPressed() { report(1); }
    void RacePressed() { report(2); }
    void BrakePressed() { report(3); }
    void ControlCarPressed() { report(4); }
    /// Removes the bridge: the controls report nothing more.
    void AllHelpDone() { engine::destroy(this); }

    static void bindMethods(engine::MethodTable& t) {
        t.bind("DriveCarPressed", &TutorialCompleteTests::DriveCarPressed);
        t.bind("RacePressed", &TutorialCompleteTests::RacePressed);
        t.bind("BrakePressed", &TutorialCompleteTests::BrakePressed);
        t.bind("ControlCarPressed", &TutorialCompleteTests::ControlCarPressed);
        t.bind("AllHelpDone", &TutorialCompleteTests::AllHelpDone);
    }

private:
    void report(int step) {
        if (TutorialManager* manager = Manager.get()) manager->TutorialHelpDidCompleted(step);
    }
};

} // namespace game
