#include "UiFixture.h"
#include "engine/ui/Fader.h"
#include "engine/ui/ModalScreen.h"
#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace ui_testing;
using engine::Anchor;
namespace ui = engine::ui;

TEST_F(UiTest, DraggingASliderReportsEveryChangeOnTheWay) {
    loadFixture([](engine::Scene& scene) {
        // 400 units wide in the middle: from x 440 to 840 on a 1280 × 720 screen.
        ui::slider(ui::canvas(scene, "Canvas"), "Volume", {Anchor::Center, {0, 0}, {400, 40}}, 0.0f, 10.0f,
                   0.0f)
            .setWholeNumbers(true);
    });
    auto* slider = engine::GameObject::find("Volume")->getComponent<engine::Slider>();
    std::vector<float> changes;
    slider->onValueChanged.addListener([&](float v) { changes.push_back(v); });

    // Position maps to value as (x - 440) / 400 * 10. The half must go up: rounding to the nearest
    // even number would give 2 here and break the first expected entry.
    press({540, 360});   // a quarter along: 2.5, rounded
    moveTo({545, 360});  // still 3: no event
    // 300 / 400 * 10 is 7.5, which rounds to 8. The values in between are never reported, because
    // the pointer jumps there in one move.
    moveTo({740, 360});  // three quarters
    moveTo({1000, 300}); // past the end, off the slider: clamped
    release({1000, 300});
    // The left end would give 0, so a drag that outlived the release would show up as a fourth
    // entry and a changed value.
    moveTo({440, 360}); // not dragging any more
    EXPECT_EQ(changes, (std::vector<float>{3.0f, 8.0f, 10.0f}));
    EXPECT_EQ(slider->value(), 10.0f);
}

TEST_F(UiTest, DropdownOpensPicksAnOptionAndClosesOnATapElsewhere) {
    loadFixture([](engine::Scene& scene) {
        ui::dropdown(ui::canvas(scene, "Canvas"), "Quality", {Anchor::Center, {0, 0}, {300, 40}},
                     {"Very Low", "Low", "Medium", "High"}, 1);
    });
    auto* dropdown = engine::GameObject::find("Quality")->getComponent<engine::Dropdown>();
    std::vector<int> changes;
    dropdown->onValueChanged.addListener([&](int v) { changes.push_back(v); });

    tap(centerOf(*dropdown));
    ASSERT_TRUE(dropdown->isExpanded());
    // This is a copy of the rectangles, so the test can still aim at an option's old place after
    // the list has closed.
    const auto options = ui().layout().optionRects(*dropdown);
    ASSERT_EQ(options.size(), 4u);
    // Screen y grows downwards. The control is 40 high, and 39 leaves one pixel of slack for the
    // list's top edge.
    EXPECT_GE(options[0].y, dropdown->getComponent<engine::RectTransform>()->screenRect().y + 39.0f)
        << "opens below";
    tap(options[2].center());
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);

    tap(centerOf(*dropdown));
    // A tap far from both the control and its list closes the list without choosing, so no change
    // is reported.
    tap({20, 20});
    EXPECT_FALSE(dropdown->isExpanded());
    // The value is 2 by now, so if the list still took taps, option 1 would be picked and a second
    // entry would appear in changes.
    tap(options[1].center()); // the list is gone: nothing there
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(UiTest, ToggleFlipsOnATap) {
    loadFixture([](engine::Scene& scene) {
        ui::toggle(ui::canvas(scene, "Canvas"), "Sound", "Sound", {Anchor::Center, {0, 0}, {200, 40}}, true);
    });
    auto* toggle = engine::GameObject::find("Sound")->getComponent<engine::Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.addListener([&](bool on) { changes.push_back(on); });
    tap(centerOf(*toggle));
    tap(centerOf(*toggle));
    // The toggle starts switched on, so the first tap reports false and the second true.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, FaderMovesOpacityEachFrameInRealTime) {
    loadFixture([](engine::Scene& scene) {
        auto& panel = ui::panel(ui::canvas(scene, "Canvas"), "Cover", {Anchor::Stretch, {0, 0}, {0, 0}});
        auto& fader = panel.gameObject().addComponent<engine::Fader>();
        fader.speed = 2.0f;
        fader.group().alpha = 0.0f;
    });
    auto* fader = engine::GameObject::find("Cover")->getComponent<engine::Fader>();
    auto& group = fader->group();
    // Cleared by hand so that the check after fadeIn proves the fader turned it back on, not that
    // it was on from the start.
    group.blocksRaycasts = false;
    // A paused game behind the fade: the fader keeps real time.
    engine().time().setTimeScale(0.01f);
    fader->fadeIn();
    // 15 frames of 0.02 s are 0.3 s, and at a speed of 2 per second that is 0.6. Scaled time would
    // have given only 0.006.
    frames(15, 0.02);
    EXPECT_NEAR(group.alpha, 0.6f, 1e-4f);
    EXPECT_TRUE(group.blocksRaycasts) << "fading in from nothing takes clicks again";
    frames(10, 0.02);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    fader->fadeOut();
    frame(0.25);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    // Half faded, the cover can still be seen, so it goes on taking clicks until the opacity
    // reaches zero.
    EXPECT_TRUE(group.blocksRaycasts);
    // Another 0.5 s at speed 2 would take 1.0 off the remaining 0.5, so this also checks that the
    // opacity stops at 0.
    frames(2, 0.25);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.blocksRaycasts) << "an invisible cover must not swallow taps";
    EXPECT_FALSE(automation().isVisible("Cover"));
}

