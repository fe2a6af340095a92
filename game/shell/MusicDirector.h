#pragma once
// MusicDirector: the game's music. Each scene has its theme (the menus one, the track another,
// some none); when the scene changes the old theme fades out as the new one fades in, and the
// music carries on across loading screens. It plays through the music group, so the
// "MusicVolume" parameter sets its loudness, and it is silent while the window is in the
// background like every other sound.

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class AudioSystem;
}

namespace game {

enum class MusicTheme { None, Menu, Track };

class MusicDirector : public engine::EngineModule {
public:
    explicit MusicDirector(engine::Engine& engine);
    ~MusicDirector() override;

    /// The theme of a scene, by its name; the loading screen keeps whatever plays.
    static MusicTheme themeOf(std::string_view sceneName, MusicTheme playing);
    MusicTheme theme() const { return m_theme; }
    /// Seconds a crossfade takes.
    static constexpr double kCrossfade = 1.5;

    void beginFrame() override;

private:
    struct Playing {
        MusicTheme theme = MusicTheme::None;
        std::uint64_t loop = 0;
        double fade = 0.0; // 0..1
    };
    engine::AudioClipRef clipOf(MusicTheme theme);
    void stop(Playing& playing);

    engine::Engine& m_engine;
    MusicTheme m_theme = MusicTheme::None;
    Playing m_current;
    Playing m_leaving;
    engine::AudioClipRef m_menuClip;
    engine::AudioClipRef m_trackClip;
};

} // namespace game
