/*
 * Adds up an angle from frame time and writes it to the active sky material; without a sky,
 * nothing is written.
 */
#include "SkyboxRotation.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"

namespace game {

void SkyboxRotation::bindProperties(engine::PropertyTable& t) {
    t.property("RotationSpeed", &SkyboxRotation::RotationSpeed);
    t.property("StartingRotation", &SkyboxRotation::StartingRotation);
}

namespace {
// Looked up on each call, so a sky replaced during play takes over the running angle.
engine::Material* currentSky() {
    auto* settings = engine::RenderSettings::active();
    return settings ? settings->skybox.get() : nullptr;
}
} // namespace

// Continuing from the material's own angle avoids a jump; it replaces any configured value.
void SkyboxRotation::start() {
    if (auto* sky = currentSky()) StartingRotation = sky->getFloat("_Rotation");
}

void SkyboxRotation::update() {
    StartingRotation += RotationSpeed * static_cast<float>(engine::time().deltaTime());
    if (auto* sky = currentSky()) sky->setFloat("_Rotation", StartingRotation);
}

} // namespace game
