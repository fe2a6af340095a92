#pragma once
// UiSystem: the engine module of the UI. Add it once (engine.addModule<engine::UiSystem>());
// it needs no window: without a renderer the UI is laid out, takes input and runs its events
// the same way, it is only not drawn.
//
// In the UiEvents phase of each frame (uiEvents, after update and before late update): the
// layout pass works out every rectangle and the player's pointer and keyboard act on the
// controls; their events fire here. In the Gui phase (beginGui) the layout is brought up to date
// with what the rest of the frame changed, the retained UI is drawn into Dear ImGui draw lists,
// and the onGUI pass draws the immediate-mode GUI on top. At the end of the GUI pass (endGui)
// the draw lists go to the renderer.

#include "FrameStatsOverlay.h"
#include "ImmediateGui.h"
#include "UiAutomation.h"
#include "UiInput.h"
#include "UiLayout.h"
#include "UiPainter.h"
#include "Canvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>
#include <vector>

struct ImGuiContext;

namespace engine {

class Button;

class UiSystem : public EngineModule {
public:
    explicit UiSystem(Engine& engine);
    Engine& engine() const { return m_engine; }
    ~UiSystem() override;

    /// The UI of the running engine, or nothing.

    /// Brings the layout up to date now, if anything it depends on changed since it was last
    /// worked out (the automation API reads it between frames).
    void refreshLayout();
    /// How many times the layout has been worked out. It is worked out at most once a frame, in
    /// the GUI phase, and only when something it depends on changed: UI components coming,
    /// going, enabled or disabled, objects activated or moved, a rectangle, scale or canvas
    /// setting, or the screen's size. (The automation API may bring it up to date in between.)
    std::uint64_t layoutCount() const { return m_layoutCount; }
    const UiLayout& layout() const { return m_layout; }
    UiInput& pointer() { return m_input; }
    /// The control is held down: by the pointer, or by any finger on a touch screen where a tap
    /// would land on it (usable, nothing drawn over it, not under a modal screen), so several
    /// on-screen controls can be held at once.
    bool isHeld(const Selectable& control) const;
    ImmediateGui& immediateGui() { return m_gui; }
    UiAutomation& automation() { return m_automation; }
    /// The frame figures F3 shows over the window.
    const FrameStatsOverlay& frameStatsOverlay() const { return m_frameStatsOverlay; }

    /// The back key, for the modal screen on top as the player last saw it: presses its
    /// `backButton` when there is one (and a tap could press it now) and returns true, the back
    /// key being that screen's; false when no modal screen on top takes it.
    bool pressBackOnTopModal();
    /// The back key pressing `button` (of the screen `of`, for the log) as a tap on it would: only
    /// when it is shown, usable and not under a cover. True when it was pressed.
    bool pressAsTap(Button& button, std::string_view of);

    void componentLive(Component& component, bool isLive) override;
    void uiEvents() override;
    void beginGui() override;
    void endGui() override;

private:
    glm::vec2 screenSize() const;

    Engine& m_engine;
    ImGuiContext* m_context = nullptr;
    ComponentRegistry<Canvas> m_canvases;
    bool m_isLayoutDirty = true;
    std::uint64_t m_seenReorder = 0;
    std::uint64_t m_layoutCount = 0;
    UiLayout m_layout;
    UiInput m_input;
    UiPainter m_painter;
    ImmediateGui m_gui;
    UiAutomation m_automation{*this};
    std::vector<TextureRef> m_frameTextures;
    FrameStatsOverlay m_frameStatsOverlay;
    bool m_isInFrame = false;
};

} // namespace engine
