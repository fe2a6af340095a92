#pragma once
// The commentator and the landing help. A line picked at random from the matching list fades in
// over a second, stays, and fades out over two; a bad-going line also ends the level with the
// try-again result. On the very first level the air-controls help holds the game almost still
// until the player dismisses it.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStatic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Text;
class VehicleController;
} // namespace engine

namespace game {

class HelpManager : public engine::Behaviour {
    SD_COMPONENT(HelpManager, engine::Behaviour)

public:
    inline static engine::ProcessStatic<engine::Ref<HelpManager>> Instance;

    SD_PROPERTY(engine::Ref<engine::GameObject>, AirControlsHelpImage);
    SD_PROPERTY(engine::Ref<engine::AudioSource>, GameStartSound);
    SD_PROPERTY(engine::Ref<engine::Text>, liveCommentaryText);
    SD_PROPERTY(float, commentaryTextDisappearingTime) = 3.0f;
    SD_PROPERTY(std::vector<std::string>, goodGoingStringArrays);
    SD_PROPERTY(std::vector<std::string>, tryToImproveStringArrays);
    SD_PROPERTY(std::vector<std::string>, badGoingStringArrays);
    SD_PROPERTY(std::vector<std::string>, perfectLandingStringArrays);
    SD_PROPERTY(std::vector<std::string>, worstLandingStringArrays);
    SD_PROPERTY(engine::Ref<engine::GameObject>, playerCar);
    SD_PROPERTY(engine::Ref<engine::VehicleController>, playerCarController);
    SD_PROPERTY(std::int32_t, isFirstTime) = 1;

    void awake() override;
    void start() override;

    void showAirControlsHelpImage();
    void hideAirHelpImage();
    bool getIsFirstTime() const { return isFirstTime < 2; }
    void setIsFirstTime();
    void showGoodGoingString();
    void showBadGoingString();
    void showPerfectLandingString();
    void showWorstLandingString();
    /// Landing verdicts spoken in this engine (perfect, short, very short), for the audit.
    static std::int64_t verdictsSpoken(engine::Engine& engine) { return engine.local<SpokenVerdicts>().count; }
    bool checkPlayerOnGround();
    void setLiveCommentary(const std::string& newText);
    void hideLiveCommentary();
    void ShowTryAgain();
    engine::Routine FadeTextToFullAlpha(float t, engine::Ref<engine::Text> i);
    engine::Routine FadeTextToZeroAlpha(float t, engine::Ref<engine::Text> i);

    static void bindMethods(engine::MethodTable& t);
    SD_PROPERTY_TABLE_IN_SOURCE;

private:
    struct SpokenVerdicts {
        std::int64_t count = 0;
    };
    void countVerdict() { ++engine::Engine::current().local<SpokenVerdicts>().count; }
    void showLineFrom(const std::vector<std::string>& lines);
};

} // namespace game
