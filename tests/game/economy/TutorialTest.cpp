// The tutorial scheduler: steps in order after their delays, reports out of turn, the finish.

#include "game/economy/TutorialCompleteTests.h"
#include "game/economy/TutorialManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using game::TutorialCompleteTests;
using game::TutorialManager;

class TutorialTest : public testing_support::EngineTest {
protected:
    static constexpr int kSteps = 5;

    /// Steps 0-4 with delays of 1 s; steps 1-4 teach a control, steps 0 and 2 show something when done.
    void build() {
        loadFixture([this](engine::Scene& scene) {
            auto& ui = scene.createObject("TutorialUI");
            auto& controls = scene.createObject("Controls");
            auto& tutorial = scene.createObject("Tutorial");
            manager = &tutorial.addComponent<TutorialManager>();
            bridge = &tutorial.addComponent<TutorialCompleteTests>();
            bridge->Manager = manager;
            manager->TutorialUIParent = &ui;
            for (int i = 0; i < kSteps; ++i) {
                const std::string n = std::to_string(i);
                game::TutorialHelp step;
                step.HelpGO = &engine::GameObject::create("Help" + n, &ui);
                if (i > 0) step.ControlGO = &engine::GameObject::create("Control" + n, &controls);
                if (i == 0 || i == 2) step.GoOnCompletion = &engine::GameObject::create("Done" + n, &ui);
                step.Delay = 1.0f;
                manager->Tutorial.push_back(step);
            }
        });
    }
    /// Runs `seconds` of game time in frames of 0.1 s.
    void wait(double seconds) { frames(static_cast<int>(seconds * 10.0 + 0.5), 0.1); }

    bool shown(const std::string& name) {
        auto* object = engine::GameObject::find(name);
        return object && object->activeSelf();
    }
    /// Which help overlays and controls are shown, as "H0 C0 ..." for a readable failure.
    std::string visible() {
        std::string s;
        for (int i = 0; i < kSteps; ++i) {
            if (shown("Help" + std::to_string(i))) s += "H" + std::to_string(i) + " ";
            if (shown("Control" + std::to_string(i))) s += "C" + std::to_string(i) + " ";
        }
        return s;
    }

    TutorialManager* manager = nullptr;
    TutorialCompleteTests* bridge = nullptr;
};

TEST_F(TutorialTest, StepsShowInOrderAfterTheirDelayAndWaitForTheirOwnControl) {
    build();
    EXPECT_EQ(visible(), "");
    wait(0.9);
    EXPECT_EQ(visible(), "");
    wait(0.2);
    EXPECT_EQ(visible(), "H0 ");
    // Step 2's control pressed while step 0 is shown does nothing.
    bridge->RacePressed();
    wait(2);
    EXPECT_EQ(visible(), "H0 ");
    manager->TutorialHelpDidCompleted(0);
    EXPECT_TRUE(shown("Done0"));
    EXPECT_EQ(visible(), "");
    wait(1.1);
    // Controls stay shown once taught; later ones wait for their step.
    EXPECT_EQ(visible(), "H1 C1 ");
    bridge->DriveCarPressed();
    wait(1.1);
    EXPECT_EQ(visible(), "C1 H2 C2 ");
    bridge->RacePressed();
    EXPECT_TRUE(shown("Done2"));
    wait(1.1);
    EXPECT_EQ(visible(), "C1 C2 H3 C3 ");
}

TEST_F(TutorialTest, AStepReportedBeforeItShowsIsSkippedAndTheNextComesEarly) {
    build();
    wait(1.1);
    manager->TutorialHelpDidCompleted(0);
    wait(0.3);
    bridge->DriveCarPressed(); // step 1 is scheduled, not yet shown
    wait(0.8);                 // step 1's pending call fires: it shows step 2
    EXPECT_EQ(visible(), "H2 C2 ");
    wait(1);                   // step 2's own call shows it again, nothing more
    EXPECT_EQ(visible(), "H2 C2 ");
}

TEST_F(TutorialTest, TheLastStepFinishesEverythingAndLaterPressesReportNothing) {
    build();
    wait(1.1);
    bridge->ControlCarPressed(); // the last step, while step 0 is shown
    frame();
    EXPECT_EQ(engine::GameObject::find("TutorialUI"), nullptr);
    EXPECT_EQ(visible(), "C1 C2 C3 C4 ");
    EXPECT_EQ(engine::GameObject::find("Tutorial")->getComponent<TutorialManager>(), nullptr);
    bridge->DriveCarPressed();
    bridge->BrakePressed();
    wait(2);
    EXPECT_FALSE(log().contains("", engine::LogLevel::Error));
    // The bridge can take itself away too.
    bridge->AllHelpDone();
    frame();
    EXPECT_EQ(engine::GameObject::find("Tutorial")->getComponent<TutorialCompleteTests>(), nullptr);
}

TEST_F(TutorialTest, EnablingTheTutorialAgainStartsItFromTheFirstStep) {
    build();
    wait(1.1);
    manager->TutorialHelpDidCompleted(0);
    wait(1.1);
    ASSERT_EQ(visible(), "H1 C1 ");
    manager->gameObject().setActive(false);
    manager->gameObject().setActive(true);
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 0);
    EXPECT_EQ(visible(), "");
    wait(1.1);
    EXPECT_EQ(visible(), "H0 ");
}

} // namespace
