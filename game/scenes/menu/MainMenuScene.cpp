#include "MainMenuScene.h"

// Sections: [canvas, showroom and ad layer] [main buttons] [links] [settings panel] [dialogues]
// [selection panel] [daily reward] [back key]

#include "MenuButton.h"
#include "MenuKit.h"

#include "game/scenes/DailyRewardDialogue.h"
#include "game/scenes/GameSetupPanel.h"
#include "game/scenes/ServiceDialogues.h"
#include "game/shell/BackgroundMusicVolume.h"
#include "game/shell/EffectsVolume.h"
#include "game/shell/ExitButtonMainMenuHandler.h"
#include "game/shell/FadeInOut.h"
#include "game/shell/HideUnderModal.h"
#include "game/state/GameMixer.h"
#include "game/shell/MainMenuBackHandler.h"
#include "game/shell/MainMenuButtons.h"
#include "game/shell/MainMenuHandler.h"
#include "game/shell/QualitySettingsDropDown.h"
#include "game/shell/RandomHelp.h"
#include "game/shell/SliderValueText.h"
#include "game/shell/UI_SlideIn.h"

#include "engine/core/Engine.h"
#include "engine/ui/Fader.h"
#include "engine/ui/DialogueQueue.h"
#include "engine/ui/ModalScreen.h"

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;
using namespace game::menu;

// The quiet end of both volume sliders; the loud end is 0 dB, the unchanged level. In amplitude,
// -40 dB is 10^(-40/20), a hundredth of full.
constexpr float kVolumeFloorDb = -40.0f;

engine::PrefabRef exitDialoguePrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("ExitDialogue", [](engine::GameObject& root) {
            auto& handler = root.addComponent<ExitButtonMainMenuHandler>();
            auto& window = dialogueWindow(root, "QUIT?", "Do you really want to leave the game?");
            menuButton(window, "YesButton", "YES", {Anchor::Bottom, {-130, 50}, {200, 60}}, kRed)
                .onClick.connect(handler, &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
            auto& no = menuButton(window, "NoButton", "NO", {Anchor::Bottom, {130, 50}, {200, 60}}, kGreen);
            no.onClick.connect(handler, &ExitButtonMainMenuHandler::ExitGameplayNoPressed);
            root.getComponent<engine::ModalScreen>()->defaultButton = &no;
        });
    });
}

void addMainButtons(MainMenuParts& parts) {
    auto& column = ui::rect(*parts.canvas, "MainButtons", {Anchor::Left, {190, -10}, {300, 420}});
    parts.buttonColumn = &column;
    MainMenuButtons& buttons = *parts.buttons;
    menuButton(column, "StartButton", "START", {Anchor::Top, {0, -45}, {300, 90}}, kGreen, 40)
        .onClick.connect(buttons, &MainMenuButtons::StartButtonPressed);
    // Spaced so that QUIT stays clear of the links row under it.
    menuButton(column, "StoreButton", "STORE", {Anchor::Top, {0, -147}, {300, 64}}, kBlue)
        .onClick.connect(buttons, &MainMenuButtons::StoreButtonPressed);
    menuButton(column, "ProductsButton", "PRODUCTS", {Anchor::Top, {0, -221}, {300, 64}}, kBlue)
        .onClick.connect(buttons, &MainMenuButtons::ProductsPurchaseButtonPressed);
    menuButton(column, "SettingsButton", "SETTINGS", {Anchor::Top, {0, -295}, {300, 64}}, kGrey);
    menuButton(column, "QuitButton", "QUIT", {Anchor::Top, {0, -369}, {300, 64}}, kGrey);

    // A pulsing invitation under the title, and rotating tips at the bottom.
    auto& hint = ui::text(*parts.canvas, "PressStart", "Press START to pick a level", {Anchor::Top, {0, -140}, {800, 36}},
                          26, engine::TextAnchor::MiddleCenter, kGold);
    hint.gameObject().addComponent<engine::CanvasGroup>();
    hint.gameObject().addComponent<FadeInOut>();
    // The tip stands aside while a menu panel is open: the panels reach down across its line.
    auto& tipArea = ui::rect(*parts.canvas, "TipArea", {Anchor::Bottom, {260, 150}, {700, 36}});
    tipArea.addComponent<HideUnderModal>();
    auto& tips = ui::text(tipArea, "Tips", "", {Anchor::Stretch, {0, 0}, {0, 0}}, 22);
    tips.shadow = true; // over the showroom
    tips.gameObject().addComponent<engine::Fader>().speed = 2.0f;
    tips.gameObject().addComponent<RandomHelp>().texts = {
        "Let go of the gas after the lip, or the nose tips down.",
        "Land in the green target, then roll on: every metre pays.",
        "Nitro (Q) on the run-up clears the longer gaps.",
        "Crash into boxes, cones and barriers for extra coins.",
        "Escape opens the exit dialogue; Escape again closes it.",
    };
}

