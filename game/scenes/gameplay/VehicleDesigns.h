#pragma once
// The drivable vehicles, read from resources/designs/Vehicles.xml. Each has its own feel: the hatch is the easy one, the muscle car is
// fast and heavy and slides, the buggy is light, soft and turns in the air quickly; the racer
// grips, the hypercar pulls hardest, the sedan is soft, the jeep and the truck are tall and
// heavy, the classic is small and nimble in the air.

#include "engine/audio/SoundSynth.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Color.h"

#include <array>
#include <string>
#include <vector>

namespace game::scenes {

/// How a car's engine sounds: its note, and the pitch the note is played at from idle to full revs.
struct EngineSound {
    engine::sounds::EngineVoice voice;
    float idlePitch = 0.8f;
    float topPitch = 2.4f;
};

/// What sets a car's outline apart beyond its proportions.
enum class Silhouette { Plain, Spoiler, RollCage, RoofRack, Stacks, Chrome };

struct VehicleDesign {
    std::string name;
    engine::VehicleTuning tuning;
    float topSpeed = 140.0f; ///< km/h
    glm::vec3 bodySize{1.8f, 0.7f, 4.1f};
    glm::vec3 cabinSize{1.5f, 0.55f, 2.0f};
    float cabinOffset = -0.2f; ///< along the car, from the body's middle
    engine::Color paint{0.85f, 0.1f, 0.1f, 1.0f};
    Silhouette silhouette = Silhouette::Plain;
    EngineSound engine;
};

inline constexpr int kVehicleCount = 9;

/// The running engine's vehicles, read on first use; a vehicle its file does not give (or gives
/// wrongly) keeps the defaults above, and each problem is an error line.
const std::array<VehicleDesign, kVehicleCount>& vehicleDesigns();

/// What a vehicle file gives: the vehicles in garage order, and its problems ("FILE:LINE: ...").
struct VehicleDesignsRead {
    std::array<VehicleDesign, kVehicleCount> records{};
    std::vector<std::string> errors;
};
VehicleDesignsRead readVehicleDesigns(const std::string& fileName, const std::string& text);

} // namespace game::scenes
