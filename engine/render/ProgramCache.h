#pragma once
// ProgramCache: linked shader programs kept between runs in the data folder, where the driver
// hands them out (glGetProgramBinary) and takes them back (glProgramBinary), so a later start
// skips compiling and linking them. An entry is named after a hash of the driver (vendor,
// renderer, version) and of everything the program was built from, so a new driver or a changed
// shader never finds an old entry. One that does not load (cut short, damaged, refused by the
// driver) is logged and the program built from source again, and its entry written anew.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ProgramCache {
public:
    /// Off: nothing read or written.
    ProgramCache() = default;
    /// Needs the context current; off where the driver offers no binary format (the browser's
    /// WebGL never does), and with an empty folder.
    explicit ProgramCache(std::filesystem::path folder);

    bool isOn() const { return !m_folder.empty(); }
    /// The file an entry for `source` lives in (whether or not it exists).
    std::filesystem::path entryFor(std::string_view source) const;

    /// A linked program built from `source` in an earlier run, or 0 (nothing kept, or the entry
    /// would not load: logged, and left for store to write again).
    unsigned load(std::string_view name, std::string_view source) const;
    /// Keeps a linked program for later runs; a failure to write is logged once and costs
    /// nothing else.
    void store(std::string_view name, std::string_view source, unsigned program);
    /// Call before linking a program that will be stored.
    void prepare(unsigned program) const;

    int loaded() const { return m_loaded; }
    int stored() const { return m_stored; }

private:
    std::filesystem::path m_folder;
    std::string m_driver;
    mutable int m_loaded = 0;
    int m_stored = 0;
    bool m_hasWriteFailed = false;
};

} // namespace engine
