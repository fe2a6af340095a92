#pragma once
// What each graphics quality level (0 fastest to 5 best) costs: the 3D view's resolution, its
// anti-aliasing, the sun's shadow map and how far the camera sees.

namespace engine {

struct QualitySettings {
    /// The 3D view is drawn at this fraction of the screen size and scaled up; the UI is not.
    float resolutionScale = 1.0f;
    /// Multisample anti-aliasing samples; 0 is off.
    int antiAliasing = 0;
    /// Side of the shadow map in texels; 0 is no shadows.
    int shadowMapSize = 0;
    /// Shadows are cast within this many metres of the camera.
    float shadowDistance = 60.0f;
    /// Nothing farther than this is drawn (the camera's far plane, if nearer, wins).
    float drawDistance = 1000.0f;
    /// Soft shadow edges (several shadow-map samples per pixel).
    bool hasSoftShadows = false;

    static QualitySettings forLevel(int level);
};

} // namespace engine