// Each link is a row of the table with its size and the method it calls, so a new link needs one
// line here and no new wiring.
void addLinks(MainMenuParts& parts) {
    struct Link {
        const char* name;
        const char* label;
        float width;
        void (MainMenuButtons::*press)();
    };
    const Link links[] = {{"MoreAppsButton", "MORE APPS", 170, &MainMenuButtons::MoreAppsButtonClick},
                          {"RateUsButton", "RATE US", 170, &MainMenuButtons::RateUsButtonClick},
                          {"PrivacyButton", "PRIVACY", 170, &MainMenuButtons::PrivacyPolicyButtonPress},
                          {"FacebookButton", "f", 70, &MainMenuButtons::FBButtonClick},
                          {"TwitterButton", "t", 70, &MainMenuButtons::TwitterButtonClick},
                          {"GPlusButton", "g+", 70, &MainMenuButtons::GPlusButtonClick}};
    auto& row = ui::rect(*parts.canvas, "Links", {Anchor::Bottom, {80, 50}, {900, 60}});
    // x is the left edge of the next button: half a width is added to reach its centre, then the
    // other half and a gap of 14. The first, 170 wide, is centred at -275 and the second starts at
    // -176. The last one ends at 430, inside the 900-wide row, which reaches 450.
    float x = -360.0f;
    for (const Link& link : links) {
        x += link.width / 2.0f;
        menuButton(row, link.name, link.label, {Anchor::Center, {x, 0}, {link.width, 52}}, kGrey, 22)
            .onClick.connect(*parts.buttons, link.press);
        x += link.width / 2.0f + 14.0f;
    }
}

void addSettingsPanel(MainMenuParts& parts) {
    // Opaque, and right of the main buttons rather than over their edge.
    auto& panel = ui::panel(*parts.canvas, "SettingsPanel", {Anchor::Center, {180, -20}, {640, 420}},
                            {0.10f, 0.13f, 0.20f, 1.0f})
                      .gameObject();
    ui::text(panel, "Heading", "SETTINGS", {Anchor::Top, {0, -40}, {600, 50}}, 34, engine::TextAnchor::MiddleCenter, kOrange);

    auto volumeRow = [&](const char* name, const char* label, float y) -> engine::Slider& {
        ui::text(panel, std::string(name) + "Label", label, {Anchor::Top, {-200, y}, {180, 40}}, 24,
                 engine::TextAnchor::MiddleLeft);
        auto& slider = ui::slider(panel, name, {Anchor::Top, {60, y}, {300, 30}}, kVolumeFloorDb, 0.0f, 0.0f);
        // Whole decibels: the value beside the slider reads "-17 dB", never "-17.3333 dB".
        slider.setWholeNumbers(true);
        clickSound(slider.gameObject());
        auto& value = ui::text(panel, std::string(name) + "Value", "", {Anchor::Top, {270, y}, {120, 40}}, 22);
        auto& shown = value.gameObject().addComponent<SliderValueText>();
        shown.SliderValue = &slider;
        shown.Postfix = " dB";
        slider.onValueChanged.addListener([label = engine::Ref<SliderValueText>(&shown)](float) {
            if (label) label->onEnable();
        });
        return slider;
    };
    auto& music = volumeRow("MusicSlider", "Music", -110);
    auto& musicVolume = panel.addComponent<BackgroundMusicVolume>();
    musicVolume.Slide = &music;
    musicVolume.Mixer = GameMixer::mixer();
    music.onValueChanged.addListener([v = engine::Ref<BackgroundMusicVolume>(&musicVolume)](float) {
        if (v) v->SetValue();
    });
    auto& effects = volumeRow("EffectsSlider", "Effects", -170);
    auto& effectsVolume = panel.addComponent<EffectsVolume>();
    effectsVolume.Slide = &effects;
    effectsVolume.Mixer = GameMixer::mixer();
    effects.onValueChanged.addListener([v = engine::Ref<EffectsVolume>(&effectsVolume)](float) {
        if (v) v->SetValue();
    });

    ui::text(panel, "QualityLabel", "Graphics", {Anchor::Top, {-200, -230}, {180, 40}}, 24, engine::TextAnchor::MiddleLeft);
    auto& quality = ui::dropdown(panel, "QualityDropdown", {Anchor::Top, {60, -230}, {300, 40}},
                                 engine::app().qualityLevelNames(), engine::app().qualityLevel());
    clickSound(quality.gameObject());
    auto& qualityChoice = quality.gameObject().addComponent<QualitySettingsDropDown>();
    quality.onValueChanged.addListener([q = engine::Ref<QualitySettingsDropDown>(&qualityChoice)](int) {
        if (q) q->SetValue();
    });

    auto& reset = menuButton(panel, "ResetButton", "DEFAULTS", {Anchor::Bottom, {-130, 45}, {200, 56}}, kGrey, 22);
    reset.onClick.connect(musicVolume, &BackgroundMusicVolume::ResetToDefault);
    reset.onClick.connect(effectsVolume, &EffectsVolume::ResetToDefault);
    reset.onClick.connect(qualityChoice, &QualitySettingsDropDown::ResetToDefault);
    auto& close = menuButton(panel, "CloseSettingsButton", "CLOSE", {Anchor::Bottom, {130, 45}, {200, 56}}, kGreen, 22);
    close.onClick.addListener([p = engine::Ref<engine::GameObject>(&panel)] {
        if (p) p->setActive(false);
    });
    panel.addComponent<UI_SlideIn>().slideType = SlideType::FromRight;
    auto& settingsModal = panel.addComponent<engine::ModalScreen>();
    settingsModal.backButton = settingsModal.defaultButton = &close;
    panel.setActive(false);

    parts.buttonColumn->findChild("SettingsButton")->getComponent<engine::Button>()->onClick.addListener(
        [p = engine::Ref<engine::GameObject>(&panel)] {
            if (p) p->setActive(!p->activeSelf());
        });
}

