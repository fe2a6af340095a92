#pragma once
// AudioMixer: output groups (a tree under "Master"), each with a volume in decibels, and the
// parameters it exposes by name to the game, each driving one group's volume. 0 dB is full
// volume; -80 dB and below is silence.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::weak_ptr<AudioMixerGroup> parent)
        : m_name(std::move(name)), m_parent(std::move(parent)) {}

    const std::string& name() const { return m_name; }
    float volumeDb() const { return m_volumeDb; }
    void setVolumeDb(float db);
    /// The linear gain of this group and every group above it.
    float gain() const;

private:
    std::string m_name;
    std::weak_ptr<AudioMixerGroup> m_parent;
    float m_volumeDb = 0.0f;
};

using AudioMixerGroupRef = std::shared_ptr<AudioMixerGroup>;

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");
    static std::shared_ptr<AudioMixer> create(std::string name = "Mixer");

    const std::string& name() const { return m_name; }
    const AudioMixerGroupRef& master() const { return m_master; }
    /// A new group under `parent` (the master when none).
    AudioMixerGroupRef addGroup(std::string name, const AudioMixerGroupRef& parent = nullptr);
    AudioMixerGroupRef findGroup(std::string_view name) const;

    /// Lets the game set `group`'s volume by the parameter's name.
    void exposeVolume(std::string parameter, const AudioMixerGroupRef& group);
    /// False, with a warning, for a name that is not exposed.
    bool setFloat(std::string_view parameter, float value);
    bool getFloat(std::string_view parameter, float& value) const;

    static float decibelsToGain(float db);

private:
    std::string m_name;
    AudioMixerGroupRef m_master;
    std::vector<AudioMixerGroupRef> m_groups;
    std::map<std::string, std::weak_ptr<AudioMixerGroup>, std::less<>> m_exposed;
};

using AudioMixerRef = std::shared_ptr<AudioMixer>;

} // namespace engine
