#pragma once
// FrameStatsOverlay: the frame figures over the window, switched on and off with F3. It is
// drawn over the window after the frame's pictures are taken (Renderer::showOverlay), so it is
// never in a screenshot or in a photo the game keeps.

#include "engine/core/FrameStats.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct ImDrawList;
struct ImDrawData;

namespace engine {

class Input;

class FrameStatsOverlay {
public:
    FrameStatsOverlay();
    ~FrameStatsOverlay();
    FrameStatsOverlay(const FrameStatsOverlay&) = delete;
    FrameStatsOverlay& operator=(const FrameStatsOverlay&) = delete;

    /// F3 switches the figures on or off.
    void handleKeys(const Input& input);
    bool isShown() const { return m_isShown; }
    /// The figures as shown; they change twice a second, so they can be read.
    const std::string& text() const { return m_text; }

    /// This frame's draw data over a screen of `screen` units, inside the UI's Dear ImGui frame;
    /// nothing when the figures are off.
    const ImDrawData* build(const FrameStats& stats, float renderScale, glm::vec2 screen, double now);

private:
    std::unique_ptr<ImDrawList> m_list;
    std::unique_ptr<ImDrawData> m_data;
    ImDrawList* m_lists[1] = {};
    std::string m_text;
    double m_textTime = -1.0;
    bool m_isShown = false;
};

} // namespace engine
