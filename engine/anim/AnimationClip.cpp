/*
 * Stores keyed tracks and turns a play time into poses. A player first passes its running time
 * through wrappedTime(), then gives the result to sample(), which evaluates each track and writes
 * the value to its target. The clip keeps no play position, so several players can share one.
 */
#include "AnimationClip.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::create(std::string name, WrapMode wrapMode) {
    return std::make_shared<AnimationClip>(std::move(name), wrapMode);
}

AnimationClip& AnimationClip::animate(std::string path, Property property,
                                      std::vector<std::pair<float, glm::vec3>> keys) {
    Track track{std::move(path), property, {}, {}};
    for (const auto& [time, value] : keys)
        track.keys.push_back({time, glm::vec4(value, 0.0f)});
    tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::animateCustom(std::string path, std::vector<Key> keys,
                                            std::function<void(GameObject&, const glm::vec4&)> apply) {
    tracks.push_back({std::move(path), Property::Custom, std::move(keys), std::move(apply)});
    return *this;
}

// Takes the latest end among the tracks, reading only each track's last key, hence the need for
// time order. A clip without keys has length 0.
float AnimationClip::length() const {
    float last = 0.0f;
    for (const Track& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    return last;
}

// For a length of 2, a play time of 5 gives 1 when looping and 2 when played once; in PingPong a
// play time of 3 gives 4 - 3 = 1, on the way back. A loop at exactly 2 is already at 0 again.
// Negative times count as 0.
float AnimationClip::wrappedTime(float playTime) const {
    const float len = length();
    if (len <= 0.0f) return 0.0f;
    switch (wrapMode) {
    case WrapMode::Loop:
        return std::fmod(std::max(playTime, 0.0f), len);
    case WrapMode::PingPong: {
        const float phase = std::fmod(std::max(playTime, 0.0f), 2.0f * len);
        return phase <= len ? phase : 2.0f * len - phase;
    }
    case WrapMode::Once:
        break;
    }
    return std::clamp(playTime, 0.0f, len);
}

glm::vec4 AnimationClip::evaluate(const std::vector<Key>& keys, float time) {
    if (keys.empty()) return glm::vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two returns above guarantee a key on both sides,
    // so `next - 1` is valid. Where two keys share a time, the value jumps to the later one.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    float t = span > 0.0f ? (time - prev->time) / span : 1.0f;
    // Eased in and out, as a door or a panel moves.
    t = t * t * (3.0f - 2.0f * t);
    // With keys at 0 and 1, a time of 0.25 gives a weight of 0.0625 * 2.5 = 0.156. Components
    // blend separately, so an Euler angle from 350 to 10 turns back through 180.
    return prev->value + (next->value - prev->value) * t;
}

void AnimationClip::sample(GameObject& root, float time) const {
    for (const Track& track : tracks) {
        GameObject* target = track.path.empty() ? &root : root.findChild(track.path);
        // A track whose object is not found is skipped, and the other tracks still apply.
        if (!target || track.keys.empty()) continue;
        const glm::vec4 v = evaluate(track.keys, time);
        switch (track.property) {
        case Property::LocalPosition:
            target->transform().setLocalPosition(glm::vec3(v));
            break;
        case Property::LocalEulerAngles:
            target->transform().setLocalEulerAngles(glm::vec3(v));
            break;
        case Property::LocalScale:
            target->transform().setLocalScale(glm::vec3(v));
            break;
        case Property::Custom:
            if (track.apply) track.apply(*target, v);
            break;
        }
    }
}

} // namespace engine
