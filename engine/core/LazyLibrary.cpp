/*
 * Opens a shared library on the first symbol lookup and resolves functions from it, with one mutex
 * guarding the handle and the tried flag.
 */
#include "LazyLibrary.h"

#include "Log.h"

#include <dlfcn.h>

namespace engine {

void* LazyLibrary::symbol(const char* name) {
    std::lock_guard lock(m_mutex);
    if (!m_isTried) {
        // Set before the outcome is known, so a failed load is neither retried nor logged again.
        m_isTried = true;
        m_handle = ::dlopen(m_file, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char* why = ::dlerror();
            Debug::logError(m_what, " could not be loaded (", why ? why : m_file, ")");
        }
    }
    if (!m_handle) return nullptr;
    void* found = ::dlsym(m_handle, name);
    if (!found) Debug::logError(m_what, " has no function ", name);
    return found;
}

bool LazyLibrary::isOpen() const {
    std::lock_guard lock(m_mutex);
    return m_handle != nullptr;
}

} // namespace engine
