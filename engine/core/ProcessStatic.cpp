/*
 * Runs the reset callbacks of all registered statics in order of registration, and drops them by
 * owner address.
 */
#include "ProcessStatic.h"

#include <algorithm>

namespace engine {

namespace {

struct Registered {
    void* owner;
    std::function<void()> reset;
};

// The list is created on first use, so statics constructed in any source file can register.
std::vector<Registered>& registry() {
    static std::vector<Registered> statics;
    return statics;
}

} // namespace

void ProcessStatics::resetAll() {
    for (auto& r : registry()) r.reset();
}

void ProcessStatics::add(void* owner, std::function<void()> reset) {
    registry().push_back({owner, std::move(reset)});
}

void ProcessStatics::remove(void* owner) {
    std::erase_if(registry(), [owner](const Registered& r) { return r.owner == owner; });
}

} // namespace engine
