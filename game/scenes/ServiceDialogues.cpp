#include "ServiceDialogues.h"

#include "engine/core/Engine.h"
#include "engine/ui/DialogueQueue.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/InformationDialogueCheck.h"
#include "game/ads/InformationDialogueHandler.h"
#include "game/ads/PrivacyPolicyCheck.h"
#include "game/ads/PrivacyPolicyHandler.h"
#include "game/ads/UpdateDialogueHandler.h"
#include "game/ads/UpdateDialogueShowTest.h"

namespace game {

namespace {

namespace ui = engine::ui;
using engine::Anchor;

constexpr int kDialogueSortingOrder = 200;
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kWindow{0.10f, 0.13f, 0.20f, 1.0f};
constexpr engine::Color kSecondButton{0.35f, 0.38f, 0.45f, 1.0f};

// The back key presses `button` while the dialogue is on top.
void closesOnBack(engine::GameObject& root, engine::Button& button) {
    root.getComponent<engine::ModalScreen>()->backButton = &button;
}

// Return presses `button` while the dialogue is on top and nothing else has the focus.
void defaultsTo(engine::GameObject& root, engine::Button& button) {
    root.getComponent<engine::ModalScreen>()->defaultButton = &button;
}

// The dialogue's canvas, the shade over the game and the window; returns the window.
engine::GameObject& frame(engine::GameObject& root, const char* title) {
    root.addComponent<engine::Canvas>().sortingOrder = kDialogueSortingOrder;
    root.addComponent<engine::RectTransform>();
    // One dialogue at a time, and only its buttons take the keyboard and the pointer.
    root.addComponent<engine::DialogueQueue>();
    root.addComponent<engine::ModalScreen>();
    // Stretched over the whole canvas and added before the window, so that it dims the game and
    // not the dialogue.
    ui::panel(root, "Shade", {Anchor::Stretch, {0, 0}, {0, 0}}, kShade);
    auto& window = ui::panel(root, "Window", {Anchor::Center, {0, 0}, {760, 440}}, kWindow).gameObject();
    // A null title leaves the heading out, for a dialogue that supplies its own.
    if (title)
        ui::text(window, "Title", title, {Anchor::Top, {0, -40}, {700, 50}}, 34).fontStyle =
            engine::Text::FontStyle::Bold;
    return window;
}

// The text starts `top` units below the window's upper edge. With the 100 used here and a height
// of 220 it ends at 320 of the window's 440, which leaves the lower part for the buttons.
engine::Text& body(engine::GameObject& window, float top) {
    auto& text = ui::text(window, "Text", "", {Anchor::Top, {0, -top}, {680, 220}}, 24,
                          engine::TextAnchor::UpperCenter);
    // The pivot is moved to the middle of the top edge, so that `top` measures to the start of the
    // text and not to its centre.
    text.requireComponent<engine::RectTransform>().pivot = {0.5f, 1.0f};
    return text;
}

// With rightButton this makes a centred pair: -280 to -20 and 20 to 280, a gap of 40. A change of
// width or offset in one needs the same in the other.
engine::Button& leftButton(engine::GameObject& window, const char* name, const char* label) {
    return ui::button(window, name, label, {Anchor::Bottom, {-150, 50}, {260, 64}});
}

engine::Button& rightButton(engine::GameObject& window, const char* name, const char* label) {
    return ui::button(window, name, label, {Anchor::Bottom, {150, 50}, {260, 64}}, kSecondButton);
}

} // namespace

engine::PrefabRef updateDialoguePrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("UpdateDialogue", [](engine::GameObject& root) {
            auto& handler = root.addComponent<UpdateDialogueHandler>();
            auto& window = frame(root, "A new version is out");
            handler.UpdateText = &body(window, 100);
            auto& update = leftButton(window, "UpdateButton", "Update");
            update.onClick.connect(handler, &UpdateDialogueHandler::UpdateButtonPress);
            defaultsTo(root, update);
            auto& notNow = rightButton(window, "NotNowButton", "Not now");
            notNow.onClick.connect(handler, &UpdateDialogueHandler::NotNowButtonPressed);
            closesOnBack(root, notNow);
        });
    });
}

engine::PrefabRef privacyDialoguePrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("PrivacyDialogue", [](engine::GameObject& root) {
            auto& handler = root.addComponent<PrivacyPolicyHandler>();
            auto& window = frame(root, "Privacy");
            handler.Text = &body(window, 100);
            leftButton(window, "PrivacyButton", "Privacy policy")
                .onClick.connect(handler, &PrivacyPolicyHandler::PrivacyButtonPress);
            auto& done = rightButton(window, "DoneButton", "OK");
            done.onClick.connect(handler, &PrivacyPolicyHandler::Done);
            closesOnBack(root, done);
            defaultsTo(root, done);
        });
    });
}

engine::PrefabRef informationDialoguePrefab() {
    return engine::Engine::current().cached([] {
        return engine::makePrefab("InformationDialogue", [](engine::GameObject& root) {
            auto& handler = root.addComponent<InformationDialogueHandler>();
            auto& window = frame(root, nullptr);
            auto& heading = ui::text(window, "Heading", "", {Anchor::Top, {0, -40}, {700, 50}}, 34);
            heading.fontStyle = engine::Text::FontStyle::Bold;
            handler.Heading = &heading;
            handler.Text = &body(window, 100);
            auto& done = ui::button(window, "DoneButton", "OK", {Anchor::Bottom, {0, 50}, {260, 64}});
            done.onClick.connect(handler, &InformationDialogueHandler::DoneInformation);
            closesOnBack(root, done);
            defaultsTo(root, done);
        });
    });
}

// Each watcher is given the template of its own dialogue. The fields differ in name but all take a
// PrefabRef, so the compiler would not notice two templates swapped.
engine::GameObject& addServiceDialogueWatchers(engine::Scene& scene) {
    engine::GameObject& object = scene.createObject("ServiceDialogues");
    object.addComponent<UpdateDialogueShowTest>().UpdateDialogue = updateDialoguePrefab();
    object.addComponent<PrivacyPolicyCheck>().PrivacyDialogue = privacyDialoguePrefab();
    object.addComponent<InformationDialogueCheck>().InformationDialogue = informationDialoguePrefab();
    return object;
}

} // namespace game
