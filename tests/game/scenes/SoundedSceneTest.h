#pragma once
// Scene tests that listen: the real scenes with the game's rules checked, the UI, and the audio
// system mixing on call (no sound card), with the loudness of what it mixes.

#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/state/GameMixer.h"
#include "tests/game/scenes/AuditedSceneTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace testing_support {

class SoundedSceneTest : public AuditedSceneTest {
protected:
    SoundedSceneTest() {
        engine().application().setScreenSize(1280, 720);
        m_ui = &engine().addModule<engine::UiSystem>();
        watchRules();
        m_audio = &engine().addModule<engine::AudioSystem>(engine::AudioOptions{.useDevice = false, .mixesOnCall = true});
        game::registerScenes(engine().scenes());
    }
    ~SoundedSceneTest() override {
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

    /// The automation's click on a control, then a frame.
    void click(const char* name) {
        m_ui->refreshLayout();
        auto done = m_ui->automation().click(name);
        ASSERT_TRUE(done) << name << ": " << done.message;
        frame();
    }

    engine::UiSystem* m_ui = nullptr;
    engine::AudioSystem* m_audio = nullptr;
};

} // namespace testing_support
