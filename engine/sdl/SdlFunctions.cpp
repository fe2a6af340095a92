// The SDL2 functions the engine calls, each forwarding to the library, which is opened on the
// first call. Without the library each returns what SDL returns when it fails (its error text
// says so), so the window, gamepads and sound report "not available" and the game runs on.

#include "engine/core/LazyLibrary.h"

#include <SDL.h>

namespace {

// The one library handle behind every forwarder. Being a function-local static, it is built on the
// first forwarded call rather than at program start, so even another file's static initialiser can
// call SDL through here.
engine::LazyLibrary& sdl() {
    static engine::LazyLibrary library("libSDL2-2.0.so.0", "SDL2");
    return library;
}

} // namespace

// The function's own name and signature come from SDL's declaration of the function being defined.
#define SD_SDL_FORWARD(name, failed, ...)                                                           \
    static auto* const real = engine::lazyFunction<decltype(::name)>(sdl(), #name);                 \
    return real ? real(__VA_ARGS__) : failed
// For functions that return nothing: without the library the call does nothing, and any output
// parameter keeps what the caller put there. As in the macro above, `real` is a static of each
// function, so the symbol is looked up once and the result, found or null, is kept for the rest of
// the run.
#define SD_SDL_FORWARD_VOID(name, ...)                                                              \
    static auto* const real = engine::lazyFunction<decltype(::name)>(sdl(), #name);                 \
    if (real) real(__VA_ARGS__)

extern "C" {

// Start-up and errors
int SDL_InitSubSystem(Uint32 flags) { SD_SDL_FORWARD(SDL_InitSubSystem, -1, flags); }
void SDL_QuitSubSystem(Uint32 flags) { SD_SDL_FORWARD_VOID(SDL_QuitSubSystem, flags); }
// The fallback is a literal, so without the library, code that prints the error still gets
// readable text and not a null pointer.
const char* SDL_GetError(void) { SD_SDL_FORWARD(SDL_GetError, "SDL2 is not available"); }
SDL_bool SDL_SetHint(const char* name, const char* value) { SD_SDL_FORWARD(SDL_SetHint, SDL_FALSE, name, value); }
SDL_bool SDL_ResetHint(const char* name) { SD_SDL_FORWARD(SDL_ResetHint, SDL_FALSE, name); }
// 0 is SDL's answer for an empty queue, so without the library a loop that polls until 0 ends at
// once and `event` is not written.
int SDL_PollEvent(SDL_Event* event) { SD_SDL_FORWARD(SDL_PollEvent, 0, event); }

// Window and OpenGL
const char* SDL_GetCurrentVideoDriver(void) { SD_SDL_FORWARD(SDL_GetCurrentVideoDriver, nullptr); }
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    SD_SDL_FORWARD(SDL_CreateWindow, nullptr, title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) { SD_SDL_FORWARD_VOID(SDL_DestroyWindow, window); }
// 0 means no flag is set, so without the library a test for a window state such as fullscreen
// reads false.
Uint32 SDL_GetWindowFlags(SDL_Window* window) { SD_SDL_FORWARD(SDL_GetWindowFlags, 0, window); }
// Without the library `w` and `h` are not written; a caller that reads them afterwards must have
// set them first.
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) { SD_SDL_FORWARD_VOID(SDL_GetWindowSize, window, w, h); }
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    SD_SDL_FORWARD(SDL_SetWindowFullscreen, -1, window, flags);
}
int SDL_SetRelativeMouseMode(SDL_bool enabled) { SD_SDL_FORWARD(SDL_SetRelativeMouseMode, -1, enabled); }
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) { SD_SDL_FORWARD(SDL_GL_SetAttribute, -1, attr, value); }
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) { SD_SDL_FORWARD(SDL_GL_CreateContext, nullptr, window); }
void SDL_GL_DeleteContext(SDL_GLContext context) { SD_SDL_FORWARD_VOID(SDL_GL_DeleteContext, context); }
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    SD_SDL_FORWARD_VOID(SDL_GL_GetDrawableSize, window, w, h);
}
// -1 is also SDL's answer where the interval is not supported, so one check covers both cases.
int SDL_GL_SetSwapInterval(int interval) { SD_SDL_FORWARD(SDL_GL_SetSwapInterval, -1, interval); }
void SDL_GL_SwapWindow(SDL_Window* window) { SD_SDL_FORWARD_VOID(SDL_GL_SwapWindow, window); }

// Gamepads
int SDL_NumJoysticks(void) { SD_SDL_FORWARD(SDL_NumJoysticks, -1); }
SDL_bool SDL_IsGameController(int joystick_index) { SD_SDL_FORWARD(SDL_IsGameController, SDL_FALSE, joystick_index); }
SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    SD_SDL_FORWARD(SDL_GameControllerOpen, nullptr, joystick_index);
}
void SDL_GameControllerClose(SDL_GameController* controller) {
    SD_SDL_FORWARD_VOID(SDL_GameControllerClose, controller);
}
SDL_GameController* SDL_GameControllerFromInstanceID(SDL_JoystickID id) {
    SD_SDL_FORWARD(SDL_GameControllerFromInstanceID, nullptr, id);
}
const char* SDL_GameControllerName(SDL_GameController* controller) {
    SD_SDL_FORWARD(SDL_GameControllerName, nullptr, controller);
}
// -1 is also what SDL returns for a controller that cannot rumble, so the caller needs no separate
// case for a missing library.
int SDL_GameControllerRumble(SDL_GameController* controller, Uint16 low, Uint16 high, Uint32 durationMs) {
    SD_SDL_FORWARD(SDL_GameControllerRumble, -1, controller, low, high, durationMs);
}

// Sound
const char* SDL_GetCurrentAudioDriver(void) { SD_SDL_FORWARD(SDL_GetCurrentAudioDriver, nullptr); }
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int isCapture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowedChanges) {
    // SDL's device ids are above 0, so 0 can only mean failure; this fallback leaves `obtained`
    // unwritten.
    SD_SDL_FORWARD(SDL_OpenAudioDevice, 0, device, isCapture, desired, obtained, allowedChanges);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID device, int pauseOn) {
    SD_SDL_FORWARD_VOID(SDL_PauseAudioDevice, device, pauseOn);
}
void SDL_CloseAudioDevice(SDL_AudioDeviceID device) { SD_SDL_FORWARD_VOID(SDL_CloseAudioDevice, device); }

} // extern "C"
