#include "UiSystem.h"

#include "CanvasGroup.h"
#include "Dropdown.h"
#include "Graphic.h"
#include "HorizontalLayoutGroup.h"
#include "ModalScreen.h"
#include "RectMask.h"
#include "RectTransform.h"
#include "Selectable.h"
#include "UiFonts.h"
#include "engine/render/Renderer.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

UiSystem::UiSystem(Engine& engine) : m_engine(engine) {
    UiFonts& fonts = UiFonts::shared();
    m_context = ImGui::CreateContext(fonts.atlas());
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = {1.0f, 1.0f};
    m_automation.registerTimelineCommands(m_engine);
}

UiSystem::~UiSystem() {
    if (m_isInFrame) ImGui::EndFrame();
    ImGui::DestroyContext(m_context);
}

glm::vec2 UiSystem::screenSize() const {
    const Application& app = m_engine.application();
    return {static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())};
}

void UiSystem::componentLive(Component& component, bool isLive) {
    if (m_canvases.track(component, isLive)) {
        m_isLayoutDirty = true;
        if (!isLive) m_layout.forget(static_cast<const Canvas*>(&component));
        return;
    }
    const ClassInfo& info = component.classInfo();
    // Input before the next layout works on what was laid out last: what goes leaves it now.
    if (!isLive && info.isA(RectTransform::staticClassInfo())) m_layout.forget(&component.gameObject());
    if (!isLive && (info.isA(Selectable::staticClassInfo()) || info.isA(ModalScreen::staticClassInfo())))
        m_layout.forgetControl(component);
    for (const ClassInfo* ui : {&RectTransform::staticClassInfo(), &Graphic::staticClassInfo(),
                                &Selectable::staticClassInfo(), &CanvasGroup::staticClassInfo(),
                                &HorizontalLayoutGroup::staticClassInfo(), &RectMask::staticClassInfo(),
                                &ModalScreen::staticClassInfo()})
        if (info.isA(*ui)) {
            m_isLayoutDirty = true;
            return;
        }
}

void UiSystem::refreshLayout() {
    Engine& engine = m_engine;
    const glm::vec2 size = screenSize();
    // A text's words do not move any rectangle: a changed text is only painted anew.
    if (!m_isLayoutDirty && m_seenReorder == engine.reorderVersion() && !m_layout.haveInputsChanged(size)) return;
    m_isLayoutDirty = false;
    m_seenReorder = engine.reorderVersion();
    m_layout.rebuild(size, m_canvases.items(engine));
    ++m_layoutCount;
}

bool UiSystem::pressBackOnTopModal() {
    GameObject* top = m_layout.topModal();
    auto* modal = top ? top->getComponent<ModalScreen>() : nullptr;
    if (!modal) return false;
    if (!modal->backButton) return modal->holdsBackKey;
    pressAsTap(*modal->backButton, top->name());
    return true;
}

bool UiSystem::pressAsTap(Button& button, std::string_view of) {
    // Pressed only as a tap could press it: shown, usable, and not under a cover (a dialogue, a
    // black-out while the graphics change); otherwise the key does nothing this time.
    const UiElement* element = m_layout.find(&button.gameObject());
    if (!element || !m_layout.isUsable(button) ||
        m_layout.hitTest(element->screenRect.center()).selectable != &button)
        return false;
    Debug::log("Back key: ", button.gameObject().name(), " of ", of);
    m_input.activate(button);
    return true;
}

void UiSystem::uiEvents() {
    // The pointer and the keys act on the last layout, which is what the player saw: a screen
    // that came since (a scene just loaded, a dialogue just made) takes input once it was shown.
    m_input.update(m_layout, m_engine.input());
    m_frameStatsOverlay.handleKeys(m_engine.input());
}

void UiSystem::beginGui() {
    Engine& engine = m_engine;
    // The one layout of the frame, drawn or not: after the handlers, timed calls, routines and
    // late updates, so the picture shows what they left and the next frame's input acts on it.
    refreshLayout();
    // A frame that is not drawn needs the immediate-mode frame only for onGUI behaviours.
    if (!engine.isPictureFrame() && engine.walkedCount(kHookGui) == 0) return;
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 size = screenSize();
    io.DisplaySize = {size.x, size.y};
    io.DeltaTime = static_cast<float>(std::max(engine.time().unscaledDeltaTime(), 1e-4));
    io.MousePos = {engine.input().mousePosition().x, engine.input().mousePosition().y};
    io.MouseDown[0] = engine.input().getMouseButton(0);
    m_frameTextures.clear();
    // Before NewFrame, so the atlas has its texture id when the frame's draw lists begin.
    if (engine.isPictureFrame()) m_frameTextures.push_back(UiFonts::shared().texture());
    ImGui::NewFrame();
    m_isInFrame = true;

    // Painted only for a picture: on other frames nobody would see it.
    if (engine.isPictureFrame()) {
        UiPainter::State state{m_input.hovered(), m_input.pressed(), m_input.focused(), m_input.openDropdown(),
                               m_input.hoveredOption()};
        m_painter.paint(m_layout, state, *ImGui::GetBackgroundDrawList(), m_frameTextures);
    }
    // Developer panels drawn from onGUI lie under any modal screen, as the canvases under it do.
    m_gui.beginFrame(ImGui::GetForegroundDrawList(), engine.input(), m_layout.topModal() != nullptr);
}

void UiSystem::endGui() {
    if (!m_isInFrame) return;
    ImGui::SetCurrentContext(m_context);
    m_gui.endFrame();
    ImGui::Render();
    m_isInFrame = false;
    Renderer* renderer = m_engine.module<Renderer>();
    if (!renderer) return;
    renderer->renderGui(*ImGui::GetDrawData());
    if (const ImDrawData* overlay = m_frameStatsOverlay.build(m_engine.frameStats(), renderer->renderScale(), screenSize(),
                                                              m_engine.time().unscaledTime()))
        renderer->showOverlay(*overlay);
}

bool UiSystem::isHeld(const Selectable& control) const {
    if (m_input.pressed() == &control) return true;
    const auto& touches = m_engine.input().touches();
    if (touches.empty() || !m_layout.isUsable(control) || !UiLayout::isInside(control.gameObject(), m_layout.topModal()))
        return false;
    return std::any_of(touches.begin(), touches.end(),
                       [&](const Input::Touch& touch) { return m_layout.hitTest(touch.position).selectable == &control; });
}

} // namespace engine
