#pragma once
// UiAutomation: tests and headless runs use the UI the way a player would. A control is found
// by object name or path ("PauseScreen/Resume"); it must be active, shown and usable, and a tap
// at its centre must land on it (not on something drawn over it). Every action says why it
// could not be done. Reading what a text shows and what is visible works the same way.
//
// The same actions are timeline commands:
//   FRAME click NAME            FRAME slider NAME VALUE     FRAME dropdown NAME INDEX
//   FRAME toggle NAME on|off    FRAME guiclick LABEL        FRAME uidump
// (names may contain blanks; a failed action is a warning in the log). uidump prints what is on
// the screen to the standard output, headed by the frame, as well as to the log; the timeline's
// "waitfor TEXT" also finds TEXT among the visible texts.

#include "Rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Selectable;
class UiSystem;

struct UiActionResult {
    bool isDone = false;
    /// Why not, when not done.
    std::string message;
    explicit operator bool() const { return isDone; }
};

struct VisibleElement {
    std::string path;
    std::string kind;
    /// What it shows: a text's string, a slider's value, a drop-down's option.
    std::string text;
    Rect screenRect;
    bool isUsable = false;
    /// A modal screen drawn over it owns the input, or a tap at its centre lands on something
    /// drawn over it (a full-screen ad, a panel): the player sees it but cannot reach it.
    bool isCovered = false;
};

class UiAutomation {
public:
    explicit UiAutomation(UiSystem& ui) : m_ui(ui) {}

    /// A tap on the control: a button clicks, a toggle flips, a drop-down opens or closes.
    UiActionResult click(std::string_view nameOrPath);
    /// Drags the slider to a value (clamped and rounded as the slider does it).
    UiActionResult setSlider(std::string_view nameOrPath, float value);
    /// Opens the drop-down and picks an option.
    UiActionResult selectDropdown(std::string_view nameOrPath, int index);
    /// Clicks the toggle if it is not already in that state.
    UiActionResult setToggle(std::string_view nameOrPath, bool isOn);
    /// Clicks an immediate-mode GUI button in the next pass.
    UiActionResult clickGuiButton(std::string_view label);

    /// What the text on the object (or the first under it) shows; nothing when there is none.
    std::optional<std::string> textOf(std::string_view nameOrPath) const;
    /// Active, on a canvas, not fully faded out, and at least partly on the screen.
    bool isVisible(std::string_view nameOrPath) const;
    /// Every visible text and control, in drawing order.
    std::vector<VisibleElement> visibleElements() const;
    /// What uidump writes: a line with the frame, then a line per visible element.
    std::vector<std::string> dumpLines() const;
    /// Whether the player could not reach the object as last laid out (what the player saw): a
    /// modal screen drawn over it owns the input, or a tap at its centre lands on something above.
    bool isCovered(const GameObject& object) const;
    /// Whether a visible text or control shows text containing `text`.
    bool showsText(std::string_view text) const;

    /// Registers the timeline commands with the engine.
    void registerTimelineCommands(Engine& engine);

private:
    template <class T> UiActionResult reach(std::string_view nameOrPath, T*& out);

    UiSystem& m_ui;
};

/// "Canvas/Panel/Ok" for the object Ok.
std::string objectPath(const GameObject& object);
/// The first active object with this name, or whose path ends with this path ("Panel/Ok").
GameObject* findUiObject(std::string_view nameOrPath);

} // namespace engine
