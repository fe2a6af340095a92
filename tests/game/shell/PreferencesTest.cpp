// Audio and display preferences: the volumes through the mixer, the quality level stored and
// applied (also at the start of a run), the click sound, and the one object that lives all run.
#include "game/shell/BackgroundMusicVolume.h"
#include "game/shell/ButtonClickSound.h"
#include "game/shell/EffectsVolume.h"
#include "game/state/GameMixer.h"
#include "game/shell/PersistentSingleton.h"
#include "game/shell/QualitySettingsDropDown.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

namespace keys = game::state::keys;

namespace {

class PreferencesTest : public testing_support::EngineTest {
protected:
    float mixerValue(const char* parameter) {
        float v = 99.0f;
        EXPECT_TRUE(game::GameMixer::mixer()->getFloat(parameter, v));
        return v;
    }
};

TEST_F(PreferencesTest, VolumesGoFromTheStoreToTheMixerAndBack) {
    engine::Slider* music = nullptr;
    game::EffectsVolume* effects = nullptr;
    game::BackgroundMusicVolume* musicVolume = nullptr;
    game::GameMixer::mixer()->setFloat("MusicVolume", -7.0f);
    game::GameMixer::mixer()->setFloat("EffectsVolume", -7.0f);
    loadFixture([&](engine::Scene& s) {
        auto& o = s.createObject("Settings");
        music = &o.addComponent<engine::Slider>();
        music->setRange(-40.0f, 0.0f);
        music->setValueWithoutNotify(-30.0f);
        musicVolume = &o.addComponent<game::BackgroundMusicVolume>();
        musicVolume->Slide = music;
        musicVolume->Mixer = game::GameMixer::mixer();
        // No slider: the stored value still reaches the mixer.
        effects = &s.createObject("Effects").addComponent<game::EffectsVolume>();
        effects->Mixer = game::GameMixer::mixer();
    });
    frame(); // the objects start
    // A fresh install plays both at 0 dB, and the slider shows it.
    EXPECT_FLOAT_EQ(mixerValue("MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(mixerValue("EffectsVolume"), 0.0f);
    EXPECT_FLOAT_EQ(music->value(), 0.0f);

    music->setValueWithoutNotify(-12.5f);
    musicVolume->SetValue();
    EXPECT_FLOAT_EQ(keys::BackgroundMusicVolume.get(), -12.5f);
    EXPECT_FLOAT_EQ(mixerValue("MusicVolume"), -12.5f);
    effects->ResetToDefault();
    EXPECT_FLOAT_EQ(keys::EffectsVolume.get(), 0.0f) << "not stored without a slider";
    EXPECT_FALSE(keys::EffectsVolume.isPresent());

    musicVolume->ResetToDefault();
    EXPECT_FLOAT_EQ(music->value(), 0.0f);
    EXPECT_FLOAT_EQ(keys::BackgroundMusicVolume.get(), 0.0f);
}

TEST_F(PreferencesTest, TheQualityDropDownStoresAndAppliesTheLevelAndResetsToOne) {
    game::QualitySettingsDropDown* quality = nullptr;
    auto build = [&](engine::Scene& s) {
        auto& o = s.createObject("Quality");
        auto& d = o.addComponent<engine::Dropdown>();
        d.options = engine::app().qualityLevelNames();
        quality = &o.addComponent<game::QualitySettingsDropDown>();
    };
    // Before the player has chosen, it shows the level the game runs at, which stays.
    const int running = engine().application().qualityLevel();
    loadFixture(build);
    frame(); // the objects start
    EXPECT_EQ(quality->Quality->value(), running);
    EXPECT_EQ(engine().application().qualityLevel(), running);

    quality->Quality->setValue(5);
    quality->SetValue();
    EXPECT_EQ(keys::QualityLevel.get(), 5);
    EXPECT_EQ(engine().application().qualityLevel(), 5);
    quality->ResetToDefault();
    EXPECT_EQ(quality->Quality->value(), 1);
    EXPECT_EQ(keys::QualityLevel.get(), 1);
    EXPECT_EQ(engine().application().qualityLevel(), 1);

    // A saved 0 is a choice like any other, and the next run starts with it.
    keys::QualityLevel.set(0);
    restart();
    EXPECT_EQ(engine().application().qualityLevel(), running) << "the engine's own start knows no preference";
    game::QualitySettingsDropDown::applySavedLevel();
    EXPECT_EQ(engine().application().qualityLevel(), 0);
    loadFixture(build);
    frame(); // the objects start
    EXPECT_EQ(quality->Quality->value(), 0);
}

TEST_F(PreferencesTest, OnASoftwareRasteriserAFreshInstallStartsLowAndAChosenLevelStaysChosen) {
    // A fresh install: the low start is the running level, shown by the drop-down, and not saved.
    game::QualitySettingsDropDown::applySavedLevel();
    game::QualitySettingsDropDown::applySoftwareRasteriserLevel();
    EXPECT_EQ(engine().application().qualityLevel(), game::QualitySettingsDropDown::kSoftwareRasteriserLevel);
    EXPECT_FALSE(keys::QualityLevel.isPresent());
    game::QualitySettingsDropDown* quality = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& o = s.createObject("Quality");
        o.addComponent<engine::Dropdown>().options = engine::app().qualityLevelNames();
        quality = &o.addComponent<game::QualitySettingsDropDown>();
    });
    frame();
    EXPECT_EQ(quality->Quality->value(), game::QualitySettingsDropDown::kSoftwareRasteriserLevel);

    // The player's Ultra, on the same machine: it stays Ultra, however slow the frames are.
    keys::QualityLevel.set(5);
    restart();
    game::QualitySettingsDropDown::applySavedLevel();
    game::QualitySettingsDropDown::applySoftwareRasteriserLevel();
    EXPECT_EQ(engine().application().qualityLevel(), 5);
    // A budget no frame can keep: the view goes down to half the screen, then the features go.
    auto& renderer = engine().addModule<engine::Renderer>(engine::RendererOptions{
        .width = 160, .height = 90, .isHeadless = true, .isAdaptive = true, .frameBudgetSeconds = 1e-9});
    loadFixture([](engine::Scene& s) {
        s.createObject("Camera").addComponent<engine::Camera>();
        auto& sun = s.createObject("Sun");
        sun.addComponent<engine::Light>();
        sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
        auto& box = s.createObject("Box");
        box.transform().setPosition({0, 0, 5});
        box.addComponent<engine::MeshRenderer>(engine::primitiveMesh(engine::PrimitiveType::Box),
                                               engine::Material::create(engine::Material::Shader::Lit, engine::colors::white));
    });
    frames(static_cast<int>(engine::AdaptiveQuality::kWindowFrames) * 12);
    ASSERT_TRUE(renderer.isRenderingOn());
    EXPECT_FLOAT_EQ(renderer.renderScale(), engine::AdaptiveQuality::kMinimumScale);
    EXPECT_EQ(renderer.adaptiveQuality().featuresDropped(), 3);
    EXPECT_FALSE(renderer.stats().hadShadows);
    EXPECT_EQ(renderer.stats().antiAliasing, 0);
    EXPECT_EQ(engine().application().qualityLevel(), 5);
    EXPECT_EQ(keys::QualityLevel.get(), 5);
}

TEST_F(PreferencesTest, TheClickPlaysOnEveryPressAndEveryValueChange) {
    engine::Slider* slider = nullptr;
    engine::Button* button = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& o = s.createObject("Volume");
        slider = &o.addComponent<engine::Slider>();
        o.addComponent<game::ButtonClickSound>().Mixer = game::GameMixer::effects();
        auto& b = s.createObject("Ok");
        button = &b.addComponent<engine::Button>();
        b.addComponent<game::ButtonClickSound>();
    });
    frame(); // the objects start
    auto* sliderSound = slider->gameObject().getComponent<engine::AudioSource>();
    ASSERT_NE(sliderSound, nullptr);
    EXPECT_FALSE(sliderSound->isPlaying()) << "not on creation";
    EXPECT_EQ(sliderSound->outputAudioMixerGroup, game::GameMixer::effects());
    for (float v : {0.1f, 0.2f, 0.3f}) slider->setValue(v); // a drag
    EXPECT_EQ(sliderSound->playCount(), 3u);
    button->onClick.invoke();
    EXPECT_EQ(button->gameObject().getComponent<engine::AudioSource>()->playCount(), 1u);
}

