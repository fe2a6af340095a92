#pragma once
// Window: the game's SDL2 window and its OpenGL 3.3 core context. Headless, the same context is
// made with SDL's offscreen video driver (EGL on Mesa's software rasteriser): no X server needed.

#include "Gamepads.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Keysym;

namespace engine {

class Application;
class Input;

struct WindowOptions {
    std::string title = "Stunt Drive";
    int width = 1280;
    int height = 720;
    bool isHeadless = false;
    bool isResizable = true;
    /// Opened covering the screen.
    bool isFullscreen = false;
};

class Window {
public:
    /// Opens the window with its context current; nothing, and the reason in `whyNot`, when
    /// no window or no OpenGL 3.3 context can be had here.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& whyNot);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isHeadless() const { return m_isHeadless; }
    /// The graphics driver draws on the processor (Mesa's llvmpipe or softpipe, SwiftShader).
    bool isSoftwareRasteriser() const { return m_isSoftwareRasteriser; }
    /// Size of the default framebuffer in pixels.
    glm::ivec2 drawableSize() const;
    /// 0: no vertical sync; n: wait for n vertical blanks per frame.
    void setSwapInterval(int interval);
    void swap();

    /// Hands the window's keyboard, mouse and gamepad events to `input` and its size to `app`.
    /// Returns false once the player has closed the window.
    bool pumpEvents(Input& input, Application& app);

    /// Size of the window in screen points (what is kept between runs).
    glm::ivec2 windowSize() const;

    /// Hides the pointer and keeps it in the window; movement is still reported.
    void setMouseLocked(bool locked);

    Gamepads& gamepads() { return m_gamepads; }
    SDL_Window* sdlWindow() const { return m_window; }

private:
    Window() = default;
    static bool isFullscreenToggle(const SDL_Keysym& key);
    void applyFullscreen(bool fullscreen);
    static void releaseHeldKeys(Input& input);

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_isHeadless = false;
    bool m_isSoftwareRasteriser = false;
    int m_swapInterval = -1;
    bool m_isMouseLocked = false;
    // While the pointer is locked, motion moves this made-up position.
    glm::vec2 m_lockedMouse{0.0f};
    Gamepads m_gamepads;
};

} // namespace engine
