#pragma once
// Storage for components, one pool per component class. A pool hands out slots of its class's
// size cut in order from blocks it keeps, so behaviours of one class made one after the other sit
// next to each other in memory and a frame's walk over a hook reads memory in order instead of
// chasing pointers across the heap between objects, transforms and other classes' components.
// SD_COMPONENT gives each class an operator new and delete that use its pool; a class derived
// from it without its own declaration (a different size) gets the general heap.
//
// A freed slot goes back to its pool and is the first one handed out again; blocks are kept for
// the life of the process (a scene that is loaded again reuses them). Under AddressSanitizer
// components come from the general heap instead, so every overflow and use after free is caught.
// A pool is locked while it hands out or takes back a slot, so engines on other threads (one at
// a time each) may make and destroy components too.

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SD_COMPONENT_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SD_COMPONENT_POOLS 0
#endif
#endif
#ifndef SD_COMPONENT_POOLS
#define SD_COMPONENT_POOLS 1
#endif

namespace engine {

class ComponentPool {
public:
    /// Slots for objects of `size` bytes aligned to `alignment`, packed as tightly as that allows.
    ComponentPool(std::size_t size, std::size_t alignment);
    ~ComponentPool();
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    /// Memory for an object of `size` bytes and `alignment` (0: what plain new gives): a slot
    /// when it fits the pool's, the general heap otherwise. Raises std::bad_alloc.
    void* allocate(std::size_t size, std::size_t alignment = 0);
    /// Gives back what allocate returned for the same size and alignment.
    void deallocate(void* memory, std::size_t size, std::size_t alignment = 0) noexcept;

    std::size_t slotSize() const { return m_slotSize; }
    /// Slots handed out and not given back.
    std::size_t slotsInUse() const;

    /// The pool of component class T, made on first use and never destroyed (a component may
    /// be destroyed after static destruction began, by an engine that a static holds).
    template <class T>
    static ComponentPool& of() {
        static ComponentPool* const pool = new ComponentPool(sizeof(T), alignof(T));
        return *pool;
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct Block {
        std::byte* memory;
        std::size_t bytes;
    };

    bool fits(std::size_t size, std::size_t alignment) const {
        return size == m_objectSize && alignment <= m_alignment;
    }
    void addBlock();

    const std::size_t m_objectSize;
    const std::size_t m_alignment;
    const std::size_t m_slotSize;
    mutable std::mutex m_mutex;
    FreeSlot* m_free = nullptr;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    std::size_t m_slotsInUse = 0;
    std::vector<Block> m_blocks;
};

/// What SD_COMPONENT's operator new and delete call for class T.
template <class T>
void* allocateComponent(std::size_t size, std::size_t alignment) {
    if constexpr (SD_COMPONENT_POOLS) {
        return ComponentPool::of<T>().allocate(size, alignment);
    } else {
        return alignment ? ::operator new(size, std::align_val_t(alignment)) : ::operator new(size);
    }
}
template <class T>
void freeComponent(void* memory, std::size_t size, std::size_t alignment) noexcept {
    if constexpr (SD_COMPONENT_POOLS) {
        ComponentPool::of<T>().deallocate(memory, size, alignment);
    } else if (alignment) {
        (void)size;
        ::operator delete(memory, std::align_val_t(alignment));
    } else {
        ::operator delete(memory);
    }
}

} // namespace engine

/// The operator new and delete of a component class (part of SD_COMPONENT).
#define SD_COMPONENT_STORAGE(Class)                                                                    \
    static void* operator new(std::size_t size) { return ::engine::allocateComponent<Class>(size, 0); } \
    static void* operator new(std::size_t size, std::align_val_t alignment) {                          \
        return ::engine::allocateComponent<Class>(size, static_cast<std::size_t>(alignment));          \
    }                                                                                                  \
    static void operator delete(void* memory, std::size_t size) noexcept {                             \
        ::engine::freeComponent<Class>(memory, size, 0);                                               \
    }                                                                                                  \
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept { \
        ::engine::freeComponent<Class>(memory, size, static_cast<std::size_t>(alignment));             \
    }
