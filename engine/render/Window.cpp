#include "Window.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include "GlApi.h"

#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Mesa unloads its driver from an exit handler that runs before LeakSanitizer looks at the
// heap; LeakSanitizer then cannot see the driver's globals and takes what they point to for
// leaks. Keeping the driver mapped until the very end lets it scan them.
void keepGraphicsDriverMapped() {
    // The names are collected first and reopened after the walk over the loaded libraries, so
    // dlopen does not run inside the callback.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos || name.find("libgallium") != std::string::npos)
                static_cast<std::vector<std::string>*>(out)->push_back(name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD touches only a library that is already loaded, and RTLD_NODELETE keeps it mapped
    // after its last close.
    for (const auto& name : drivers)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepGraphicsDriverMapped() {}
#endif

// Letters, digits and function keys are mapped by offset, so KeyCode must list A to Z, Alpha0 to
// Alpha9 and F1 to F12 without gaps and in SDL's order: SDLK_c is A + 2. Other keys are listed
// singly, and an unknown one gives None, which pumpEvents() drops.
KeyCode keyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
    // Android's back button acts as Escape.
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

// Buttons are numbered left 0, right 1, middle 2, while SDL counts the middle one before the
// right. Extra buttons give -1, which the caller ignores.
int mouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// One notch of a wheel reads 0.1 on "Mouse ScrollWheel", the step camera code is tuned for.
constexpr float kScrollPerNotch = 0.1f;

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& whyNot) {
    // Headless asks for the offscreen driver; a window takes whatever the desktop offers.
    if (options.isHeadless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no video driver (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->m_isHeadless = options.isHeadless;
    if constexpr (gl::kIsEs) {
        // WebGL 2 in the page's canvas.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    }
    // Headless, every picture is drawn into frames of the renderer's own and nothing is ever
    // shown: the window's surface is one pixel, single-buffered, without depth, so it holds no
    // screen-sized buffers beside those frames.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, options.isHeadless ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.isHeadless ? 0 : 24);
    const int surfaceWidth = options.isHeadless ? 1 : std::max(1, options.width);
    const int surfaceHeight = options.isHeadless ? 1 : std::max(1, options.height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.isHeadless) flags |= SDL_WINDOW_HIDDEN;
    if (options.isResizable && !options.isHeadless) flags |= SDL_WINDOW_RESIZABLE;
    if (options.isFullscreen && !options.isHeadless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        surfaceWidth, surfaceHeight, flags);
    if (!window->m_window) {
        whyNot = std::string("no window (") + SDL_GetError() + ")";
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) {
        whyNot = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    keepGraphicsDriverMapped();
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        whyNot = "the OpenGL context is older than 3.3";
        return nullptr;
    }
#endif
    if (!options.isHeadless) window->m_gamepads.open();
    const char* driver = SDL_GetCurrentVideoDriver();
    window->m_isHeadless = options.isHeadless || (driver && std::string_view(driver) == "offscreen");
    const std::string_view rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        window->m_isSoftwareRasteriser = window->m_isSoftwareRasteriser || rendererName.find(software) != std::string_view::npos;
    Debug::log("Graphics: ", rendererName, ", OpenGL ",
               reinterpret_cast<const char*>(glGetString(GL_VERSION)), ", video driver ",
               driver ? driver : "none");
    return window;
}

// Takes things down in reverse: the context goes before the window it draws to, and the video
// subsystem last. The tests cover an open() that stopped halfway.
Window::~Window() {
    m_gamepads.close();
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Size in real pixels, which can exceed windowSize() on a high-density display. It is at least 1
// by 1, so callers can divide by it.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {std::max(1, w), std::max(1, h)};
}

void Window::setSwapInterval(int interval) {
    if (interval == m_swapInterval) return;
    m_swapInterval = interval;
#ifdef __EMSCRIPTEN__
    // A page's frames always follow the display (the browser's animation frames); without
    // vertical sync the browser would fall back to timers.
    if (interval == 0) return;
#endif
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval != 0)
        Debug::logWarning("Vertical sync ", interval, " is not available here: ", SDL_GetError());
}

void Window::swap() {
    SDL_GL_SwapWindow(m_window);
}

// In relative mode SDL reports movement even when the pointer would have hit the screen edge.
// Headless windows ignore the request, and a refusal is logged once per change.
void Window::setMouseLocked(bool locked) {
    if (m_isHeadless || locked == m_isMouseLocked) return;
    m_isMouseLocked = locked;
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0)
        Debug::logWarning("The mouse pointer cannot be locked here: ", SDL_GetError());
}

bool Window::pumpEvents(Input& input, Application& app) {
    bool isOpen = true;
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    const glm::ivec2 drawable = drawableSize();
    // Mouse events come in window points; the game works in drawable pixels.
    const glm::vec2 pointToPixel{static_cast<float>(drawable.x) / static_cast<float>(std::max(1, windowW)),
                                 static_cast<float>(drawable.y) / static_cast<float>(std::max(1, windowH))};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            isOpen = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) isOpen = false;
            // Headless, the screen keeps the size it was given, whatever the hidden surface's.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !m_isHeadless) {
                const glm::ivec2 size = drawableSize();
                app.setScreenSize(size.x, size.y);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                app.setFocused(false);
                // Keys held when the focus went stay up when it comes back.
                releaseHeldKeys(input);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.setFocused(true);
#ifdef __EMSCRIPTEN__
            // A page's tab that is hidden stands still and is silent, as an unfocused window.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                app.setFocused(false);
                releaseHeldKeys(input);
            }
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) app.setFocused(true);
#endif
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            if (e.type == SDL_KEYDOWN && isFullscreenToggle(e.key.keysym)) {
                app.setFullscreen(!app.isFullscreen());
                break;
            }
            const KeyCode key = keyFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) break;
            (e.type == SDL_KEYDOWN) ? input.pressKey(key) : input.releaseKey(key);
            break;
        }
        case SDL_MOUSEMOTION:
            if (m_isMouseLocked) {
                m_lockedMouse += glm::vec2(static_cast<float>(e.motion.xrel) * pointToPixel.x,
                                           static_cast<float>(e.motion.yrel) * pointToPixel.y);
                input.moveMouse(m_lockedMouse);
            } else {
                m_lockedMouse = {static_cast<float>(e.motion.x) * pointToPixel.x,
                                 static_cast<float>(e.motion.y) * pointToPixel.y};
                input.moveMouse(m_lockedMouse);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = mouseButtonFromSdl(e.button.button);
            if (button < 0) break;
            input.moveMouse({static_cast<float>(e.button.x) * pointToPixel.x,
                             static_cast<float>(e.button.y) * pointToPixel.y});
            (e.type == SDL_MOUSEBUTTONDOWN) ? input.pressMouse(button) : input.releaseMouse(button);
            break;
        }
        case SDL_MOUSEWHEEL:
            input.scroll(e.wheel.preciseY * kScrollPerNotch);
            break;
