#pragma once
// AnimationClip: keyed values over time, each track driving one property of an object (the
// clip's own object, or one below it by path): local position, Euler angles, scale, or anything
// else through a function of the object and the value. Values between keys are eased.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class AnimationClip {
public:
    enum class WrapMode { Once, Loop, PingPong };
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale, Custom };

    struct Key {
        float time;
        glm::vec4 value;
    };
    struct Track {
        /// Below the animated object ("Door/Hinge"); empty for the object itself.
        std::string path;
        Property property = Property::LocalPosition;
        std::vector<Key> keys;
        /// For Property::Custom.
        std::function<void(GameObject&, const glm::vec4&)> apply;
    };

    explicit AnimationClip(std::string clipName = {}, WrapMode wrap = WrapMode::Once)
        : name(std::move(clipName)), wrapMode(wrap) {}
    static std::shared_ptr<AnimationClip> create(std::string name, WrapMode wrapMode = WrapMode::Once);

    /// Keys must be given in time order.
    AnimationClip& animate(std::string path, Property property,
                           std::vector<std::pair<float, glm::vec3>> keys);
    AnimationClip& animateCustom(std::string path, std::vector<Key> keys,
                                 std::function<void(GameObject&, const glm::vec4&)> apply);

    /// The time of the last key.
    float length() const;
    /// The clip's time for a play time, after wrapping.
    float wrappedTime(float playTime) const;
    /// Puts every track's value at `time` on the objects below `root`.
    void sample(GameObject& root, float time) const;
    static glm::vec4 evaluate(const std::vector<Key>& keys, float time);

    std::string name;
    WrapMode wrapMode;
    std::vector<Track> tracks;
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

} // namespace engine
