/*
 * Finds bound calls by name, methods and routines in separate maps; an unknown name gives null,
 * not an error.
 */
#include "ClassInfo.h"

namespace engine {

const MethodTable::Thunk* MethodTable::method(std::string_view name) const {
    auto it = m_methods.find(name);
    return it == m_methods.end() ? nullptr : &it->second;
}

const MethodTable::RoutineThunk* MethodTable::routine(std::string_view name) const {
    auto it = m_routines.find(name);
    return it == m_routines.end() ? nullptr : &it->second;
}

} // namespace engine
