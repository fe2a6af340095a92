#include "Animator.h"

#include "engine/core/Engine.h"

namespace engine {

SD_PROPERTY_TABLE(Animator)

void Animator::addBool(std::string name, bool initial) {
    m_bools.insert_or_assign(std::move(name), initial);
}

void Animator::addMotion(std::string parameter, bool value, AnimationClipRef clip) {
    m_motions.push_back({std::move(parameter), value, std::move(clip)});
}

void Animator::setBool(std::string_view name, bool value) {
    auto it = m_bools.find(name);
    if (it == m_bools.end()) {
        Debug::logWarning("Animator on '", gameObject().name(), "' has no parameter '", name, "'");
        return;
    }
    // Setting the value a parameter already has does not restart its clip.
    if (it->second == value) return;
    it->second = value;
    // When several motions match, each writes its first pose and the last one added stays current.
    // When none matches, the clip already playing goes on.
    for (const Motion& m : m_motions)
        if (m.parameter == name && m.value == value && m.clip) {
            m_current = m.clip;
            m_time = 0.0f;
            m_current->sample(gameObject(), 0.0f);
        }
}

bool Animator::getBool(std::string_view name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::update() {
    if (!m_current) return;
    const Time& time = engine::time();
    m_time += static_cast<float>(usesUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    m_current->sample(gameObject(), m_current->wrappedTime(m_time));
    // The end pose has been sampled by now, so the object keeps it after the clip is dropped.
    if (m_current->wrapMode == AnimationClip::WrapMode::Once && m_time >= m_current->length())
        m_current.reset();
}

} // namespace engine
