// What the scenes sound like through the real mixer: the music of the menus and of the track,
// the crossfade between them, and the volume parameters each group of sounds follows.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/VehicleController.h"
#include "game/gameplay/GameController.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneCatalogue.h"
#include "engine/ui/UiAutomation.h"
#include "game/state/GameMixer.h"
#include "game/shell/HoverSound.h"
#include "game/shell/MusicDirector.h"
#include "game/state/PrefKeys.h"
#include "tests/game/scenes/SoundedSceneTest.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavFile.h"

#include <glm/gtc/constants.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class SceneSoundTest : public testing_support::SoundedSceneTest {
protected:
    SceneSoundTest() {
        m_music = &engine().addModule<game::MusicDirector>();
        m_hover = &engine().addModule<game::HoverSound>();
    }

    /// Moves the pointer onto a control, or off every control.
    void pointAt(const char* name) {
        m_ui->refreshLayout();
        const engine::GameObject* object = name ? engine::findUiObject(name) : nullptr;
        const engine::UiElement* element = object ? m_ui->layout().find(object) : nullptr;
        engine().input().moveMouse(element ? element->screenRect.center() : glm::vec2(2.0f, 2.0f));
        frame();
    }

    /// Runs a frame and appends its sound (800 samples at 48 kHz) to `recording`.
    void recordFrame(testing_support::Recording& recording) {
        frame();
        std::vector<float> out(800 * 2);
        m_audio->mix(out.data(), 800);
        for (int i = 0; i < 800; ++i) recording.mono.push_back(0.5f * (out[2 * i] + out[2 * i + 1]));
    }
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

TEST_F(SceneSoundTest, TheLakeSplashesInTheFrameTheCarGoesInOnce) {
    engine().scenes().loadScene("GamePlay");
    frames(2);
    click("AirHelpOk");
    click("ObjectiveOk");
    auto* controller = game::GameController::Instance.get().get();
    ASSERT_NE(controller, nullptr);
    engine::GameObject* car = controller->currentVehicleObj.get();
    ASSERT_NE(car, nullptr);
    // The splash alone: no music, and the car's own sounds muted.
    setVolume(game::GameMixer::kMusicVolume, -80.0f);
    for (auto* source : car->getComponentsInChildren<engine::AudioSource>(true)) source->mute = true;
    engine::GameObject* splash = nullptr;
    for (auto* root : engine::Engine::current().activeScene().rootObjects())
        for (auto* source : root->getComponentsInChildren<engine::AudioSource>(true))
            if (source->gameObject().name() == "WaterSplash" && source->gameObject().activeInHierarchy() == false &&
                source->gameObject().transform().parent() && source->gameObject().transform().parent()->gameObject().activeInHierarchy())
                splash = &source->gameObject();
    ASSERT_NE(splash, nullptr) << "the played level's splash, hidden";

    // Off the side of the landing hill at 60 km/h, into the lake.
    car->transform().setPosition({-14.0f, 1.0f, 60.0f});
    car->transform().setRotation(glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    frame();
    car->getComponent<engine::VehicleController>()->setCurrentSpeed(60.0f);
    testing_support::Recording recording{48000, 1, {}};
    int wentIn = -1;
    for (int f = 0; f < 600 && wentIn < 0; ++f) {
        recordFrame(recording);
        if (splash->activeSelf()) wentIn = f;
    }
    ASSERT_GE(wentIn, 5) << "the car went into the lake";
    for (int f = 0; f < 60; ++f) recordFrame(recording);
    constexpr double kDt = 1.0 / 60.0;
    const auto onset = recording.onset((wentIn - 3) * kDt, 4.0, 0.003);
    ASSERT_TRUE(onset);
    EXPECT_GE(*onset / kDt, wentIn - 1.0);
    EXPECT_LE(*onset / kDt, wentIn + 1.0);
    EXPECT_GT(recording.rms(wentIn * kDt, (wentIn + 20) * kDt), 0.05) << "a splash you hear";
    // Once: what follows is the splash dying away, not starting again.
    EXPECT_FALSE(recording.onset((wentIn + 30) * kDt, 4.0, 0.003)) << "no second splash";
}

// Headless with no one listening (no device, no --audio-out), a level plays without one of its
// sounds being made: they are made when first heard, so a start-up nobody hears does not pay.
class UnheardSceneTest : public testing_support::AuditedSceneTest {
protected:
    UnheardSceneTest() {
        engine().application().setScreenSize(1280, 720);
        engine().addModule<engine::UiSystem>();
        watchRules();
        engine().addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false});
        engine().addModule<game::MusicDirector>();
        game::registerScenes(engine().scenes());
    }
};

TEST_F(UnheardSceneTest, ALevelPlayedWithNoOneListeningMakesNoneOfItsSounds) {
    engine().scenes().loadScene("GamePlay");
    frames(2);
    engine::UiSystem& ui = *engine().module<engine::UiSystem>();
    for (const char* button : {"AirHelpOk", "ObjectiveOk"}) {
        ui.refreshLayout();
        ASSERT_TRUE(ui.automation().click(button)) << button;
        frame();
    }
    auto* controller = game::GameController::Instance.get().get();
    ASSERT_TRUE(controller && controller->currentVehicleObj);
    controller->currentVehicleObj->getComponent<engine::VehicleController>()->setThrottle(1.0f);
    frames(240);

    std::vector<engine::AudioSource*> sources;
    for (engine::GameObject* root : engine().activeScene().rootObjects())
        for (engine::AudioSource* source : root->getComponentsInChildren<engine::AudioSource>(true))
            if (source->clip) sources.push_back(source);
    ASSERT_GT(sources.size(), 5u);
    EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [](const auto* s) { return s->isPlaying(); }))
        << "the car's sounds play, heard or not";
    for (const engine::AudioSource* source : sources)
        EXPECT_FALSE(source->clip->isMade()) << source->gameObject().name() << ": " << source->clip->name();
}

} // namespace
