/*
 * Writes a file in steps whose order matters: fill the temporary, fsync it, close it, rename it
 * over the target, then fsync the folder. Every failure before or at the rename removes the
 * temporary and returns a message.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace game::state {

namespace {

std::string failure(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// One write may take only part of the text, so this goes on from where the last one stopped: 10
// bytes with 4 taken leaves 6 at p + 4. An interrupted call is simply repeated.
bool writeAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::filesystem::path AtomicFile::temporaryFor(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    temporary += ".writing";
    return temporary;
}

std::optional<std::string> AtomicFile::write(const std::filesystem::path& target, std::string_view text) {
    const std::filesystem::path temporary = temporaryFor(target);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create", temporary);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        // The message is built before close and unlink, since either may overwrite errno.
        std::string why = failure("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return why;
    }
    if (::close(fd) != 0) {
        std::string why = failure("cannot close", temporary);
        ::unlink(temporary.c_str());
        return why;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        std::string why = failure("cannot rename into", target);
        ::unlink(temporary.c_str());
        return why;
    }
    // The rename itself reaches the disk with the folder.
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so a folder that cannot be opened is not reported as a
    // failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

} // namespace game::state
