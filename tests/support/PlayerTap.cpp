#include "PlayerTap.h"

#include "engine/ui/UiAutomation.h"

#include <string>

namespace testing_support {

::testing::AssertionResult playerTap(engine::Engine& engine, engine::UiSystem& ui, std::string_view name) {
    ui.refreshLayout();
    const engine::GameObject* object = engine::findUiObject(name);
    const engine::UiElement* element = object ? ui.layout().find(object) : nullptr;
    if (!element) return ::testing::AssertionFailure() << "'" << std::string(name) << "' is not on the screen";
    engine.input().moveMouse(element->screenRect.center());
    engine.step(1.0 / 60.0);
    engine.input().pressMouse(0);
    engine.step(1.0 / 60.0);
    engine.input().releaseMouse(0);
    engine.step(1.0 / 60.0);
    return ::testing::AssertionSuccess();
}

} // namespace testing_support
