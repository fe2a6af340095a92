// The two car purchases (the garage's buy dialogue and the selection screen's yes) in a forked game
// killed at random moments: a car that is owned was paid for, and coins that were spent bought one.

#include "engine/core/Engine.h"
#include "game/garage/LockController.h"
#include "game/garage/ThirdPersonVehicleHandler.h"
#include "game/state/PrefKeys.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace keys = game::state::keys;

constexpr int kStartCoins = 1'000'000;
constexpr int kPrice = 120;

// One buyer's purchase and how a test takes it back, each in a scene the buyer built.
struct Buyer {
    const char* what;
    std::function<std::function<void()>(engine::Scene&)> build; // returns one purchase
    std::function<void()> refund;                               // one group: the car given back
    std::function<int()> owned;                                 // 1 when the car's flag says bought
};

// Buys, then gives back, over and over in a forked game, reporting each purchase on a pipe; the
// parent kills it after `reportsBeforeKill` reports and a random wait, so the kill lands anywhere in
// the loop. Returns the number of reports seen.
int runBuyerKilled(const Buyer& buyer, const engine::EngineConfig& config, int reportsBeforeKill, int waitMicros) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::close(pipeFds[0]);
        engine::Engine game(config);
        keys::TotalCoins.set(kStartCoins);
        std::function<void()> purchase;
        game.scenes().registerScene("Buyer", [&](engine::Scene& s) { purchase = buyer.build(s); });
        game.scenes().loadScene("Buyer");
        game.step(1.0 / 60.0);
        if (!purchase) ::_exit(3);
        for (;;) {
            purchase();
            const char done = 1;
            if (::write(pipeFds[1], &done, 1) != 1) ::_exit(1);
            buyer.refund();
        }
    }
    ::close(pipeFds[1]);
    char done = 0;
    int reports = 0;
    while (reports < reportsBeforeKill && ::read(pipeFds[0], &done, 1) == 1) ++reports;
    ::usleep(static_cast<useconds_t>(waitMicros));
    ::kill(child, SIGKILL);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? reports : -1;
}

TEST(PurchaseKill, AKilledCarPurchaseLeavesTheWalletAndTheCarTogether) {
    const Buyer buyers[] = {
        {"the garage's buy dialogue",
         [](engine::Scene& s) -> std::function<void()> {
             auto& garage = s.createObject("Garage").addComponent<game::ThirdPersonVehicleHandler>();
             garage.playerVehicleArray.push_back({game::VEHICLE_LIST::DALA, {}, {}, kPrice, {}});
             auto* handler = &garage;
             return [handler] {
                 handler->showSelectCarButton(game::VEHICLE_LIST::DALA);
                 handler->showPurchaseDialog();
                 handler->yesBtnPurchaseDialog();
             };
         },
         [] {
             engine::prefs().transaction([] {
                 keys::GarageVehicle("DALA").set(0);
                 keys::TotalCoins.set(keys::TotalCoins.get() + kPrice);
             });
         },
         [] { return keys::GarageVehicle("DALA").get(); }},
        {"the selection screen's yes",
         [](engine::Scene& s) -> std::function<void()> {
             auto& lock = s.createObject("Button7").addComponent<game::LockController>();
             lock.id = 7;
             lock.price = kPrice;
             lock.prefix = "Car";
             auto* button = &lock;
             return [button] { button->Purchased(); };
         },
         [] {
             engine::prefs().transaction([] {
                 keys::VehicleButtonUnlocked("Car", 7).set(0);
                 keys::TotalCoins.set(keys::TotalCoins.get() + kPrice);
             });
         },
         [] { return keys::VehicleButtonUnlocked("Car", 7).get(); }},
    };
    std::mt19937 random(21);
    for (const Buyer& buyer : buyers) {
        SCOPED_TRACE(buyer.what);
        for (int round = 0; round < 24; ++round) {
            const int reportsBeforeKill = std::uniform_int_distribution<int>(1, 200)(random);
            const int waitMicros = std::uniform_int_distribution<int>(0, 300)(random);
            testing_support::ScratchDir dir;
            engine::EngineConfig config;
            config.persistentDataDir = dir.path();
            config.logToStderr = false;
            ASSERT_EQ(runBuyerKilled(buyer, config, reportsBeforeKill, waitMicros), reportsBeforeKill);

            engine::Engine reopened(config);
            const int owned = buyer.owned();
            ASSERT_TRUE(owned == 0 || owned == 1) << owned;
            EXPECT_EQ(keys::TotalCoins.get(), kStartCoins - owned * kPrice)
                << "round " << round << ", killed after " << reportsBeforeKill << " purchases and " << waitMicros
                << " us";
        }
    }
}

} // namespace
