#pragma once
// A tap as the player makes it: the real pointer moved over a control and pressed, so the UI's own
// input rules (what is on top, which modal screen owns the input) decide what it reaches, unlike
// the automation's click, which acts on the control it names.

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string_view>

namespace testing_support {

/// Moves the pointer to the centre of the UI object `name` as last laid out, presses and releases
/// the left button, one frame each. Fails when there is no such object on the screen.
::testing::AssertionResult playerTap(engine::Engine& engine, engine::UiSystem& ui, std::string_view name);

} // namespace testing_support
