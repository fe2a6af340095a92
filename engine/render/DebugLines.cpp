#include "DebugLines.h"

#include "Renderer.h"

namespace engine {

void DebugLines::add(const glm::vec3& from, const glm::vec3& to, const Color& color, double now,
                     double seconds) {
    m_segments.push_back({from, to, color, now + (seconds > 0.0 ? seconds : 0.0), false});
}

void DebugLines::expire(double now) {
    // A zero duration expires at once, so wasDrawn is what holds such a segment until a frame has
    // shown it.
    std::erase_if(m_segments, [now](const Segment& s) { return s.wasDrawn && s.expiresAt <= now; });
}

void drawDebugLine(const glm::vec3& from, const glm::vec3& to, const Color& color, double seconds) {
    Engine* engine = Engine::currentOrNull();
    if (Renderer* renderer = engine ? engine->module<Renderer>() : nullptr) renderer->drawLine(from, to, color, seconds);
}

} // namespace engine
