#include "VehicleDesigns.h"

#include "DesignFiles.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace game::scenes {

namespace {

state::DesignFields vehicleFields(VehicleDesign& d) {
    engine::VehicleTuning& t = d.tuning;
    state::DesignFields fields;
    fields.number("topSpeed", d.topSpeed)
        .number("mass", t.mass)
        .number("maxEngineForce", t.maxEngineForce)
        .number("maxReverseForce", t.maxReverseForce)
        .number("reverseTopSpeed", t.reverseTopSpeed)
        .number("maxBrakeForce", t.maxBrakeForce)
        .number("rollingResistance", t.rollingResistance)
        .number("airDrag", t.airDrag)
        .number("downforce", t.downforce)
        .number("maxSteerAngle", t.maxSteerAngle)
        .number("steerGrip", t.steerGrip)
        .number("steerRate", t.steerRate)
        .number("wheelRadius", t.wheelRadius)
        .number("suspensionRestLength", t.suspensionRestLength)
        .number("suspensionTravel", t.suspensionTravel)
        .number("suspensionStiffness", t.suspensionStiffness)
        .number("dampingCompression", t.dampingCompression)
        .number("dampingRelaxation", t.dampingRelaxation)
        .number("maxSuspensionForce", t.maxSuspensionForce)
        .number("frictionSlip", t.frictionSlip)
        .number("rollInfluence", t.rollInfluence)
        // The four suspension mounts, mirrored: half the track, half the wheelbase, the height.
        .custom("wheelMounts", "three numbers (half track, half wheelbase, height)",
                [&t](std::string_view text) {
                    auto v = state::DesignDocument::parseNumbers(text, 3);
                    if (!v) return false;
                    const float halfTrack = (*v)[0], halfBase = (*v)[1], height = (*v)[2];
                    t.wheelPositions = {{{-halfTrack, height, halfBase},
                                         {halfTrack, height, halfBase},
                                         {-halfTrack, height, -halfBase},
                                         {halfTrack, height, -halfBase}}};
                    return true;
                })
        .vector("centerOfMass", t.centerOfMass)
        .number("airPitchAcceleration", t.airPitchAcceleration)
        .number("airRollAcceleration", t.airRollAcceleration)
        .number("maxAirSpin", t.maxAirSpin)
        .number("airSpinDamping", t.airSpinDamping)
        .vector("bodySize", d.bodySize)
        .vector("cabinSize", d.cabinSize)
        .number("cabinOffset", d.cabinOffset)
        .colour("paint", d.paint)
        .custom("silhouette", "Plain, Spoiler, RollCage, RoofRack, Stacks or Chrome",
                [&d](std::string_view value) {
                    static constexpr std::pair<std::string_view, Silhouette> kNames[] = {
                        {"Plain", Silhouette::Plain},       {"Spoiler", Silhouette::Spoiler},
                        {"RollCage", Silhouette::RollCage}, {"RoofRack", Silhouette::RoofRack},
                        {"Stacks", Silhouette::Stacks},     {"Chrome", Silhouette::Chrome}};
                    for (const auto& [name, silhouette] : kNames) {
                        if (value != name) continue;
                        d.silhouette = silhouette;
                        return true;
                    }
                    return false;
                })
        .integer("engineFiringHz", d.engine.voice.firingHz)
        .number("engineBrightness", d.engine.voice.brightness)
        .number("engineRoughness", d.engine.voice.roughness)
        .number("engineIdlePitch", d.engine.idlePitch)
        .number("engineTopPitch", d.engine.topPitch);
    return fields;
}

} // namespace

VehicleDesignsRead readVehicleDesigns(const std::string& fileName, const std::string& text) {
    state::DesignDocument document(fileName, text, "VehicleDesigns");
    VehicleDesignsRead out;
    if (document.isParsed()) {
        std::vector<VehicleDesign> read;
        for (pugi::xml_node record : document.children({"Vehicle"})) {
            VehicleDesign d;
            if (pugi::xml_attribute base = record.attribute("base")) {
                auto found = std::find_if(read.begin(), read.end(),
                                          [&base](const VehicleDesign& v) { return v.name == base.value(); });
                if (found != read.end())
                    d = *found;
                else
                    document.fail(record, std::string("no vehicle before this one is named '") + base.value() + "'");
            }
            d.name = document.requiredAttribute(record, "name").value_or("");
            document.read(record, vehicleFields(d));
            read.push_back(std::move(d));
        }
        keepRecords(document, read, out.records, "vehicles", "the garage has");
    }
    out.errors = document.errors();
    return out;
}

const std::array<VehicleDesign, kVehicleCount>& vehicleDesigns() {
    return engine::Engine::current()
        .cached([] { return loadDesignFile("Vehicles", readVehicleDesigns).records; });
}

} // namespace game::scenes
