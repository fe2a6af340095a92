#include "ComponentPool.h"

#include <algorithm>

namespace engine {

namespace {

// A class's first block holds a few slots (most classes have one or two live components); each
// further block doubles, up to about 64 KB, so a class with thousands of components takes few
// blocks and a lone component wastes little.
constexpr std::size_t kFirstBlockSlots = 8;
constexpr std::size_t kLargestBlockBytes = 64 * 1024;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

void* heapAllocate(std::size_t size, std::size_t alignment) {
    return alignment ? ::operator new(size, std::align_val_t(alignment)) : ::operator new(size);
}

// Unsized: not every compiler here has sized deallocation on.
void heapFree(void* memory, std::size_t alignment) noexcept {
    if (alignment) {
        ::operator delete(memory, std::align_val_t(alignment));
    } else {
        ::operator delete(memory);
    }
}

} // namespace

ComponentPool::ComponentPool(std::size_t size, std::size_t alignment)
    : m_objectSize(size),
      m_alignment(std::max(alignment, alignof(FreeSlot))),
      m_slotSize(roundUp(std::max(size, sizeof(FreeSlot)), m_alignment)) {}

ComponentPool::~ComponentPool() {
    for (const Block& b : m_blocks) ::operator delete(b.memory, std::align_val_t(m_alignment));
}

void* ComponentPool::allocate(std::size_t size, std::size_t alignment) {
    if (!fits(size, alignment)) return heapAllocate(size, alignment);
    std::lock_guard lock(m_mutex);
    void* slot;
    if (m_free) {
        slot = m_free;
        m_free = m_free->next;
    } else {
        if (m_next == m_end) addBlock();
        slot = m_next;
        m_next += m_slotSize;
    }
    ++m_slotsInUse;
    return slot;
}

void ComponentPool::deallocate(void* memory, std::size_t size, std::size_t alignment) noexcept {
    if (!memory) return;
    if (!fits(size, alignment)) {
        heapFree(memory, alignment);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_free = ::new (memory) FreeSlot{m_free};
    --m_slotsInUse;
}

std::size_t ComponentPool::slotsInUse() const {
    std::lock_guard lock(m_mutex);
    return m_slotsInUse;
}

void ComponentPool::addBlock() {
    const std::size_t largest = std::max(kFirstBlockSlots, kLargestBlockBytes / m_slotSize);
    const std::size_t slots = std::min(largest, kFirstBlockSlots << std::min<std::size_t>(m_blocks.size(), 16));
    const std::size_t bytes = slots * m_slotSize;
    m_blocks.reserve(m_blocks.size() + 1);
    auto* memory = static_cast<std::byte*>(::operator new(bytes, std::align_val_t(m_alignment)));
    m_blocks.push_back({memory, bytes});
    m_next = memory;
    m_end = memory + bytes;
}

} // namespace engine
