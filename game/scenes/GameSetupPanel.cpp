#include "GameSetupPanel.h"

#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/garage/BlackOutCover.h"
#include "game/garage/MySelectionScreenManager.h"
#include "game/garage/SettingController.h"
#include "gameplay/RampLayouts.h"
#include "game/scenes/PanelColors.h"

#include <string>

namespace game::scenes {

namespace {

using engine::Anchor;
namespace ui = engine::ui;

constexpr engine::Color kPanel{0.04f, 0.06f, 0.11f, 1.0f};

// Returns the panel still active, so hiding it is up to the caller. The title is 40 units narrower
// than the panel, which leaves 20 free on each side.
engine::GameObject& titledPanel(engine::GameObject& canvas, const std::string& name, const std::string& title,
                                glm::vec2 at, glm::vec2 size) {
    auto& panel = ui::panel(canvas, name, {Anchor::Center, at, size}, kPanel).gameObject();
    // While a choice is open, the keyboard and the pointer stay in it.
    panel.addComponent<engine::ModalScreen>();
    ui::text(panel, "Title", title, {Anchor::Top, {0, -26}, {size.x - 40, 56}}, 40).fontStyle =
        engine::Text::FontStyle::Bold;
    return panel;
}

} // namespace

GameSetupPanel buildGameSetupPanel(engine::Scene& scene, engine::GameObject& canvas, glm::vec2 openAt,
                                   glm::vec2 buttonAt) {
    GameSetupPanel out;
    auto& holder = scene.createObject("SelectionScreen");
    auto& manager = holder.addComponent<MySelectionScreenManager>();
    out.manager = &manager;

    auto& open =
        ui::button(canvas, "StuntModesButton", "STUNT MODES", {Anchor::Center, buttonAt, {260, 64}}, kPanelGood, 26);
    out.openButton = &open.gameObject();

    // Mode first, then the ramp; each opens right of the menu's own buttons, clear of them.
    auto& mode = titledPanel(canvas, "ModeSelection", "CHOOSE A MODE", openAt, {620, 300});
    auto& ramps = titledPanel(canvas, "RampSelection", "CHOOSE A RAMP", openAt, {660, 360});
    // The settings open over the ramps, so they cover them whole.
    auto& settings = titledPanel(canvas, "SettingPanel", "SETTINGS", openAt, {660, 360});
    open.onClick.addListener([m = engine::Ref<engine::GameObject>(&mode)] {
        if (m) m->setActive(true);
    });
    const std::pair<const char*, int> modes[] = {{"TIMED", 0}, {"FREE RIDE", 1}};
    for (const auto& [label, value] : modes) {
        ui::button(mode, std::string(value ? "FreeMode" : "TimedMode") + "Button", label,
                   {Anchor::Center, {value ? 130.0f : -130.0f, -10}, {220, 90}}, value ? kPanelNeutral : kPanelGood, 28)
            .onClick.addListener([m = engine::Ref<MySelectionScreenManager>(&manager),
                                  r = engine::Ref<engine::GameObject>(&ramps),
                                  md = engine::Ref<engine::GameObject>(&mode), value = value] {
                if (m) m->modeSelection(value);
                if (md) md->setActive(false);
                if (r) r->setActive(true);
            });
    }
    auto& modeBack = ui::button(mode, "ModeBack", "BACK", {Anchor::Bottom, {0, 24}, {160, 50}}, kPanelNeutral, 22);
    modeBack.onClick.addListener([md = engine::Ref<engine::GameObject>(&mode)] {
        if (md) md->setActive(false);
    });
    mode.getComponent<engine::ModalScreen>()->backButton = &modeBack;

    auto& page1 = ui::rect(ramps, "RampPage1", {Anchor::Stretch, {0, 0}, {0, 0}});
    auto& page2 = ui::rect(ramps, "RampPage2", {Anchor::Stretch, {0, 0}, {0, 0}});
    for (int i = 0; i < kRampCount; ++i) {
        const RampLayout& layout = rampLayouts()[static_cast<std::size_t>(i)];
        ui::button(i < 2 ? page1 : page2, "SetupRamp" + std::to_string(i), layout.name,
                   {Anchor::Center, {i % 2 ? 120.0f : -120.0f, 10}, {210, 90}}, layout.color, 24)
            .onClick.addListener([m = engine::Ref<MySelectionScreenManager>(&manager), i] {
                if (m) m->rampSelection(i);
            });
    }
    ui::button(page1, "SetupRampNext", "MORE >", {Anchor::Bottom, {220, 24}, {150, 50}}, kPanelNeutral, 22)
        .onClick.connect(manager, &MySelectionScreenManager::NextClicked);
    ui::button(page2, "SetupRampPrevious", "< BACK", {Anchor::Bottom, {220, 24}, {150, 50}}, kPanelNeutral, 22)
        .onClick.connect(manager, &MySelectionScreenManager::BackClicked);
    ui::button(ramps, "SetupPlay", "PLAY", {Anchor::Bottom, {0, 24}, {180, 56}}, kPanelGood, 26)
        .onClick.connect(manager, &MySelectionScreenManager::PlayClick);
    auto& rampsClose = ui::button(ramps, "SetupBack", "CLOSE", {Anchor::Bottom, {-220, 24}, {150, 50}}, kPanelNeutral, 22);
    rampsClose.onClick.connect(manager, &MySelectionScreenManager::BackClick);
    ramps.getComponent<engine::ModalScreen>()->backButton = &rampsClose;
    ui::button(ramps, "SetupSettings", "SETTINGS", {Anchor::TopRight, {-12, -12}, {130, 40}}, kPanelNeutral, 18)
        .onClick.connect(manager, &MySelectionScreenManager::SettingsClick);
    page2.setActive(false);
    ramps.setActive(false);

    auto& panelSettings = settings.addComponent<SettingController>();
    panelSettings.SettingScreen = &settings;
    ui::button(settings, "SetupSoundOn", "SOUND ON", {Anchor::Top, {-110, -100}, {200, 52}}, kPanelGood, 22)
        .onClick.connect(panelSettings, &SettingController::SoundOnBtn);
    ui::button(settings, "SetupSoundOff", "SOUND OFF", {Anchor::Top, {110, -100}, {200, 52}}, kPanelNeutral, 22)
        .onClick.connect(panelSettings, &SettingController::SoundOffBtn);
    static const char* kQualities[] = {"SIMPLE", "BEAUTIFUL", "FANTASTIC"};
    for (int q = 0; q < 3; ++q)
        ui::button(settings, std::string("SetupQuality") + std::to_string(q), kQualities[q],
                   {Anchor::Top, {-170.0f + 170.0f * static_cast<float>(q), -166}, {160, 52}}, kPanelNeutral, 20)
            .onClick.addListener([s = engine::Ref<SettingController>(&panelSettings), q] {
                if (s) s->SetQualitySettings(q);
            });
    auto& settingsBack = ui::button(settings, "SetupSettingsBack", "BACK", {Anchor::Bottom, {0, 24}, {160, 50}}, kPanelNeutral, 22);
    settingsBack.onClick.connect(manager, &MySelectionScreenManager::BackFromSettingsClicked);
    settings.getComponent<engine::ModalScreen>()->backButton = &settingsBack;
    settings.setActive(false);

    auto& covers = ui::canvas(scene, "SetupCover", 25);
    auto& blackOut =
        ui::panel(covers, "SetupBlackOut", {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 1}).gameObject();
    blackOut.addComponent<BlackOutCover>();
    // While it is up, no key presses anything under it (a tap already stops at it).
    blackOut.addComponent<engine::ModalScreen>().holdsBackKey = true;
    blackOut.setActive(false);
    panelSettings.BlackOut = &blackOut;

    manager.BlackOut = &blackOut;
    manager.SettingPanel = &settings;
    manager.ModeSelection = &mode;
    manager.RampSelection = &ramps;
    manager.Button_1 = &page1;
    manager.Button_2 = &page2;
    return out;
}

} // namespace game::scenes
