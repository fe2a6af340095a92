#pragma once
// Gamepads: SDL game controllers as the game's input. The left stick and the triggers drive the
// "Horizontal" and "Vertical" axes; the d-pad reads as the arrow keys, A as Return (press the
// focused control), B as Escape (the back key), X as Space, the shoulder buttons as Tab (move
// the UI focus). Rumble is the device's vibration.

#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads() { close(); }
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Starts listening for controllers and opens those already plugged in.
    void open();
    void close();
    void handle(const SDL_Event& event, Input& input);

    bool isConnected() const { return !m_controllers.empty(); }
    /// A short rumble on every connected pad; false when none is connected or none can rumble.
    bool rumble();

private:
    void add(int deviceIndex);
    void updateAxes(Input& input);

    bool m_isOpen = false;
    std::vector<_SDL_GameController*> m_controllers;
    float m_stickX = 0.0f, m_stickY = 0.0f, m_leftTrigger = 0.0f, m_rightTrigger = 0.0f;
};

} // namespace engine