TEST_F(UiTest, KeyboardMovesTheFocusAndPressesTheFocusedControl) {
    loadFixture([](engine::Scene& scene) {
        auto& canvas = ui::canvas(scene, "Canvas");
        ui::button(canvas, "Left", "L", {Anchor::Center, {-200, 0}, {120, 60}});
        ui::button(canvas, "Right", "R", {Anchor::Center, {200, 0}, {120, 60}});
        ui::slider(canvas, "Speed", {Anchor::Center, {0, -150}, {400, 40}}, 0.0f, 1.0f, 0.5f);
        // Built last, so Tab meets it right after the slider and has to skip it.
        ui::button(canvas, "Off", "X", {Anchor::Center, {0, 150}, {120, 60}}).interactable = false;
    });
    int left = 0, right = 0;
    countClicks(*engine::GameObject::find("Left")->getComponent<engine::Button>(), left);
    countClicks(*engine::GameObject::find("Right")->getComponent<engine::Button>(), right);
    auto* slider = engine::GameObject::find("Speed")->getComponent<engine::Slider>();

    key(engine::KeyCode::Return); // nothing focused yet: focuses the first control, presses nothing
    EXPECT_EQ(ui().pointer().focused(), engine::GameObject::find("Left")->getComponent<engine::Button>());
    EXPECT_EQ(left, 0);
    key(engine::KeyCode::RightArrow);
    key(engine::KeyCode::Return);
    EXPECT_EQ(right, 1);
    key(engine::KeyCode::DownArrow); // the slider is below
    // With a slider focused, the arrow along its axis changes the value instead of moving the
    // focus: one press adds a tenth of the 0 to 1 range, from 0.5 to 0.6.
    key(engine::KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    key(engine::KeyCode::Tab); // wraps past the unusable button to the first
    EXPECT_EQ(ui().pointer().focused(), engine::GameObject::find("Left")->getComponent<engine::Button>());
}

TEST_F(UiTest, AModalScreenKeepsTheFocusAndThePressesInsideItself) {
    // A pause button on the HUD; over it a dialogue on a higher canvas with two buttons, and on
    // the same canvas a second dialogue opened later: the topmost modal owns the input.
    engine::GameObject* dialogueObject = nullptr;
    engine::GameObject* confirmObject = nullptr;
    engine::Button* sureButton = nullptr;
    loadFixture([&](engine::Scene& scene) {
        auto& hud = ui::canvas(scene, "Hud", 0);
        ui::button(hud, "Pause", "II", {Anchor::TopRight, {-40, -40}, {60, 60}});
        auto& screens = ui::canvas(scene, "Screens", 5);
        auto& dialogue = ui::panel(screens, "Dialogue", {Anchor::Center, {0, 0}, {500, 300}}).gameObject();
        dialogue.addComponent<engine::ModalScreen>();
        ui::button(dialogue, "Yes", "YES", {Anchor::Center, {-100, 0}, {120, 60}});
        ui::button(dialogue, "No", "NO", {Anchor::Center, {100, 0}, {120, 60}});
        auto& confirm = ui::panel(screens, "Confirm", {Anchor::Center, {0, -260}, {300, 120}}).gameObject();
        confirm.addComponent<engine::ModalScreen>();
        // The pointer is taken while building, because this dialogue is switched off below and the
        // test should not depend on finding it by name.
        sureButton = &ui::button(confirm, "Sure", "SURE", {Anchor::Center, {0, 0}, {120, 60}});
        confirm.setActive(false);
        dialogueObject = &dialogue;
        confirmObject = &confirm;
    });
    auto button = [](const char* name) { return engine::GameObject::find(name)->getComponent<engine::Button>(); };
    int pause = 0, yes = 0, no = 0, sure = 0;
    countClicks(*button("Pause"), pause);
    countClicks(*button("Yes"), yes);
    countClicks(*button("No"), no);
    countClicks(*sureButton, sure);

    key(engine::KeyCode::Return); // focuses the dialogue's first control, not the II behind it
    EXPECT_EQ(ui().pointer().focused(), button("Yes"));
    // From Yes the three steps go to No, Yes and No. An even number would end where it began and
    // look the same as Tab doing nothing.
    for (int i = 0; i < 3; ++i) key(engine::KeyCode::Tab); // round and round inside the dialogue
    EXPECT_EQ(ui().pointer().focused(), button("No"));
    // The pause button does lie up there, at the top right, so a search that ignored the modal
    // could pick it.
    key(engine::KeyCode::UpArrow); // nothing up there inside the dialogue
    EXPECT_EQ(ui().pointer().focused(), button("No"));
    key(engine::KeyCode::Return);
    EXPECT_EQ(no, 1);
    // The dialogue spans x 390 to 890 and the pause button sits near the right edge, so it is the
    // modal rule and not an overlap that stops this tap.
    tap(centerOf(*button("Pause"))); // the pointer cannot reach past the dialogue either
    EXPECT_EQ(pause, 0);

    // A dialogue opened on top takes the focus over; closing it hands the input back.
    confirmObject->setActive(true);
    // The second dialogue sits lower on the screen and does not cover Yes, so again only the modal
    // rule can hold the tap back.
    tap(centerOf(*button("Yes")));
    EXPECT_EQ(yes, 0);
    // The old focus is outside the new topmost modal, so this press only moves the focus. The next
    // one clicks, which is why sure ends at 1 and not 2.
    key(engine::KeyCode::Return);
    EXPECT_EQ(ui().pointer().focused(), sureButton);
    key(engine::KeyCode::Return);
    EXPECT_EQ(sure, 1);
    confirmObject->setActive(false);
    dialogueObject->setActive(false);
    key(engine::KeyCode::Return); // no modal left: the HUD's own control
    EXPECT_EQ(ui().pointer().focused(), button("Pause"));
    key(engine::KeyCode::Return);
    EXPECT_EQ(pause, 1);
}

} // namespace

