// Component storage: slots handed out in order, given back and reused, sizes and alignments that
// do not fit going to the general heap; and components taking their class's slots.

#include "tests/support/TestEngine.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

using engine::ComponentPool;
using testing_support::EngineTest;

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(ComponentPoolTest, SlotsFollowEachOtherAndAFreedOneIsHandedOutNext) {
    ComponentPool pool(40, 8);
    EXPECT_EQ(pool.slotSize(), 40u);
    void* a = pool.allocate(40);
    void* b = pool.allocate(40);
    void* c = pool.allocate(40);
    EXPECT_EQ(address(b) - address(a), 40u);
    EXPECT_EQ(address(c) - address(b), 40u);
    EXPECT_EQ(pool.slotsInUse(), 3u);

    pool.deallocate(b, 40);
    EXPECT_EQ(pool.slotsInUse(), 2u);
    EXPECT_EQ(pool.allocate(40), b);
    for (void* p : {a, b, c}) pool.deallocate(p, 40);
    EXPECT_EQ(pool.slotsInUse(), 0u);
}

TEST(ComponentPoolTest, SlotsStayDistinctAndAlignedAcrossBlocks) {
    struct Case {
        std::size_t size, alignment, expectedSlot;
    };
    for (const Case& c : {Case{8, 8, 8}, Case{104, 8, 104}, Case{100, 4, 104}, Case{72, 32, 96}, Case{3000, 64, 3008}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", alignment " << c.alignment);
        ComponentPool pool(c.size, c.alignment);
        EXPECT_EQ(pool.slotSize(), c.expectedSlot);
        // Enough for several blocks; every slot is written whole, so an overlap or a slot
        // running past its block shows as a clobbered neighbour (or under the sanitizer).
        std::vector<unsigned char*> slots;
        for (int i = 0; i < 2000; ++i) {
            auto* p = static_cast<unsigned char*>(pool.allocate(c.size, c.alignment > 16 ? c.alignment : 0));
            ASSERT_EQ(address(p) % c.alignment, 0u);
            std::fill_n(p, c.size, static_cast<unsigned char>(i));
            slots.push_back(p);
        }
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const auto mark = static_cast<unsigned char>(i);
            ASSERT_TRUE(std::all_of(slots[i], slots[i] + c.size, [&](unsigned char b) { return b == mark; }))
                << "slot " << i;
        }
        EXPECT_EQ(std::set<unsigned char*>(slots.begin(), slots.end()).size(), slots.size());
        for (auto* p : slots) pool.deallocate(p, c.size, c.alignment > 16 ? c.alignment : 0);
        EXPECT_EQ(pool.slotsInUse(), 0u);
    }
}

TEST(ComponentPoolTest, WhatDoesNotFitComesFromTheHeap) {
    ComponentPool pool(48, 8);
    // Larger (a derived class that declares no storage of its own) and more strictly aligned.
    void* larger = pool.allocate(64);
    void* aligned = pool.allocate(48, 64);
    EXPECT_EQ(pool.slotsInUse(), 0u);
    EXPECT_EQ(address(aligned) % 64, 0u);
    pool.deallocate(larger, 64);
    pool.deallocate(aligned, 48, 64);
    EXPECT_EQ(pool.slotsInUse(), 0u);
}

struct Pooled : engine::Behaviour {
    SD_COMPONENT(Pooled, engine::Behaviour)

public:
    int ticks = 0;
    void update() override { ++ticks; }
};

/// Larger than Pooled and without a declaration of its own: it must not take Pooled's slots.
struct PooledLarger : Pooled {
    double extra[4] = {};
};

using ComponentStorageTest = EngineTest;

#if SD_COMPONENT_POOLS
TEST_F(ComponentStorageTest, ComponentsOfAClassSitTogetherAndReuseTheirSlots) {
    ComponentPool& pool = ComponentPool::of<Pooled>();
    ASSERT_EQ(pool.slotsInUse(), 0u);

    auto& first = engine().activeScene().createObject("first");
    auto& a = first.addComponent<Pooled>();
    first.addComponent<PooledLarger>();
    auto& second = engine().activeScene().createObject("second");
    auto& b = second.addComponent<Pooled>();
    EXPECT_EQ(pool.slotsInUse(), 2u);
    EXPECT_EQ(address(&b) - address(&a), pool.slotSize());

    frames(1);
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(b.ticks, 1);
    engine().destroy(first);
    frames(1);
    EXPECT_EQ(pool.slotsInUse(), 1u);
    auto& third = engine().activeScene().createObject("third").addComponent<Pooled>();
    EXPECT_EQ(static_cast<void*>(&third), static_cast<void*>(&a));
    frames(1);
    EXPECT_EQ(third.ticks, 1);
    engine().destroy(second);
    engine().destroy(third.gameObject());
    frames(1);
    EXPECT_EQ(pool.slotsInUse(), 0u);
}
#else
TEST_F(ComponentStorageTest, UnderAddressSanitizerComponentsComeFromTheHeap) {
    // So that it sees every overflow and use after free of a component.
    auto& o = engine().activeScene().createObject("o");
    auto& a = o.addComponent<Pooled>();
    o.addComponent<PooledLarger>();
    EXPECT_EQ(ComponentPool::of<Pooled>().slotsInUse(), 0u);
    frames(1);
    EXPECT_EQ(a.ticks, 1);
}
#endif

} // namespace
