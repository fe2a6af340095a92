#pragma once
// The numbers every level shares: where the start deck, the descent, the launch ramp's lip and
// the landing area sit. The track runs along +z; x = 0 is its centre line; y = 0 is the ground.
//
//   start deck (flat, high)  ->  descent  ->  approach  ->  launch ramp (per ramp layout)  ->
//   gap over the water  ->  landing ramp  ->  landing strip with the target  ->  finish gate

namespace game::scenes {

namespace track {
inline constexpr float kDeckHeight = 16.0f;
inline constexpr float kDeckStartZ = -330.0f; ///< back end of the deck
inline constexpr float kDeckEndZ = -110.0f;   ///< top of the descent
inline constexpr float kApproachHeight = 2.0f;
inline constexpr float kDescentEndZ = -46.0f; ///< bottom of the descent, start of the approach
inline constexpr float kLaunchStartZ = -16.0f; ///< where every launch ramp begins to rise
inline constexpr float kLipZ = 0.0f;          ///< the launch ramp's lip
inline constexpr float kRoadWidth = 14.0f;
inline constexpr float kWaterLevel = -1.5f;
inline constexpr float kLandingSlopeDegrees = 14.0f;
} // namespace track

} // namespace game::scenes