namespace {

// Writes a line such as "update 7" for each callback, tagged with the frame number, so that
// entries from different frames can be told apart. The list belongs to the test and must be set
// before the first update, as note() uses the pointer unchecked.
class FrameNotes : public engine::Behaviour {
    SD_COMPONENT(FrameNotes, engine::Behaviour)

public:
    std::vector<std::string>* notes = nullptr;
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void note(const std::string& what) {
        notes->push_back(what + " " + std::to_string(engine::time().frameCount()));
    }
};

} // namespace

TEST_F(UiTest, AControlOrModalScreenThatGoesOrComesWhileItsObjectStaysIsSeenByTheVeryNextKey) {
    // The controls and modal screens are found once per layout: one that goes before the next
    // layout is left out at once, one that comes counts from the layout after it.
    engine::GameObject* panel = nullptr;
    loadFixture([&](engine::Scene& scene) {
        auto& canvas = ui::canvas(scene, "Hud", 0);
        ui::button(canvas, "A", "A", {Anchor::Center, {-200, 0}, {120, 60}});
        ui::button(canvas, "B", "B", {Anchor::Center, {0, 0}, {120, 60}});
        panel = &ui::panel(canvas, "Panel", {Anchor::Center, {200, 0}, {300, 200}}).gameObject();
        ui::button(*panel, "C", "C", {Anchor::Center, {0, 0}, {120, 60}});
    });
    auto button = [](const char* name) { return engine::GameObject::find(name)->getComponent<engine::Button>(); };
    key(engine::KeyCode::Return);
    ASSERT_EQ(ui().pointer().focused(), button("A"));
    engine::destroy(button("B"));
    frame(); // gone at the frame's end; the next frame's keys come before its layout
    key(engine::KeyCode::Tab);
    EXPECT_EQ(ui().pointer().focused(), button("C")) << "B's object stays, without its button";

    panel->addComponent<engine::ModalScreen>();
    frame();
    key(engine::KeyCode::Tab);
    EXPECT_EQ(ui().pointer().focused(), button("C")) << "the new modal panel keeps the focus inside";
    engine::destroy(panel->getComponent<engine::ModalScreen>());
    frame();
    key(engine::KeyCode::Tab);
    EXPECT_EQ(ui().pointer().focused(), button("A")) << "and lets it go with the modal screen";
}

