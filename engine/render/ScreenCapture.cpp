/*
 * Turns a file name into a full path and passes it with the scale to the renderer module; the path
 * is returned even when no renderer exists and nothing gets written.
 */
#include "ScreenCapture.h"

#include "Renderer.h"

namespace engine {

std::filesystem::path ScreenCapture::captureScreenshot(std::string_view filename, int superSize) {
    std::filesystem::path file{std::string(filename)};
    Engine& engine = Engine::current();
    if (file.is_relative()) file = engine.application().persistentDataPath() / file;
    if (Renderer* renderer = engine.module<Renderer>()) {
        renderer->requestScreenshot(file, superSize);
    } else {
        Debug::logError("Screenshot '", file.string(), "' not written: rendering is off");
    }
    return file;
}

} // namespace engine
