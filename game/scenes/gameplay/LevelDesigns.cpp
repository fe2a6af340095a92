#include "LevelDesigns.h"

namespace game::scenes {

namespace {

LevelDesign level(std::string title, float runUp, float gap, float targetStart, float targetLength,
                  float targetWidth, int obstacles, int coins, float seconds, float climb,
                  engine::Color ground, engine::Color water, int trees) {
    LevelDesign d;
    d.title = std::move(title);
    d.runUp = runUp;
    d.gap = gap;
    d.targetStart = targetStart;
    d.targetLength = targetLength;
    d.targetWidth = targetWidth;
    d.obstacles = obstacles;
    d.coins = coins;
    d.levelTime = seconds * 60.0f;
    d.runOutClimb = climb;
    d.groundColor = ground;
    d.waterColor = water;
    d.trees = trees;
    // From the sixth level on, barriers slide across the strip: one, then two.
    d.slidingBarriers = obstacles >= 7 ? 2 : obstacles >= 4 ? 1 : 0;
    return d;
}

constexpr engine::Color kMeadow{0.33f, 0.56f, 0.24f, 1.0f};
constexpr engine::Color kDryGrass{0.58f, 0.55f, 0.30f, 1.0f};
constexpr engine::Color kSand{0.80f, 0.70f, 0.46f, 1.0f};
constexpr engine::Color kForest{0.20f, 0.40f, 0.18f, 1.0f};
constexpr engine::Color kSnow{0.86f, 0.89f, 0.92f, 1.0f};
constexpr engine::Color kLake{0.10f, 0.38f, 0.62f, 1.0f};
constexpr engine::Color kLagoon{0.08f, 0.55f, 0.60f, 1.0f};
constexpr engine::Color kMud{0.30f, 0.32f, 0.22f, 1.0f};
// Brown but clearly water beside the mud: darker, bluer and glossier than the ground.
constexpr engine::Color kMudWater{0.16f, 0.24f, 0.30f, 1.0f};
constexpr engine::Color kIce{0.55f, 0.72f, 0.85f, 1.0f};

} // namespace

const std::array<LevelDesign, kLevelCount>& levelDesigns() {
    // Levels 1-3 lie within a straight-ramp jump at full throttle; 4-7 need the kicker or the
    // step, whose lips throw further; 8-10 lie beyond any jump without the nitro. The target
    // shrinks, the gap and the obstacles grow, and the clock gets tighter: from level 6 on a
    // driver who dawdles on the deck runs out of time.
    static const std::array<LevelDesign, kLevelCount> designs{{
        //     title            run-up gap target  length width obstacles coins seconds climb
        level("First Flight",      40, 14,   34,    62, 14.0f, 0, 6, 60, 20, kMeadow, kLake, 24),
        level("Over The Pond",     55, 16,   37,    57, 13.0f, 0, 7, 55, 20, kMeadow, kLake, 28),
        level("Long Haul",         70, 18,   39,    52, 12.0f, 1, 8, 50, 20, kDryGrass, kLake, 30),
        level("Dry Lake",          85, 22,   62,    40, 11.0f, 2, 8, 45, 15, kSand, kLagoon, 12),
        level("Boxed In",         100, 26,   66,    34, 10.0f, 3, 9, 40, 20, kSand, kLagoon, 14),
        level("Pine Jump",        115, 30,   70,    30,  9.0f, 4, 9, 29, 18, kForest, kLake, 44),
        level("Mud Run",          130, 34,   74,    26,  8.0f, 5, 10, 28.5f, 17, kMud, kMudWater, 30),
        level("Frozen Gap",       145, 38,  148,    30,  6.5f, 6, 10, 28, 15, kSnow, kIce, 36),
        level("Needle",           160, 42,  150,    28,  6.0f, 7, 11, 27.5f, 20, kSnow, kIce, 40),
        level("Big Air",          175, 46,  152,    26,  5.0f, 8, 12, 27, 20, kDryGrass, kLagoon, 34),
    }};
    return designs;
}

} // namespace game::scenes
