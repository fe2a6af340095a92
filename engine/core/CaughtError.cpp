#include "CaughtError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {

std::string thrownTypeName() {
#ifdef __EMSCRIPTEN__
    // The browser's exceptions are the page script's: their C++ type is not asked for there.
    const std::type_info* type = nullptr;
#else
    const std::type_info* type = abi::__cxa_current_exception_type();
#endif
    if (!type) return "unknown";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                    &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type->name());
}

} // namespace

std::string describeCaughtException() {
    try {
        throw;
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "an exception of type " + thrownTypeName() + " (not a standard exception)";
    }
}

} // namespace engine
