#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"

#include <functional>

namespace {

using namespace ui_testing;
using engine::Anchor;
namespace ui = engine::ui;

struct ScreenCase {
    int width;
    int height;
    float scale; // pixels per canvas unit for a 1280 × 720 reference
    engine::Canvas::ScaleMode mode = engine::Canvas::ScaleMode::Expand;
};

const char* modeName(engine::Canvas::ScaleMode mode) {
    return mode == engine::Canvas::ScaleMode::Expand ? "Expand" : "Blend";
}

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " " << modeName(c.mode);
}

class CanvasLayoutTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasLayoutTest, RectanglesFollowAnchorsAndTheCanvasScale) {
    const ScreenCase c = GetParam();
    engine().application().setScreenSize(c.width, c.height);
    loadFixture([&c](engine::Scene& scene) {
        auto& canvas = ui::canvas(scene, "Canvas");
        canvas.getComponent<engine::Canvas>()->scaleMode = c.mode;
        ui::panel(canvas, "Corner", {Anchor::TopRight, {-20, -20}, {200, 100}});
        auto& frame = ui::panel(canvas, "Frame", {Anchor::Stretch, {0, 0}, {0, 0}});
        frame.getComponent<engine::RectTransform>()->stretch(10, 10, 10, 10);
        // Half the frame's width, at its bottom-left, scaled by two about its pivot.
        auto& half = ui::panel(frame.gameObject(), "Half", {Anchor::BottomLeft, {0, 0}, {0, 50}});
        auto* rt = half.getComponent<engine::RectTransform>();
        rt->anchorMax = {0.5f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        half.transform().setLocalScale({1.0f, 2.0f, 1.0f});
    });
    ui().refreshLayout();
    const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    auto rectOf = [](const char* name) {
        return engine::GameObject::find(name)->getComponent<engine::RectTransform>()->screenRect();
    };
    const engine::Rect corner = rectOf("Corner");
    EXPECT_NEAR(corner.x, w - 220.0f * s, 0.01f);
    EXPECT_NEAR(corner.y, 20.0f * s, 0.01f);
    EXPECT_NEAR(corner.width, 200.0f * s, 0.01f);
    EXPECT_NEAR(corner.height, 100.0f * s, 0.01f);

    const engine::Rect frame = rectOf("Frame");
    EXPECT_NEAR(frame.x, 10.0f * s, 0.01f);
    EXPECT_NEAR(frame.width, w - 20.0f * s, 0.02f);
    EXPECT_NEAR(frame.height, h - 20.0f * s, 0.02f);

    const engine::Rect half = rectOf("Half");
    EXPECT_NEAR(half.x, frame.x, 0.01f);
    EXPECT_NEAR(half.width, frame.width * 0.5f, 0.02f);
    EXPECT_NEAR(half.height, 100.0f * s, 0.02f) << "50 units, scaled by two";
    EXPECT_NEAR(half.y + half.height, frame.y + frame.height, 0.02f) << "grows up from the frame's bottom";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasLayoutTest,
    ::testing::Values(ScreenCase{1280, 720, 1.0f}, ScreenCase{2560, 1440, 2.0f},
                      // Another shape: the reference rectangle fits whole, along the tighter side.
                      ScreenCase{1920, 720, 1.0f}, ScreenCase{720, 1280, 0.5625f}, ScreenCase{1024, 768, 0.8f},
                      // Matching width and height equally: between the width's 1.5 and the height's 1.
                      ScreenCase{1920, 720, 1.2247449f, engine::Canvas::ScaleMode::ScaleWithScreenSize}),
    [](const auto& test) {
        return std::to_string(test.param.width) + "x" + std::to_string(test.param.height) +
               modeName(test.param.mode);
    });

TEST_F(UiTest, HorizontalLayoutGroupLinesChildrenUp) {
    loadFixture([](engine::Scene& scene) {
        auto& bar = ui::panel(ui::canvas(scene, "Canvas"), "Bar", {Anchor::BottomLeft, {0, 0}, {400, 60}});
        auto& row = bar.gameObject().addComponent<engine::HorizontalLayoutGroup>();
        row.spacing = 10;
        row.padding = {5, 5, 5, 5};
        row.childAlignment = engine::TextAnchor::MiddleLeft;
        for (const char* name : {"A", "B", "C"})
            ui::panel(bar.gameObject(), name, {Anchor::Center, {123, 45}, {100, 30}});
        bar.gameObject().findChild("B")->setActive(false);
    });
    ui().refreshLayout();
    auto rectOf = [](const char* name) {
        return engine::GameObject::find(name)->getComponent<engine::RectTransform>()->screenRect();
    };
    // The bar is at the screen's bottom-left: y from 660 to 720.
    EXPECT_FLOAT_EQ(rectOf("Canvas/Bar/A").x, 5.0f);
    EXPECT_FLOAT_EQ(rectOf("Canvas/Bar/C").x, 115.0f) << "an inactive child leaves no gap";
    EXPECT_FLOAT_EQ(rectOf("Canvas/Bar/C").y, 675.0f) << "centred in the bar's height";

    engine::GameObject::find("Canvas/Bar")->findChild("B")->setActive(true);
    ui().refreshLayout();
    EXPECT_FLOAT_EQ(rectOf("Canvas/Bar/B").x, 115.0f);
    EXPECT_FLOAT_EQ(rectOf("Canvas/Bar/C").x, 225.0f);
}

} // namespace

