#include "Object.h"

#include "ProcessStatic.h"

namespace engine {

namespace {
// Every new engine numbers its objects from 1 again, as a fresh process does.
ProcessStatic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : m_instanceId(nextInstanceId.get()++), m_lifeline(std::make_shared<Lifeline>()) {}

Object::~Object() { m_lifeline->isAlive = false; }

} // namespace engine
