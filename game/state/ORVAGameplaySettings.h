#pragma once
// The game side's settings asset: product catalogue, frame pacing, number of levels, level-button
// style, daily-reward switches and the main menu's scene name. Loaded once per process from the
// resource "GameplaySettings"; a missing or unreadable resource gives a blank asset with defaults.

#include "ProductInfo.h"
#include "engine/core/ProcessStatic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

enum class vSyncCountType : std::int32_t {
    DontvSync = 0,
    EqualOfRefreshRate = 1,
    HalfOfRefreshRate = 2,
};

enum class SelectionScreenButtonsType : std::int32_t {
    SimpleButtons = 0,
    ScrollableButtons = 1,
    ExtraOption1 = 2,
    ExtraOption2 = 3,
    ExtraOption3 = 4,
    CustomIndex = 5,
};

class ORVAGameplaySettings {
public:
    static constexpr const char* cbSettingsAssetName = "GameplaySettings";
    static constexpr const char* cbSettingsPath = "ORVAAds/ORVAAdsEditorUI/Resources";
    static constexpr const char* cbSettingsAssetExtension = ".asset";

    std::vector<ProductInfo> Products;
    vSyncCountType vSync = vSyncCountType::DontvSync;
    std::int32_t TargetFrameRate = 60;
    std::int32_t TotalLevels = 10;
    SelectionScreenButtonsType ButtonsTypeInLevelSelection = SelectionScreenButtonsType::SimpleButtons;
    std::int32_t ButtonsTypeInLevelSelectionIndex = 0;
    bool AlwaysShowDailyRewardOnStart = false;
    float HoursToCheckBeforeNextReward = 24.0f;
    bool DailyRewards = false;
    std::string MAIN_MENU_NAME = "MainMenu";

    /// The single asset; loaded on first use, never empty.
    static ORVAGameplaySettings& Instance();

    /// Refreshes every record's purchased count, then returns the asset's own array.
    static std::vector<ProductInfo>& getProducts();
    static std::int32_t getTargetFrameRate() { return Instance().TargetFrameRate; }
    static std::int32_t getTotalNoOfLevels() { return Instance().TotalLevels; }
    static std::int32_t getvSyncType() { return static_cast<std::int32_t>(Instance().vSync); }
    static std::int32_t getButtonsTypeInLevelSelectionIndex() {
        return Instance().ButtonsTypeInLevelSelectionIndex;
    }
    static bool getAlwaysShowDailyRewardOnStart() { return Instance().AlwaysShowDailyRewardOnStart; }
    static float getHoursToCheckBeforeNextReward() { return Instance().HoursToCheckBeforeNextReward; }
    static bool getDailyRewardsAllowed() { return Instance().DailyRewards; }
    static const std::string& getMAIN_MENU_NAME() { return Instance().MAIN_MENU_NAME; }
    static void SetSelectionScreenButtonsType(SelectionScreenButtonsType type) {
        Instance().ButtonsTypeInLevelSelection = type;
    }
    static void SetMAIN_MENU_NAME(std::string id) { Instance().MAIN_MENU_NAME = std::move(id); }
    /// Numbers the records by their position, which the store relies on when it looks one up.
    void RefreshProductIds();
    /// Authoring hook; nothing to do in the game.
    static void DirtyEditor() {}

    /// Reads an asset from its XML text; nothing when the text is not an ORVAGameplaySettings.
    static std::shared_ptr<ORVAGameplaySettings> fromResource(const char* resourceName);

private:
    inline static engine::ProcessStatic<std::shared_ptr<ORVAGameplaySettings>> instance;
};

} // namespace game
