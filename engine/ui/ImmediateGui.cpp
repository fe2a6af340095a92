#include "ImmediateGui.h"

#include "TextAnchor.h"
#include "UiPainter.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

namespace {

constexpr float kTextSize = 14.0f;
constexpr Color kButtonColor{0.22f, 0.22f, 0.24f, 0.92f};
constexpr Color kButtonHover{0.32f, 0.32f, 0.35f, 0.95f};
constexpr Color kButtonActive{0.14f, 0.14f, 0.16f, 0.95f};
constexpr Color kBoxColor{0.10f, 0.10f, 0.12f, 0.75f};

// Said once per engine.
struct OutsidePassWarning {
    bool isGiven = false;
};

void warnOutsidePass() {
    bool& isGiven = Engine::current().local<OutsidePassWarning>().isGiven;
    if (!isGiven) Debug::logWarning("GUI drawing is only possible in the onGUI pass");
    isGiven = true;
}

} // namespace

void ImmediateGui::beginFrame(ImDrawList* list, const Input& input, bool isCovered) {
    m_isInPass = true;
    m_list = isCovered ? nullptr : list;
    m_mouse = input.mousePosition();
    m_isDown = input.getMouseButtonDown(0);
    m_isHeld = input.getMouseButton(0);
    m_isUp = input.getMouseButtonUp(0);
    m_buttons.clear();
}

void ImmediateGui::endFrame() {
    m_isInPass = false;
    m_list = nullptr;
    m_lastButtons = std::move(m_buttons);
    m_buttons.clear();
    m_scriptedClicks.clear();
    if (m_isUp || !m_isHeld) m_pressed.reset();
}

bool ImmediateGui::button(const Rect& rect, std::string_view label) {
    if (!m_list) {
        if (!m_isInPass) warnOutsidePass();
        return false;
    }
    m_buttons.push_back({std::string(label), rect});
    const bool isOver = rect.contains(m_mouse);
    if (m_isDown && isOver) m_pressed = DrawnButton{std::string(label), rect};
    const bool isMine = m_pressed && m_pressed->label == label && m_pressed->rect == rect;
    bool clicked = m_isUp && isOver && isMine;
    if (auto it = std::find(m_scriptedClicks.begin(), m_scriptedClicks.end(), label);
        it != m_scriptedClicks.end()) {
        m_scriptedClicks.erase(it);
        clicked = true;
    }
    const Color fill = (isMine && m_isHeld && isOver) ? kButtonActive : isOver ? kButtonHover : kButtonColor;
    m_list->AddRectFilled({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, packColor(fill),
                          3.0f);
    m_list->AddRect({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height},
                    packColor({0.55f, 0.55f, 0.6f, 0.9f}), 3.0f);
    UiPainter::drawText(*m_list, std::string(label), rect, kTextSize, false,
                        static_cast<int>(TextAnchor::MiddleCenter), false, colors::white);
    return clicked;
}

void ImmediateGui::label(const Rect& rect, std::string_view text) {
    if (!m_list) return m_isInPass ? void() : warnOutsidePass();
    UiPainter::drawText(*m_list, std::string(text), rect, kTextSize, false,
                        static_cast<int>(TextAnchor::UpperLeft), true, colors::white);
}

void ImmediateGui::box(const Rect& rect, std::string_view text) {
    if (!m_list) return m_isInPass ? void() : warnOutsidePass();
    m_list->AddRectFilled({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, packColor(kBoxColor),
                          3.0f);
    UiPainter::drawText(*m_list, std::string(text), rect, kTextSize, false,
                        static_cast<int>(TextAnchor::UpperCenter), true, colors::white);
}

bool ImmediateGui::clickButton(std::string_view label) {
    const bool isThere = std::any_of(m_lastButtons.begin(), m_lastButtons.end(),
                                     [&](const DrawnButton& b) { return b.label == label; });
    if (isThere) m_scriptedClicks.emplace_back(label);
    return isThere;
}

} // namespace engine
