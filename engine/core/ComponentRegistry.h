#pragma once
// ComponentRegistry: the live components of one class (subclasses included) that a module keeps
// up to date from EngineModule::componentLive, so that a frame walks them without searching the
// scene. They are listed in hierarchy order (depth first, the current scene before the one that
// survives loads), the order a walk of the scene would find them in; the list is sorted again
// only after its members changed or objects moved to other parents.

#include "Engine.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
public:
    /// Takes `component` in or out when it is a T; whether it is one.
    bool track(Component& component, bool isLive) {
        T* item = component.template as<T>();
        if (!item) return false;
        if (isLive) {
            if (!m_slots.try_emplace(item, m_items.size()).second) return true;
            m_items.push_back(item);
        } else {
            auto it = m_slots.find(item);
            if (it == m_slots.end()) return true;
            const std::size_t slot = it->second;
            m_slots.erase(it);
            if (slot + 1 != m_items.size()) {
                m_items[slot] = m_items.back();
                m_slots[m_items[slot]] = slot;
            }
            m_items.pop_back();
        }
        m_isSorted = false;
        ++m_revision;
        return true;
    }

    /// The live components, in hierarchy order.
    const std::vector<T*>& items(Engine& engine) {
        if (!m_isSorted || m_sortedAt != engine.reorderVersion()) {
            // On one object, components come in the order they were added.
            std::sort(m_items.begin(), m_items.end(), [&](T* a, T* b) {
                const auto ia = engine.hierarchyIndex(a->gameObject()), ib = engine.hierarchyIndex(b->gameObject());
                return ia != ib ? ia < ib : a->instanceId() < b->instanceId();
            });
            for (std::size_t i = 0; i < m_items.size(); ++i) m_slots[m_items[i]] = i;
            m_isSorted = true;
            m_sortedAt = engine.reorderVersion();
        }
        return m_items;
    }

    /// The live components in no particular order (for walks that do not care).
    const std::vector<T*>& unordered() const { return m_items; }
    std::size_t size() const { return m_items.size(); }
    /// Rises with every change of members.
    std::uint64_t revision() const { return m_revision; }

private:
    std::vector<T*> m_items;
    std::unordered_map<T*, std::size_t> m_slots;
    bool m_isSorted = true;
    std::uint64_t m_sortedAt = 0;
    std::uint64_t m_revision = 0;
};

} // namespace engine
