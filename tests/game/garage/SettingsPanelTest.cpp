// The in-level settings panel and the small HUD labels.

#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/garage/CoinsDiamondsDisplayCount.h"
#include "game/garage/RefreshLevelNoOnStart.h"
#include "game/garage/SettingController.h"
#include "game/garage/Skybox_RampChanger.h"
#include "game/garage/StartGame.h"
#include "game/garage/TogleHandler.h"
#include "game/state/PrefKeys.h"
#include "game/state/TimeHolds.h"
#include "tests/support/TestEngine.h"

namespace {

namespace keys = game::state::keys;

// Exercises the settings panel, the start countdown and the small labels, each in its own little
// scene. Settings are checked right after the call, without a frame in between, whereas the
// countdown and the labels need frames to catch up. Sound and the wallet go through stored keys,
// but the panel's quality reaches only the running engine. The countdown follows scaled game time,
// so the tests steer it with the time scale as well as with frames.
class SettingsPanelTest : public testing_support::EngineTest {};

TEST_F(SettingsPanelTest, SoundAndQualityApplyAtOnceAndTheTwoHigherQualitiesShowTheSnow) {
    game::SettingController* panel = nullptr;
    engine::GameObject *blackOut = nullptr, *snowA = nullptr, *snowB = nullptr, *screen = nullptr;
    loadFixture([&](engine::Scene& s) {
        panel = &s.createObject("Settings").addComponent<game::SettingController>();
        blackOut = &s.createObject("BlackOut");
        screen = &s.createObject("SettingScreen");
        panel->BlackOut = blackOut;
        panel->SettingScreen = screen;
        auto& changer = s.createObject("Env").addComponent<game::Skybox_RampChanger>();
        snowA = &s.createObject("SnowA");
        snowB = &s.createObject("SnowB");
        changer.SnowEffectsVehicle = snowA;
        changer.SnowEffectsTps = snowB;
    });
    frame();
    const bool snowy = snowA->activeSelf();
    EXPECT_EQ(snowy, game::Skybox_RampChanger::Instance->environment() == 1);

    panel->SoundOffBtn();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(keys::SoundOFF.get(), 1);
    panel->SoundOnBtn();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(keys::SoundOFF.get(), 0);

    struct Case {
        int num, level;
        bool snow;
        const char* line;
    };
    for (const Case& c :
         {Case{1, 3, true, "quality setting is Beautiful"}, Case{0, 0, false, "quality setting is Simple"},
          Case{2, 5, true, "quality setting is Fantastic"}}) {
        SCOPED_TRACE(c.num);
        blackOut->setActive(false);
        panel->SetQualitySettings(c.num);
        EXPECT_EQ(engine::app().qualityLevel(), c.level);
        EXPECT_TRUE(blackOut->activeSelf());
        EXPECT_EQ(snowA->activeSelf(), c.snow);
        EXPECT_EQ(snowB->activeSelf(), c.snow);
        EXPECT_TRUE(log().contains(c.line));
    }
    blackOut->setActive(false);
    panel->SetQualitySettings(7);
    EXPECT_EQ(engine::app().qualityLevel(), 5) << "an unknown quality changes nothing";
    EXPECT_FALSE(blackOut->activeSelf());
    EXPECT_FALSE(keys::QualityLevel.isPresent()) << "the panel's quality is not stored";

    engine().time().holdTimeScale(game::state::timeholds::kPauseScreen, 0.01f); // opened from the pause screen
    panel->Close();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(SettingsPanelTest, TheStartCountdownRunsAtHalfGameTimeAndStopsWithIt) {
    game::StartGame* countdown = nullptr;
    engine::GameObject *go = nullptr, *intro = nullptr;
    loadFixture([&](engine::Scene& s) {
        countdown = &s.createObject("Countdown").addComponent<game::StartGame>();
        countdown->startText = &s.createObject("Label").addComponent<engine::Text>();
        go = &s.createObject("Go");
        // Go starts hidden and the intro visible, the reverse of what the end of the countdown
        // must leave behind.
        go->setActive(false);
        intro = &s.createObject("Intro");
        countdown->EnableAfterCountdown = {go};
        countdown->DisableAfterCountdown = {intro};
    });
    // Half of 2.9 s is 1.45, and taken from a start of 3 that leaves 1.55, so the whole count
    // lasts 6 s of game time.
    frames(58, 0.05); // 2.9 s of game time
    EXPECT_EQ(countdown->startText->text, "2") << "1.55 left shows rounded";
    engine().time().setTimeScale(0.0f);
    frames(200, 0.05);
    EXPECT_NEAR(countdown->timeLeft, 1.55f, 0.01f) << "a stopped clock stops the countdown";
    engine().time().setTimeScale(1.0f);
    // Another 3 s brings game time to 5.9 s and leaves about 0.05 on the count, just short of the
    // switch.
    frames(60, 0.05);
    EXPECT_FALSE(go->activeSelf()) << "5.9 s in";
    // Four more frames reach 6.1 s, past the end at 6 s, and the objects swap.
    frames(4, 0.05);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(intro->activeSelf());
}

TEST_F(SettingsPanelTest, LabelsShowTheLevelIndexAndTheWalletWhoeverChangedIt) {
    keys::SelectedLevel.set(4);
    // Only the coins are stored beforehand; the diamonds are left unset and must show as 0.
    keys::TotalCoins.set(10);
    engine::Text *level = nullptr, *coins = nullptr, *diamonds = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::GameObject *onPicture = nullptr, *offPicture = nullptr;
    loadFixture([&](engine::Scene& s) {
        auto& l = s.createObject("Level");
        level = &l.addComponent<engine::Text>();
        l.addComponent<game::RefreshLevelNoOnStart>();
        auto& wallet = s.createObject("Wallet").addComponent<game::CoinsDiamondsDisplayCount>();
        coins = &s.createObject("Coins").addComponent<engine::Text>();
        diamonds = &s.createObject("Diamonds").addComponent<engine::Text>();
        wallet.CoinsCountDisplay = coins;
        wallet.DiamondsCountDisplay = diamonds;
        auto& t = s.createObject("Sound");
        toggle = &t.addComponent<engine::Toggle>();
        // The mirror sits on the same object as the toggle and is given no reference to it. The
        // toggle starts on, so the first frame must show the On picture.
        auto& mirror = t.addComponent<game::TogleHandler>();
        onPicture = &s.createObject("On");
        offPicture = &s.createObject("Off");
        mirror.OnOn = onPicture;
        mirror.OnOff = offPicture;
    });
    frame();
    EXPECT_EQ(level->text, "Level 4") << "the stored index, without adding one";
    EXPECT_EQ(coins->text, "10");
    EXPECT_EQ(diamonds->text, "0");
    EXPECT_TRUE(onPicture->activeSelf());
    EXPECT_FALSE(offPicture->activeSelf());
    // Written straight to the store and not through the wallet component, so the labels have to
    // notice the change by themselves within one frame.
    keys::TotalCoins.set(35);
    keys::TotalDiamonds.set(2);
    toggle->setIsOn(false);
    frame();
    EXPECT_EQ(coins->text, "35");
    EXPECT_EQ(diamonds->text, "2");
    EXPECT_FALSE(onPicture->activeSelf());
    EXPECT_TRUE(offPicture->activeSelf());
}

} // namespace
