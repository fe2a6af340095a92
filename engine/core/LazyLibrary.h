#pragma once
// LazyLibrary: a shared library opened the first time one of its functions is called, so a run
// that never needs it (a headless run never opens a window, plays sound or fetches anything)
// never pays for loading it and everything it depends on.
//
// A module that uses a library this way does not link it: it defines each function it calls
// with the library's own name and signature, and each forwards through lazyFunction, returning
// the library's own failure value when the library is missing.

#include <mutex>

namespace engine {

class LazyLibrary {
public:
    /// `file` is the library's run-time name (its soname), `what` how the log names it.
    LazyLibrary(const char* file, const char* what) : m_file(file), m_what(what) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    /// The library's function `name`, or null when the library or the function is missing (an
    /// error line, once per library or function).
    void* symbol(const char* name);
    /// Whether the library has been opened (by a first call).
    bool isOpen() const;

private:
    const char* m_file;
    const char* m_what;
    mutable std::mutex m_mutex;
    void* m_handle = nullptr;
    bool m_isTried = false;
};

/// The function `name` of `library`, looked up on the first call and kept.
template <class Function>
Function* lazyFunction(LazyLibrary& library, const char* name) {
    return reinterpret_cast<Function*>(library.symbol(name));
}

} // namespace engine
