#include "FrameStatsOverlay.h"

#include "UiFonts.h"
#include "engine/core/Input.h"

#include <fmt/format.h>
#include <imgui.h>

namespace engine {

namespace {
constexpr double kOverlayRefreshSeconds = 0.5;
constexpr float kOverlayTextSize = 18.0f;
constexpr float kOverlayMargin = 8.0f;
} // namespace

FrameStatsOverlay::FrameStatsOverlay() : m_data(std::make_unique<ImDrawData>()) {}

FrameStatsOverlay::~FrameStatsOverlay() = default;

void FrameStatsOverlay::handleKeys(const Input& input) {
    if (!input.getKeyDown(KeyCode::F3)) return;
    m_isShown = !m_isShown;
    m_textTime = -1.0; // fresh figures at once
}

const ImDrawData* FrameStatsOverlay::build(const FrameStats& stats, float renderScale, glm::vec2 screen, double now) {
    if (!m_isShown) return nullptr;
    if (m_textTime < 0.0 || now - m_textTime >= kOverlayRefreshSeconds || now < m_textTime) {
        m_textTime = now;
        m_text = fmt::format("{}, render scale {:.2f}", FrameStats::describe(stats.recent()), renderScale);
    }
    if (!m_list) m_list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    ImDrawList& list = *m_list;
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(UiFonts::shared().atlas()->TexID);
    ImFont* font = UiFonts::shared().font(kOverlayTextSize, false);
    const ImVec2 size = font->CalcTextSizeA(kOverlayTextSize, screen.x, 0.0f, m_text.c_str());
    list.AddRectFilled({0.0f, 0.0f}, {size.x + 2.0f * kOverlayMargin, size.y + 2.0f * kOverlayMargin}, IM_COL32(0, 0, 0, 170));
    list.AddText(font, kOverlayTextSize, {kOverlayMargin, kOverlayMargin}, IM_COL32(255, 255, 255, 255), m_text.c_str());
    list.PopTextureID();
    list.PopClipRect();

    ImDrawData& data = *m_data;
    data.Clear();
    m_lists[0] = &list;
    data.Valid = true;
    data.CmdLists = m_lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = list.VtxBuffer.Size;
    data.TotalIdxCount = list.IdxBuffer.Size;
    data.DisplayPos = {0.0f, 0.0f};
    data.DisplaySize = {screen.x, screen.y};
    data.FramebufferScale = {1.0f, 1.0f};
    return &data;
}

} // namespace engine
