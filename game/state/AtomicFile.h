#pragma once
// Replacing a file so that a crash or a full disk at any moment leaves either the old content or
// the new one, never a mix: the text goes to a temporary file beside the target, is flushed to
// the disk, and is then renamed over the target.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game::state {

class AtomicFile {
public:
    /// Nothing on success; otherwise what failed (the target is then untouched).
    static std::optional<std::string> write(const std::filesystem::path& target, std::string_view text);
    /// The temporary file write() uses for `target` (left behind only by a killed process).
    static std::filesystem::path temporaryFor(const std::filesystem::path& target);
};

} // namespace game::state
