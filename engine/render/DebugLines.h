#pragma once
// DebugLines: coloured line segments drawn over the 3D view, for physics and gameplay
// debugging. A segment added with no duration shows in the next frame drawn; one with a
// duration stays that many seconds of real time.

#include "Color.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class DebugLines {
public:
    struct Segment {
        glm::vec3 from;
        glm::vec3 to;
        Color color;
        double expiresAt;
        bool wasDrawn = false;
    };

    void add(const glm::vec3& from, const glm::vec3& to, const Color& color, double now, double seconds);
    /// Drops segments that were drawn and have run out.
    void expire(double now);
    const std::vector<Segment>& segments() const { return m_segments; }
    void markDrawn() {
        for (auto& s : m_segments)
            s.wasDrawn = true;
    }
    void clear() { m_segments.clear(); }

private:
    std::vector<Segment> m_segments;
};

/// Adds a segment to the running game's renderer; nothing happens without one.
void drawDebugLine(const glm::vec3& from, const glm::vec3& to, const Color& color, double seconds = 0.0);

} // namespace engine