TEST_F(UiTest, AClickRunsItsHandlerAfterUpdateAndBeforeLateUpdateOfTheSameFrame) {
    std::vector<std::string> notes;
    FrameNotes* recorder = nullptr;
    loadFixture([&](engine::Scene& scene) {
        ui::button(ui::canvas(scene, "Canvas"), "Go", "Go", {Anchor::Center, {0, 0}, {200, 60}});
        recorder = &scene.createObject("Recorder").addComponent<FrameNotes>();
        recorder->notes = &notes;
    });
    auto* button = engine::GameObject::find("Go")->getComponent<engine::Button>();
    // Starts at a phase other than the expected one, so the final check cannot pass if the handler
    // did not run.
    engine::FramePhase phaseOfClick = engine::FramePhase::Clocks;
    button->onClick.addListener([&] {
        phaseOfClick = engine().currentPhase();
        recorder->note("click");
    });
    tap(centerOf(*button));
    // Read after the tap, so the checks need the click to have fallen in the last frame that tap()
    // ran.
    const std::string frame = std::to_string(engine().time().frameCount());
    EXPECT_THAT(notes, testing::IsSupersetOf({"update " + frame, "click " + frame, "lateUpdate " + frame}));
    // Gives notes.end() for a missing entry. A missing "lateUpdate" would then still compare as
    // later than the click, so the superset check above is what catches that case.
    const auto at = [&](const std::string& what) { return std::find(notes.begin(), notes.end(), what + " " + frame); };
    ASSERT_NE(at("click"), notes.end());
    EXPECT_LT(at("update"), at("click"));
    EXPECT_LT(at("click"), at("lateUpdate"));
    EXPECT_EQ(phaseOfClick, engine::FramePhase::UiEvents);
}
