#pragma once
// What every menu scene is made of: the backdrop, the title, the ad controller with the rating
// scheduler, the colours and sizes of the menus' buttons, and a yes/no dialogue template.

#include "game/state/PrefKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"

#include <functional>
#include <string>

namespace game::menu {

inline constexpr engine::Color kBackdrop{0.06f, 0.08f, 0.13f, 1.0f};
inline constexpr engine::Color kBand{0.10f, 0.13f, 0.20f, 1.0f};
inline constexpr engine::Color kOrange{0.98f, 0.55f, 0.10f, 1.0f};
inline constexpr engine::Color kGreen{0.16f, 0.62f, 0.32f, 1.0f};
inline constexpr engine::Color kBlue{0.16f, 0.45f, 0.85f, 1.0f};
inline constexpr engine::Color kGrey{0.35f, 0.38f, 0.45f, 1.0f};
inline constexpr engine::Color kRed{0.78f, 0.22f, 0.20f, 1.0f};
inline constexpr engine::Color kGold{1.00f, 0.84f, 0.15f, 1.0f};

/// A camera that clears the screen, so the UI has a backdrop.
void backdropCamera(engine::Scene& scene);

/// What a menu's canvas stands on: a plain full-screen backdrop, or the scene's own 3D view.
enum class MenuBackdrop { Plain, SceneView };

/// The scene's canvas with its backdrop and a band behind the title.
engine::GameObject& menuCanvas(engine::Scene& scene, const std::string& name, const std::string& heading,
                               MenuBackdrop backdrop = MenuBackdrop::Plain);

/// The ad controller "AdInitializer" (the first menu scene to start runs the ad start-up) and
/// the rating scheduler, which the menus carry.
engine::GameObject& addAdLayer(engine::Scene& scene);

/// The saved music and effects volumes, applied to the mixer when the scene starts (the settings
/// panel's own copies of the volume behaviours only run once it is opened).
engine::GameObject& addSavedVolumes(engine::Scene& scene);

/// The bottom-left place of the cross-promotion icon.
void iconAdPosition(engine::GameObject& canvas);

/// A window over a shade, on a canvas above the menu; returns the window.
engine::GameObject& dialogueWindow(engine::GameObject& root, const std::string& title, const std::string& message,
                                   glm::vec2 size = {640, 320});

/// The return scene an opener stored under `key`; the main menu when none was stored.
std::string storedSceneOrMainMenu(const state::StringKey& key);

/// The canvas above the menus that dialogues are drawn on.
inline constexpr int kDialogueSortingOrder = 150;

} // namespace game::menu
