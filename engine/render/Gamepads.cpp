/*
 * Turns SDL controller events into key presses and axis overrides on Input. Buttons map straight
 * to keys, while stick and trigger motion is stored first and then combined into two axes. The
 * stored values are shared by all pads, so the latest event wins whichever pad sent it. Events are
 * ignored until open has succeeded.
 */
#include "Gamepads.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

constexpr float kDeadZone = 0.2f;
constexpr Uint32 kRumbleMs = 400;

std::optional<KeyCode> keyForButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::RightArrow;
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::Return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        return KeyCode::Escape;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::Space;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyCode::Tab;
    default:
        return std::nullopt;
    }
}

float axisValue(Sint16 raw) {
    // Sint16 reaches -32768, which would give slightly less than -1 without the clamp. The dead
    // zone cuts without rescaling: raw 6553 reads as 0, raw 6554 as about 0.2.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < kDeadZone ? 0.0f : v;
}

} // namespace

void Gamepads::open() {
    if (m_isOpen) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::logWarning("Gamepads are not available: ", SDL_GetError());
        return;
    }
    m_isOpen = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        add(i);
}

void Gamepads::close() {
    if (!m_isOpen) return;
    // Pads are closed while the subsystem is still running. The m_isOpen guard makes a second
    // call, such as the destructor's, do nothing.
    for (auto* c : m_controllers)
        SDL_GameControllerClose(c);
    m_controllers.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_isOpen = false;
}

void Gamepads::add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // SDL hands back the same pointer for a device that is already open, so a pad met both in
    // open's loop and in an added event is listed once.
    if (std::find(m_controllers.begin(), m_controllers.end(), pad) != m_controllers.end()) return;
    m_controllers.push_back(pad);
    Debug::log("Gamepad connected: ", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
}

void Gamepads::handle(const SDL_Event& e, Input& input) {
    if (!m_isOpen) return;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        add(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        // On removal `which` is an instance id, whereas on arrival it is a device index; the two
        // are not interchangeable.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
        if (!pad) break;
        std::erase(m_controllers, pad);
        SDL_GameControllerClose(pad);
        Debug::log("Gamepad disconnected");
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto key = keyForButton(e.cbutton.button))
            (e.type == SDL_CONTROLLERBUTTONDOWN) ? input.pressKey(*key) : input.releaseKey(*key);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const float v = axisValue(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            m_stickX = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's stick Y grows downwards; negating it makes pushing up positive.
            m_stickY = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            m_leftTrigger = std::max(0.0f, v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            m_rightTrigger = std::max(0.0f, v);
            break;
        default:
            return;
        }
        updateAxes(input);
        break;
    }
    default:
        break;
    }
}

void Gamepads::updateAxes(Input& input) {
    // A stick at rest hands the axes back to the keyboard.
    input.setAxisOverride("Horizontal", m_stickX != 0.0f ? std::optional<float>(m_stickX) : std::nullopt);
    // Stick and triggers add up: 0.5 on the stick plus a full right trigger is 1.5, clamped to 1.
    // Inputs that cancel to exactly 0 also release the override.
    const float vertical = std::clamp(m_stickY + m_rightTrigger - m_leftTrigger, -1.0f, 1.0f);
    input.setAxisOverride("Vertical", vertical != 0.0f ? std::optional<float>(vertical) : std::nullopt);
}

bool Gamepads::rumble() {
    bool any = false;
    // SDL returns 0 on success, and one pad that accepts is enough for true.
    for (auto* pad : m_controllers)
        if (SDL_GameControllerRumble(pad, 0xFFFF, 0xFFFF, kRumbleMs) == 0) any = true;
    return any;
}

} // namespace engine
