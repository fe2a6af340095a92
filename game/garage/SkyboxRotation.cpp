#include "SkyboxRotation.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"

namespace game {

SD_PROPERTY_TABLE(SkyboxRotation)

namespace {
// Looked up on each call, so a sky replaced during play takes over the running angle.
engine::Material* currentSky() {
    auto* settings = engine::RenderSettings::active();
    return settings ? settings->skybox.get() : nullptr;
}
} // namespace

void SkyboxRotation::start() {
    if (auto* sky = currentSky()) StartingRotation = sky->getFloat("_Rotation");
    m_since = engine::time().time();
    m_angleSince = StartingRotation;
    m_speedSince = RotationSpeed;
}

double SkyboxRotation::angle() const {
    return m_angleSince + static_cast<double>(m_speedSince) * (engine::time().time() - m_since);
}

void SkyboxRotation::lateUpdate() {
    if (RotationSpeed != m_speedSince) {
        m_angleSince = angle();
        m_since = engine::time().time();
        m_speedSince = RotationSpeed;
    }
    if (!engine::Engine::current().isPictureDue()) return;
    if (auto* sky = currentSky()) sky->setFloat("_Rotation", static_cast<float>(angle()));
}

} // namespace game
