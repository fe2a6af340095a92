#include "AdState.h"

#include "ORVASettings.h"

namespace game {

void AdState::apply(AdSettingsModel model) {
    ApplicationBrandNameSTR = std::move(model.ApplicationBrandNameSTR);
    if (model.delayPerIconAd) DelayPerIconAd = *model.delayPerIconAd;
    if (model.icons) Icons = std::move(*model.icons);
    AdEvents = std::move(model.AdEvents);
    FailureStack = std::move(model.FailureStack);

    // Only identifiers the document gives with a value replace the asset's.
    ORVASettings& ids = ORVASettings::Instance();
    for (const auto& id : model.identifiers) {
        if (id.value.empty() || id.setting.empty()) continue;
#define SD_ORVA_ASSIGN(field, initial)                                                                       \
    if (id.setting == #field) ids.field = id.value;
        SD_ORVA_STRING_FIELDS(SD_ORVA_ASSIGN)
#undef SD_ORVA_ASSIGN
    }
    if (model.adShowDelay) ids.AD_SHOW_DELAY = *model.adShowDelay;

    if (model.update) {
        ShouldShowUpdateDialogue = true;
        UpdateDialogueSkipCount = model.update->SkipCount;
        UpdateDialogueText = std::move(model.update->Text);
        UpdateDialogueVersion = model.update->LiveVersion;
    }
    if (model.information) {
        ShouldShowInformationDialogue = true;
        InformationDialogueText = std::move(model.information->Text);
        InformationDialogueHeading = std::move(model.information->Heading);
        InformationDialogueVersion = model.information->InformationVersion;
    }
    if (model.privacy) {
        ShouldShowPrivacyDialogue = true;
        PrivacyDialogueText = std::move(model.privacy->Text);
        PrivacyDialogueURL = std::move(model.privacy->PrivacyURL);
    }
}

} // namespace game
