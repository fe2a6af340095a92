// What the scenes sound like through the real mixer: the music of the menus and of the track,
// the crossfade between them, and the volume parameters each group of sounds follows.
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneCatalogue.h"
#include "engine/ui/UiAutomation.h"
#include "game/state/GameMixer.h"
#include "game/shell/HoverSound.h"
#include "game/shell/MusicDirector.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SceneSoundTest : public testing_support::EngineTest {
protected:
    SceneSoundTest() {
        engine().application().setScreenSize(1280, 720);
        m_ui = &engine().addModule<engine::UiSystem>();
        m_audio = &engine().addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false});
        m_music = &engine().addModule<game::MusicDirector>();
        m_hover = &engine().addModule<game::HoverSound>();
        game::registerScenes(engine().scenes());
    }
    ~SceneSoundTest() override {
        setVolume(game::GameMixer::kMusicVolume, 0.0f);
        setVolume(game::GameMixer::kEffectsVolume, 0.0f);
    }

    /// The loudness (RMS) of the next tenth of a second of the mix.
    float loudness() {
        std::vector<float> out(4800 * 2);
        m_audio->mix(out.data(), 4800);
        double sum = 0.0;
        for (float s : out) sum += static_cast<double>(s) * s;
        return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
    }
    static void setVolume(const char* parameter, float db) { game::GameMixer::mixer()->setFloat(parameter, db); }

    /// Moves the pointer onto a control, or off every control.
    void pointAt(const char* name) {
        m_ui->refreshLayout();
        const engine::GameObject* object = name ? engine::findUiObject(name) : nullptr;
        const engine::UiElement* element = object ? m_ui->layout().find(object) : nullptr;
        engine().input().moveMouse(element ? element->screenRect.center() : glm::vec2(2.0f, 2.0f));
        frame();
    }

    engine::UiSystem* m_ui = nullptr;
    engine::AudioSystem* m_audio = nullptr;
    game::MusicDirector* m_music = nullptr;
    game::HoverSound* m_hover = nullptr;
};

TEST_F(SceneSoundTest, TheMenusHaveTheirThemeOnTheMusicVolumeAndTheTrackCrossfadesToItsOwn) {
    engine().scenes().loadScene("MainMenu");
    frames(120); // past the fade-in
    EXPECT_EQ(m_music->theme(), game::MusicTheme::Menu);
    const float menu = loudness();
    EXPECT_GT(menu, 0.02f) << "music in the menu";

    // The effects slider leaves the music alone; the music one silences it.
    setVolume(game::GameMixer::kEffectsVolume, -80.0f);
    frame();
    EXPECT_NEAR(loudness(), menu, menu * 0.5f);
    setVolume(game::GameMixer::kMusicVolume, -80.0f);
    frame();
    EXPECT_LT(loudness(), 1e-4f);
    setVolume(game::GameMixer::kMusicVolume, -12.0f);
    frame();
    const float quieter = loudness();
    EXPECT_GT(quieter, 0.0f);
    EXPECT_LT(quieter, menu * 0.5f);
    setVolume(game::GameMixer::kMusicVolume, 0.0f);

    // With the effects off, what is heard on the track is the music alone: the menu theme going
    // out as the track's comes in, then the track's.
    engine().scenes().loadScene("Gameplay");
    frames(3);
    EXPECT_EQ(m_music->theme(), game::MusicTheme::Track);
    EXPECT_GT(loudness(), 0.01f) << "no gap in the music as the scene changes";
    frames(120);
    EXPECT_GT(loudness(), 0.02f) << "music on the track";
}

TEST_F(SceneSoundTest, OnTheTrackTheCarsEngineFollowsTheEffectsVolume) {
    engine().scenes().loadScene("Gameplay");
    frames(120);
    // After the scene's start, which sets the saved volumes.
    setVolume(game::GameMixer::kMusicVolume, -80.0f);
    frame();
    const float engineNote = loudness();
    EXPECT_GT(engineNote, 0.01f) << "the car's engine is heard";
    setVolume(game::GameMixer::kEffectsVolume, -80.0f);
    frame();
    EXPECT_LT(loudness(), 1e-4f);
}

TEST_F(SceneSoundTest, ThePointerMovingOntoAControlTicksOnceOnTheEffectsVolume) {
    // A first start opens on the daily reward: its close button is what the pointer can reach.
    constexpr const char* kDialogueClose = "DailyRewardDialogue/Window/CloseButton";
    engine().scenes().loadScene("MainMenu");
    frames(10);
    setVolume(game::GameMixer::kMusicVolume, -80.0f);
    pointAt(nullptr);
    loudness();
    const int before = m_hover->ticks();
    EXPECT_LT(loudness(), 1e-4f) << "nothing under the pointer, no music";

    pointAt(kDialogueClose);
    EXPECT_EQ(m_hover->ticks(), before + 1);
    EXPECT_GT(loudness(), 1e-3f) << "the tick";
    pointAt(kDialogueClose);
    EXPECT_EQ(m_hover->ticks(), before + 1) << "resting on it ticks no more";
    EXPECT_LT(loudness(), 1e-4f);

    setVolume(game::GameMixer::kEffectsVolume, -80.0f);
    pointAt(nullptr);
    pointAt(kDialogueClose);
    EXPECT_LT(loudness(), 1e-4f) << "silent with the effects off";
}

} // namespace
