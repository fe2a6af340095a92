#pragma once
// Animator: named boolean parameters that choose what its object plays. Each motion is a clip
// played when a parameter turns to a value ("LookLeft" true: the look-left clip).

#include "AnimationClip.h"
#include "engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Behaviour {
    SD_COMPONENT(Animator, Behaviour)

public:
    SD_PROPERTY_TABLE_IN_SOURCE;

    SD_PROPERTY(bool, usesUnscaledTime) = false;

    /// Declares a parameter and its starting value.
    void addBool(std::string name, bool initial = false);
    /// Plays `clip` each time `parameter` turns to `value`.
    void addMotion(std::string parameter, bool value, AnimationClipRef clip);

    /// A parameter that was never declared is a warning, and nothing changes.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const { return m_bools.find(name) != m_bools.end(); }
    /// The clip now playing, or nothing.
    const AnimationClip* currentClip() const { return m_current.get(); }

    void update() override;

private:
    struct Motion {
        std::string parameter;
        bool value;
        AnimationClipRef clip;
    };
    std::map<std::string, bool, std::less<>> m_bools;
    std::vector<Motion> m_motions;
    AnimationClipRef m_current;
    float m_time = 0.0f;
};

} // namespace engine
