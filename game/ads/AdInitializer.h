#pragma once
// The ad mediation controller's process-wide state. The ad settings document fills the dialogue
// texts and versions, the icon list and the icon delay; the dialogue schedule, the delay gate and
// the failure counting keep the rest. Every field goes back to its initial value with a new Engine.

#include "ApplicationBrand.h"
#include "IconAd.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessStatic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class AdInitializer : public engine::Behaviour {
    SD_COMPONENT(AdInitializer, engine::Behaviour)

public:
    template <class T> using Static = engine::ProcessStatic<T>;

    inline static Static<bool> DailyRewardCheck{false};
    inline static Static<bool> AllowedChartboostInitialization{false};
    inline static Static<bool> ShouldShowUpdateDialogue{false};
    inline static Static<bool> ShouldShowPrivacyDialogue{false};
    inline static Static<bool> ShouldShowInformationDialogue{false};
    inline static Static<bool> WillShowInformationDialogue{false};
    inline static Static<std::string> InformationDialogueText;
    inline static Static<std::string> InformationDialogueHeading;
    inline static Static<float> InformationDialogueVersion{0.0f};
    inline static Static<bool> WillShowPrivacyDialogue{false};
    inline static Static<float> UpdateDialogueVersion{0.0f};
    inline static Static<std::string> UpdateDialogueText;
    inline static Static<std::string> PrivacyDialogueText;
    inline static Static<std::string> PrivacyDialogueURL;
    inline static Static<std::int32_t> UpdateDialogueSkipCount{0};
    inline static Static<bool> WillShowUpdateDialogueOnMainMenu{false};
    inline static Static<std::int32_t> TotalFailuresToTest{10};
    inline static Static<std::int32_t> CurrentFailureIndex{0};
    inline static Static<float> AD_SHOW_DELAY{0.0f};
    inline static Static<bool> initialized{false};
    inline static Static<engine::Ref<AdInitializer>> intance;
    inline static Static<float> LastTime{-1.0f};
    inline static Static<std::vector<IconAd>> Icons;
    inline static Static<float> DelayPerIconAd{0.0f};
    /// The brand record in use; the same object as the identifiers asset's Brand once the
    /// controller has started.
    inline static Static<std::shared_ptr<ApplicationBrand>> SelectedBrand;

    /// The ad settings document's step of the start-up is over (applied or failed).
    static void AdFileDidLoaded();
};

} // namespace game
