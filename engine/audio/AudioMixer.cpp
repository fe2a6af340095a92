/*
 * Keeps a tree of volume groups and lets named parameters set their decibels. The mixer owns its
 * groups, while parent links and exposed parameters are weak references that do not keep a group
 * alive.
 */
#include "AudioMixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSilentDb = -80.0f;
constexpr float kLoudestDb = 20.0f;
} // namespace

void AudioMixerGroup::setVolumeDb(float db) {
    // A value that is not finite becomes 0 dB, which is full volume.
    m_volumeDb = std::isfinite(db) ? std::clamp(db, kSilentDb, kLoudestDb) : 0.0f;
}

float AudioMixerGroup::gain() const {
    float g = AudioMixer::decibelsToGain(m_volumeDb);
    for (auto parent = m_parent.lock(); parent; parent = parent->m_parent.lock())
        g *= AudioMixer::decibelsToGain(parent->m_volumeDb);
    return g;
}

AudioMixer::AudioMixer(std::string name)
    : m_name(std::move(name)),
      m_master(std::make_shared<AudioMixerGroup>("Master", std::weak_ptr<AudioMixerGroup>())) {
    m_groups.push_back(m_master);
}

std::shared_ptr<AudioMixer> AudioMixer::create(std::string name) {
    return std::make_shared<AudioMixer>(std::move(name));
}

AudioMixerGroupRef AudioMixer::addGroup(std::string name, const AudioMixerGroupRef& parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? parent : m_master);
    m_groups.push_back(group);
    return group;
}

AudioMixerGroupRef AudioMixer::findGroup(std::string_view name) const {
    // Groups are searched in the order they were added, master first, so the first of two equal
    // names is returned.
    for (const auto& g : m_groups)
        if (g->name() == name) return g;
    return nullptr;
}

void AudioMixer::exposeVolume(std::string parameter, const AudioMixerGroupRef& group) {
    m_exposed.insert_or_assign(std::move(parameter), group);
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
    auto it = m_exposed.find(parameter);
    auto group = it == m_exposed.end() ? nullptr : it->second.lock();
    if (!group) {
        Debug::logWarning("Audio mixer '", m_name, "' has no exposed parameter '", parameter, "'");
        return false;
    }
    group->setVolumeDb(value);
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& value) const {
    auto it = m_exposed.find(parameter);
    auto group = it == m_exposed.end() ? nullptr : it->second.lock();
    // Leaves `value` untouched and, unlike setFloat(), logs nothing.
    if (!group) return false;
    value = group->volumeDb();
    return true;
}

float AudioMixer::decibelsToGain(float db) {
    // 0 dB gives 1 and 20 dB gives 10. The floor gives exactly 0, where the formula would leave
    // 0.0001.
    return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

} // namespace engine
