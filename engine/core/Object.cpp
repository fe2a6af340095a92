/*
 * Numbers objects from 1 upward and marks their lifeline dead on destruction.
 */
#include "Object.h"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : m_instanceId(nextInstanceId++), m_lifeline(std::make_shared<Lifeline>()) {}

Object::~Object() { m_lifeline->isAlive = false; }

} // namespace engine