void addDialogues(MainMenuParts& parts) {
    // Found by the menu buttons on start only while active, so it is set here.
    // A canvas of its own, drawn over every menu control, and a turn of its own among the dialogues
    // of a start.
    auto& rateUs = parts.scene->createObject("RateUsDialogue");
    auto& window = dialogueWindow(rateUs, "ENJOYING THE RIDE?", "A rating helps a lot. It takes a few seconds.");
    rateUs.addComponent<engine::DialogueQueue>();
    auto& rate = menuButton(window, "RateButton", "RATE", {Anchor::Bottom, {-130, 50}, {200, 60}}, kGreen);
    rateUs.getComponent<engine::ModalScreen>()->defaultButton = &rate;
    rate.onClick.addListener([b = engine::Ref<MainMenuButtons>(parts.buttons)] {
            if (!b) return;
            b->RateUsButtonClick();
            b->CloseRateUs();
        });
    auto& later = menuButton(window, "LaterButton", "LATER", {Anchor::Bottom, {130, 50}, {200, 60}}, kGrey);
    later.onClick.connect(*parts.buttons, &MainMenuButtons::CloseRateUs);
    rateUs.getComponent<engine::ModalScreen>()->backButton = &later;
    parts.buttons->RateusDialogue = &rateUs;

    addServiceDialogueWatchers(*parts.scene);
}

// The back key and the QUIT button share one handler and so the same exit dialogue. Like the
// settings, this needs the button column to be complete.
void addBackKey(MainMenuParts& parts) {
    auto& back = parts.menu->addComponent<MainMenuBackHandler>();
    back.ExitDialogue = exitDialoguePrefab();
    parts.buttonColumn->findChild("QuitButton")->getComponent<engine::Button>()->onClick.connect(
        back, &MainMenuBackHandler::GameExitButtonPressed);
}

} // namespace

namespace menu {

void addSelectionPanel(MainMenuParts& parts) {
    // The pre-game choices (mode, ramp, settings) sit in the space right of the main buttons.
    // Its button stands under the showroom's car, where it covers none of it.
    scenes::buildGameSetupPanel(*parts.scene, *parts.canvas, {220.0f, -40.0f}, {250.0f, -140.0f});
}

void addDailyReward(MainMenuParts& parts) {
    // The daily-reward check runs on the menu's first enabling and opens its dialogue when due;
    // the menu's button opens it at any time.
    addDailyRewards(*parts.scene, parts.canvas);
}

} // namespace menu

void buildMainMenuScene(engine::Scene& scene) {
    MainMenuParts parts;
    parts.scene = &scene;
    parts.canvas = &menuCanvas(scene, "MainMenuCanvas", "STUNT DRIVE", MenuBackdrop::SceneView);
    menu::addShowroom(parts);
    addAdLayer(scene);
    addSavedVolumes(scene);
    parts.menu = &scene.createObject("MainMenu");
    parts.buttons = &parts.menu->addComponent<MainMenuButtons>();
    parts.handler = &parts.menu->addComponent<MainMenuHandler>();

    addMainButtons(parts);
    addLinks(parts);
    addDialogues(parts);
    menu::addDailyReward(parts);
    // The panels come last, so that they are drawn over every button of the menu.
    menu::addSelectionPanel(parts);
    addSettingsPanel(parts);
    addBackKey(parts);
    iconAdPosition(*parts.canvas);
}

} // namespace game