#ifdef __EMSCRIPTEN__
        // Every finger on a phone's screen (the first one also drives the mouse, from SDL).
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            input.holdTouch(static_cast<std::int64_t>(e.tfinger.fingerId),
                            {e.tfinger.x * static_cast<float>(drawable.x), e.tfinger.y * static_cast<float>(drawable.y)});
            break;
        case SDL_FINGERUP:
            input.releaseTouch(static_cast<std::int64_t>(e.tfinger.fingerId));
            break;
#endif
        default:
            m_gamepads.handle(e, input);
            break;
        }
    }
    applyFullscreen(app.isFullscreen());
    return isOpen;
}

bool Window::isFullscreenToggle(const SDL_Keysym& key) {
    // F11, or Alt+Return as on most desktop games.
    return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

// Compares with the window's actual flags rather than a stored copy, so it also notices a change
// made elsewhere. Desktop full screen keeps the current display mode.
void Window::applyFullscreen(bool fullscreen) {
    const bool isNow = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (isNow == fullscreen || m_isHeadless) return;
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::logWarning("The window cannot ", fullscreen ? "cover the screen" : "leave full screen", ": ", SDL_GetError());
}

void Window::releaseHeldKeys(Input& input) {
    input.releaseTouches();
    for (int code = 0; code < static_cast<int>(KeyCode::Count); ++code)
        if (input.getKey(static_cast<KeyCode>(code))) input.releaseKey(static_cast<KeyCode>(code));
}

// Size in window points, the unit SDL uses for mouse events, not in drawable pixels.
glm::ivec2 Window::windowSize() const {
    int w = 1, h = 1;
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

} // namespace engine
