#pragma once
// A fresh engine with the UI layer (no window needed) on a 1280 × 720 screen, and a pointer
// that taps, presses, drags and releases the way a player's finger or mouse does.

#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
protected:
    UiTest() {
        engine().application().setScreenSize(1280, 720);
        m_ui = &engine().addModule<engine::UiSystem>();
    }

    engine::UiSystem& ui() { return *m_ui; }

    /// The fixture's first frame, and its first picture's layout: the pointer and the keys act
    /// on what was laid out last, as a player acts on what was shown.
    engine::Scene& loadFixture(const std::function<void(engine::Scene&)>& build) {
        engine::Scene& scene = EngineTest::loadFixture(build);
        m_ui->refreshLayout();
        return scene;
    }
    engine::UiAutomation& automation() { return m_ui->automation(); }

    void moveTo(glm::vec2 p) {
        engine().input().moveMouse(p);
        frame();
    }
    void press(glm::vec2 p) {
        engine().input().moveMouse(p);
        engine().input().pressMouse(0);
        frame();
    }
    void release(glm::vec2 p) {
        engine().input().moveMouse(p);
        engine().input().releaseMouse(0);
        frame();
    }
    void tap(glm::vec2 p) {
        press(p);
        release(p);
    }
    void key(engine::KeyCode k) {
        engine().input().pressKey(k);
        frame();
        engine().input().releaseKey(k);
        frame();
    }

    /// The centre of an object's rectangle on the screen, after the last layout.
    glm::vec2 centerOf(const engine::Component& c) {
        ui().refreshLayout();
        return c.getComponent<engine::RectTransform>()->screenRect().center();
    }

private:
    engine::UiSystem* m_ui = nullptr;
};

/// Counts the clicks of a button.
inline void countClicks(engine::Button& button, int& counter) {
    button.onClick.addListener([&counter] { ++counter; });
}

} // namespace ui_testing
