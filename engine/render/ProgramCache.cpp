#include "ProgramCache.h"

#include "engine/core/Log.h"

#include "GlApi.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

namespace {

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

// The browser's WebGL hands out no linked programs: there the cache is always off, and none of the
// calls below are made (nor linked).
#ifdef __EMSCRIPTEN__
ProgramCache::ProgramCache(std::filesystem::path) {}
void ProgramCache::prepare(unsigned) const {}
unsigned ProgramCache::load(std::string_view, std::string_view) const { return 0; }
void ProgramCache::store(std::string_view, std::string_view, unsigned) {}
#else
namespace {

// An entry: this mark, the driver's format, the binary's length and a checksum of it, then the
// binary. The checksum catches a file cut short or damaged before the driver is handed it.
constexpr std::array<char, 8> kMark{'S', 'D', 'P', 'R', 'O', 'G', '1', '\n'};
constexpr std::size_t kHeaderBytes = kMark.size() + 4 + 4 + 8;

std::string glString(GLenum which) {
    const auto* text = reinterpret_cast<const char*>(glGetString(which));
    return text ? text : "";
}

template <class T>
void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T>
T take(const std::string& in, std::size_t at) {
    T value;
    std::memcpy(&value, in.data() + at, sizeof(T));
    return value;
}

} // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) {
    if (folder.empty()) return;
    if (!epoxy_has_gl_extension("GL_ARB_get_program_binary") && epoxy_gl_version() < 41) return;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return;
    m_folder = std::move(folder);
    m_driver = glString(GL_VENDOR) + '\n' + glString(GL_RENDERER) + '\n' + glString(GL_VERSION) + '\n';
}

void ProgramCache::prepare(unsigned program) const {
    if (isOn()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

unsigned ProgramCache::load(std::string_view name, std::string_view source) const {
    if (!isOn()) return 0;
    const std::filesystem::path file = entryFor(source);
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto refuse = [&](const char* why) {
        Debug::logWarning("Shader cache: the entry for the ", name, " program (", file.filename().string(), ") ", why,
                          "; it is built from source again");
        return 0u;
    };
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMark.data(), kMark.size()) != 0)
        return refuse("is not one of ours");
    const auto format = take<std::uint32_t>(bytes, kMark.size());
    const auto length = take<std::uint32_t>(bytes, kMark.size() + 4);
    const auto checksum = take<std::uint64_t>(bytes, kMark.size() + 8);
    if (bytes.size() - kHeaderBytes < length) return refuse("is cut short");
    if (bytes.size() - kHeaderBytes > length) return refuse("is longer than it says");
    const std::string_view binary(bytes.data() + kHeaderBytes, length);
    if (fnv1a(binary) != checksum) return refuse("is damaged");
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(length));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return refuse("is refused by the driver");
    }
    ++m_loaded;
    return program;
}

void ProgramCache::store(std::string_view name, std::string_view source, unsigned program) {
    if (!isOn()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    const std::string_view data(binary.data(), static_cast<std::size_t>(written));
    std::string entry(kMark.data(), kMark.size());
    put<std::uint32_t>(entry, format);
    put<std::uint32_t>(entry, static_cast<std::uint32_t>(written));
    put<std::uint64_t>(entry, fnv1a(data));
    entry.append(data);
    // Written beside it and put in place whole: another run never reads half an entry.
    const std::filesystem::path file = entryFor(source);
    std::filesystem::path partial = file;
    partial += ".partial";
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    bool isWritten = false;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        isWritten = out && out.write(entry.data(), static_cast<std::streamsize>(entry.size())) && out.flush();
    }
    if (isWritten) std::filesystem::rename(partial, file, ec);
    if (!isWritten || ec) {
        std::filesystem::remove(partial, ec);
        if (!m_hasWriteFailed)
            Debug::logWarning("Shader cache: cannot keep the ", name, " program in '", m_folder.string(),
                              "'; programs are built from source each run");
        m_hasWriteFailed = true;
        return;
    }
    ++m_stored;
}
#endif

std::filesystem::path ProgramCache::entryFor(std::string_view source) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(fnv1a(source, fnv1a(m_driver))));
    return m_folder / name;
}

} // namespace engine
