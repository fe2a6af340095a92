/*
 * Turns the configured ShouldShow flags into the WillShow flags the watchers consume, using
 * counters and marks kept in the preferences. AdInitializer's settings must be filled in before
 * run() is called.
 */
#include "ServiceDialogueSchedule.h"

#include "AdInitializer.h"
#include "ORVASettings.h"
#include "VersionText.h"
#include "engine/core/Engine.h"
#include "game/state/NumberText.h"
#include "game/state/PrefKeys.h"

namespace game {

using engine::Debug;
namespace keys = state::keys;
using A = AdInitializer;

void ServiceDialogueSchedule::run() {
    // Update dialogue: the skip count advances even at starts where the version then suppresses it.
    std::int32_t skipped = keys::UpdateDialogueSkip.get();
    // With a skip count of 2 the stored counter goes 0 to 1, 1 to 2, then back to 0: two starts
    // are suppressed and the third goes on to the version check. A skip count of 0 leaves the
    // counter untouched.
    if (A::ShouldShowUpdateDialogue && A::UpdateDialogueSkipCount != 0) {
        if (skipped < A::UpdateDialogueSkipCount) {
            skipped = skipped + 1;
            A::ShouldShowUpdateDialogue = false;
        } else {
            skipped = 0;
        }
        keys::UpdateDialogueSkip.set(skipped);
    }
    const std::string& installed = ORVASettings::getBUNDLE_VERSION();
    if (A::ShouldShowUpdateDialogue && !VersionText::isNewer(A::UpdateDialogueVersion, installed))
        A::ShouldShowUpdateDialogue = false;

    // Privacy dialogue: once per installation, at the first start at which it is configured.
    if (A::ShouldShowPrivacyDialogue) {
        Debug::log("Show Privacy Policy");
        // The mark is set when the dialogue is scheduled, not when it is closed.
        if (keys::PrivacyPolicy.get() == 0) {
            A::WillShowPrivacyDialogue = true;
            keys::PrivacyPolicy.set(1);
        }
    }

    // Information dialogue: once per version.
    if (A::ShouldShowInformationDialogue) {
        // The version is part of the key, so a new information version starts unmarked.
        const auto key = keys::InformationVersion(state::NumberText::shortest(A::InformationDialogueVersion));
        Debug::logError("Getting ", key.name);
        if (key.get() == 0) {
            A::WillShowInformationDialogue = true;
            key.set(1);
        } else {
            A::WillShowInformationDialogue = false;
        }
    } else {
        Debug::logError("Dont Show");
    }

    // Copied last, after both the skip count and the version had their chance to clear it.
    A::WillShowUpdateDialogueOnMainMenu = A::ShouldShowUpdateDialogue.get();
    Debug::log("Final Show Update Dialogue Values | ", A::WillShowUpdateDialogueOnMainMenu ? "True" : "False",
               " | ", A::UpdateDialogueVersion.get(), " | ", A::UpdateDialogueText.get(), " | ",
               A::UpdateDialogueSkipCount.get());
    Debug::log("Current Version ", installed, "Latest Live Version ", A::UpdateDialogueVersion.get(),
               " SavedSkipCount ", skipped);
}

} // namespace game