TEST_F(PreferencesTest, OnePersistentSingletonLivesThroughTheRun) {
    engine().scenes().registerScene("Next", [](engine::Scene&) {});
    loadFixture([](engine::Scene& s) {
        s.createObject("First").addComponent<game::PersistentSingleton>();
        s.createObject("Second").addComponent<game::PersistentSingleton>();
    });
    frame(); // the objects start
    frame();
    EXPECT_NE(engine::GameObject::find("First"), nullptr);
    EXPECT_EQ(engine::GameObject::find("Second"), nullptr) << "the newcomer removes its own object";
    EXPECT_EQ(log().count("This Will Get Called One Time Only, No Matter What Happens"), 1);

    engine().scenes().loadScene("Next");
    frames(2);
    auto& instance = game::PersistentSingleton::Instance();
    EXPECT_EQ(instance.gameObject().name(), "First") << "it survived the scene change";

    // A new run has none until asked; asking makes one.
    restart();
    loadFixture([](engine::Scene&) {});
    frame(); // the objects start
    EXPECT_FALSE(game::PersistentSingleton::instance.get());
    auto& made = game::PersistentSingleton::Instance();
    EXPECT_EQ(made.gameObject().name(), "PersistentSingleton");
    EXPECT_EQ(&game::PersistentSingleton::Instance(), &made);
}

} // namespace
