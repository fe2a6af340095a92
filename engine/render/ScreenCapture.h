#pragma once
// ScreenCapture: the game's way to take a picture of the screen (the photo mode's). A relative
// file name is saved in the application's persistent data folder, the place a phone lets a game
// write; an absolute one where it says.

#include <filesystem>
#include <string_view>

namespace engine {

struct ScreenCapture {
    /// Writes a PNG of this frame, 3D view and UI, at `superSize` times the screen resolution.
    /// Returns where it will be written; refused with a log line when rendering is off.
    static std::filesystem::path captureScreenshot(std::string_view filename, int superSize = 1);
};

} // namespace engine
