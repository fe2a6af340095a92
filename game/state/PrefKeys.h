#pragma once
// The catalogue of everything the game keeps in the preference store: one line per saved value,
// with its key exactly as stored, its kind, the value an absent key reads as, and its meaning.
// Keys are case-sensitive and keep their historical spellings ("DayBasedRatingRemindMeLatterStarted").
//
// Sections: [fixed keys] [key families]

#include "PrefKey.h"

#include <array>
#include <string>
#include <string_view>

namespace game::state::keys {

// [fixed keys] ---------------------------------------------------------------------------------

// Progress and choices
inline constexpr IntKey SelectedLevel{"SelectedLevel", 0};     // level to play, from 0
inline constexpr IntKey SelectedVehicle{"SelectedVehicle", 0}; // index into the controller's vehicles
inline constexpr IntKey SelectedMode{"SelectedMode", 0};       // 0 timed mode, anything else free mode
inline constexpr IntKey SelectedRamp{"SelectedRamp", 0};       // ramp layout to activate
inline constexpr IntKey SelectedBase{"SelectedBase", 0}; // base world 0..4 (City, Track, Forest, Hilly, Site)
inline constexpr IntKey SelectedCharColor{"SelectedCharColor", 0}; // character colour 0..4
inline constexpr IntKey SelectedCar{"SelectedCar", 0};             // last index of the car window; never read
inline constexpr IntKey UnlockedLevelsCount{"UnlockedLevelsCount", 0}; // level i playable when i is below it
inline constexpr IntKey TotalLevels{"TotalLevels", 0}; // copied from the gameplay settings at start
inline constexpr IntKey firstTime{"firstTime", 1};     // 1 + dismissals of the air-controls help
inline constexpr IntKey ImageName{"ImageName", 0};     // number of the last saved photo

// Wallet
inline constexpr IntKey TotalCoins{"TotalCoins", 0};
inline constexpr IntKey TotalDiamonds{"TotalDiamonds", 0};

// Audio and display
inline constexpr IntKey SoundOFF{"SoundOFF", 0};         // 1 off, 0 on; nothing reads it back
inline constexpr IntKey QualityLevel{"QualityLevel", 0}; // engine graphics quality level
inline constexpr FloatKey BackgroundMusicVolume{"BackgroundMusicVolume", 0.0f};
inline constexpr FloatKey EffectsVolume{"EffectsVolume", 0.0f};
inline constexpr IntKey WindowFullscreen{"WindowFullscreen", 0}; // 1 the desktop window covers the screen
inline constexpr IntKey WindowWidth{"WindowWidth", 0};           // desktop window size in points; 0 none kept
inline constexpr IntKey WindowHeight{"WindowHeight", 0};

// Navigation
inline constexpr StringKey ORVASceneToLoadName{"ORVASceneToLoadName"}; // scene the loading scene opens next
inline constexpr StringKey StoreBackScene{"StoreBackScene"};           // "MainMenu" or "LevelSelection"
inline constexpr StringKey ProductBackScene{"ProductBackScene"};       // "MainMenu"

// Daily rewards (date-time texts: see DateTimeText)
inline constexpr StringKey LastSavedTime{"LastSavedTime"}; // moment of the last claim
inline constexpr IntKey NextDailyRewardToShowIndex{"NextDailyRewardToShowIndex", 0}; // next day, wraps to 0
inline constexpr IntKey DailyRewardToShowNow{"DailyRewardToShowNow", 0};             // claimable day; -1 none

// Rating scheduler
inline constexpr StringKey LastLaunchTime{"LastLaunchTime"}; // start of the previous run; empty first run
inline constexpr StringKey DayBasedRatingTimeStart{"DayBasedRatingTimeStart"}; // day timer (re)start
inline constexpr IntKey LaunchedCount{"LaunchedCount", 0}; // launches since the counter reset
inline constexpr IntKey DayBasedRatingRemindMeLatterStarted{"DayBasedRatingRemindMeLatterStarted",
                                                            0}; // 1 reminder threshold
inline constexpr IntKey LaunchCountRemindMeLatterStarted{"LaunchCountRemindMeLatterStarted",
                                                         0};             // 1 reminder threshold
inline constexpr IntKey RatingSystemDisabled{"RatingSystemDisabled", 0}; // 1 after rating: event prompts stop

// Ads
inline constexpr IntKey RemoveAds{"RemoveAds", 0}; // 1 no banners, no interstitials
inline constexpr IntKey UnlockAll{"UnlockAll", 0}; // 1 everything unlocked
inline constexpr IntKey UpdateDialogueSkip{"UpdateDialogueSkip",
                                           0};             // starts since the update dialogue was due
inline constexpr IntKey PrivacyPolicy{"PrivacyPolicy", 0}; // 1 once the privacy dialogue was scheduled

// [key families] -------------------------------------------------------------------------------

/// Purchased count of catalogue product `productId`: "Product" + the id in decimal (Product0, Product7).
IntFamilyKey Product(int productId);

/// The garage vehicles, whose bought flag (1) is kept under the vehicle's name in upper case.
inline constexpr std::array<std::string_view, 9> kGarageVehicleNames{"MUSTANG",
                                                                     "LE_MANS",
                                                                     "BUGATTI",
                                                                     "DESTRUCTIBLE_CAR_ONE",
                                                                     "DESTRUCTIBLE_CAR_TWO",
                                                                     "DESTRUCTIBLE_JEEP_ONE",
                                                                     "DESTRUCTIBLE_JEEP_TWO",
                                                                     "DALA",
                                                                     "TRUCK"};
/// Bought flag of a garage vehicle, by the name of its list entry (upper-cased here).
IntFamilyKey GarageVehicle(std::string_view vehicleName);

/// Unlock flag of a vehicle button: the button's editor-set prefix + its number in decimal.
IntFamilyKey VehicleButtonUnlocked(std::string_view prefix, int buttonNumber);

/// Stars coloured on a result row 0..4 ("Star" + row); nothing writes these.
IntFamilyKey Star(int row);

/// First-visit marker of a scene: the scene's name, 1 on the first visit; only its presence is read.
IntFamilyKey SceneVisited(std::string_view sceneName);

/// Occurrences of a watched rating event since its counter was reset: the event's name.
IntFamilyKey RatingEventCount(std::string_view eventName);

/// Occurrences of an ad event skipped since its last served ad: the event type's member name +
/// "SkipCount" (GameCompleteSkipCount).
IntFamilyKey AdEventSkipCount(std::string_view eventTypeName);

/// 1 once that information-dialogue version was scheduled: "InformationVersion" + the version text.
IntFamilyKey InformationVersion(std::string_view versionText);

/// UI colour theme: slot name + channel letter (MainColorR .. SecondaryTextColorA).
inline constexpr std::array<std::string_view, 4> kColorSlots{"MainColor", "SecondaryColor", "TextColor",
                                                             "SecondaryTextColor"};
inline constexpr std::array<char, 4> kColorChannels{'R', 'G', 'B', 'A'};
FloatFamilyKey ColorChannel(std::string_view slot, char channel);

} // namespace game::state::keys