namespace {

using namespace ui_testing;
using engine::Anchor;
namespace ui = engine::ui;

TEST_F(UiTest, LayoutIsWorkedOutOnlyOnFramesAfterSomethingItDependsOnChanged) {
    engine::Text* label = nullptr;
    engine::Image* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    loadFixture([&](engine::Scene& scene) {
        auto& canvas = ui::canvas(scene, "Canvas");
        panel = &ui::panel(canvas, "Panel", {Anchor::Center, {0, 0}, {300, 200}});
        label = &ui::text(panel->gameObject(), "Label", "Ready", {Anchor::Top, {0, -10}, {280, 40}});
        group = &panel->gameObject().addComponent<engine::CanvasGroup>();
    });
    auto* rt = panel->getComponent<engine::RectTransform>();
    frames(2);
    const auto still = ui().layoutCount();
    frames(5);
    EXPECT_EQ(ui().layoutCount(), still) << "nothing changed";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a size", [&] { rt->sizeDelta = {320, 200}; }},
        {"a scale", [&] { panel->transform().setLocalScale({2.0f, 2.0f, 1.0f}); }},
        {"a canvas group's opacity", [&] { group->alpha = 0.5f; }},
        {"an object switched off", [&] { label->gameObject().setActive(false); }},
        {"an object switched on", [&] { label->gameObject().setActive(true); }},
        {"a component disabled", [&] { panel->setEnabled(false); }},
        {"the screen's size", [&] { engine().application().setScreenSize(1024, 768); }},
    };
    for (const Change& change : changes) {
        const auto before = ui().layoutCount();
        change.make();
        frames(3);
        EXPECT_EQ(ui().layoutCount(), before + 1) << change.what;
    }
    // What was laid out last is what the values say now: the label, inside the scaled panel,
    // keeps its share of the panel's new width.
    const float labelWidth = label->getComponent<engine::RectTransform>()->screenRect().width;
    EXPECT_NEAR(rt->screenRect().width / labelWidth, 320.0f / 280.0f, 1e-4f);

    // A text's words move no rectangle: a new text is painted, not laid out.
    const auto before = ui().layoutCount();
    label->text = "Steady";
    frames(3);
    EXPECT_EQ(ui().layoutCount(), before) << "a new text";
    EXPECT_EQ(automation().textOf("Label").value_or(""), "Steady");
}

// A frame that is drawn and whose click handler changes the UI is laid out once, after the
// handler, so its picture shows the change; the next input acts on that layout.
TEST_F(UiTest, AClickThatChangesTheUiIsLaidOutOnceAndTheNextInputActsOnTheNewLayout) {
    struct DrawsEveryFrame : engine::EngineModule {
        bool drawsThisFrame() const override { return true; }
    };
    engine().addModule<DrawsEveryFrame>();
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    loadFixture([&](engine::Scene& scene) {
        auto& canvas = ui::canvas(scene, "Canvas");
        button = &ui::button(canvas, "Move", "MOVE", {Anchor::Center, {0, 0}, {200, 60}});
        label = &ui::text(canvas, "Label", "Ready", {Anchor::Top, {0, -10}, {280, 40}});
    });
    int clicks = 0;
    button->onClick.addListener([&] {
        ++clicks;
        label->text = "Moved";
        button->getComponent<engine::RectTransform>()->anchoredPosition = {0, -200};
    });
    frames(2);
    const glm::vec2 before = centerOf(*button);
    const auto count = ui().layoutCount();
    press(before);
    const auto pressed = ui().layoutCount();
    label->text = "Pressing"; // a change before the UI events of the click's frame...
    engine().input().moveMouse(before);
    engine().input().releaseMouse(0);
    frame(); // ...and the click's handler moves the button and changes the text again
    ASSERT_EQ(clicks, 1);
    EXPECT_EQ(count, pressed);
    EXPECT_EQ(ui().layoutCount(), count + 1) << "laid out once, after the handler";
    EXPECT_EQ(automation().textOf("Label").value_or(""), "Moved");
    const glm::vec2 after = button->getComponent<engine::RectTransform>()->screenRect().center();
    EXPECT_NEAR(after.y - before.y, 200.0f, 1e-3f);
    frames(3);
    EXPECT_EQ(ui().layoutCount(), count + 1) << "nothing changed since";

    tap(before); // where the button was: nothing there now
    EXPECT_EQ(clicks, 1);
    tap(after);
    EXPECT_EQ(clicks, 2);
}

// Input between two layouts acts on the last one, without what went since: a button destroyed
// or switched off after the frame's layout takes no tap, and is not touched once freed.
TEST_F(UiTest, WhatGoesBetweenTwoLayoutsTakesNoInput) {
    engine::Button* gone = nullptr;
    engine::Button* hidden = nullptr;
    loadFixture([&](engine::Scene& scene) {
        auto& canvas = ui::canvas(scene, "Canvas");
        gone = &ui::button(canvas, "Gone", "GONE", {Anchor::Center, {-200, 0}, {200, 60}});
        hidden = &ui::button(canvas, "Hidden", "HIDDEN", {Anchor::Center, {200, 0}, {200, 60}});
    });
    int clicks = 0;
    for (engine::Button* b : {gone, hidden}) b->onClick.addListener([&] { ++clicks; });
    frames(2);
    const glm::vec2 goneAt = centerOf(*gone), hiddenAt = centerOf(*hidden);
    engine::destroy(&gone->gameObject());
    hidden->gameObject().setActive(false);
    // Between frames, after the last layout: the destroyed button is freed at the end of the
    // press's frame, so the release acts on a layout that was made while it still lived.
    press(goneAt);
    release(goneAt);
    press(hiddenAt);
    release(hiddenAt);
    EXPECT_EQ(clicks, 0);
}

} // namespace
