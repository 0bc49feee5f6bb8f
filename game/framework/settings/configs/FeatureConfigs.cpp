#include "game/framework/settings/configs/FeatureConfigs.h"

#include "engine/core/Log.h"

namespace Nerith::Framework {

using engine::data::Describe;


void AppLaunchConfig::describe(Describe<AppLaunchConfig>& d) {
    d.base<GameConfig<AppLaunchConfig>>()
        .field("GameMainName", &AppLaunchConfig::GameMainName)
        .field("LoadTips", &AppLaunchConfig::LoadTips)
        .field("RotationDuration", &AppLaunchConfig::RotationDuration);
}

void GameConsoleConfig::describe(Describe<GameConsoleConfig>& d) {
    d.base<GameConfig<GameConsoleConfig>>()
        .field("IsDebug", &GameConsoleConfig::IsDebug)
        .field("MaxLogCount", &GameConsoleConfig::MaxLogCount)
        .field("NativeResolution", &GameConsoleConfig::NativeResolution)
        .field("IsShowFps", &GameConsoleConfig::IsShowFps);
}

void OnlyOneGiftConfig::describe(Describe<OnlyOneGiftConfig>& d) {
    d.base<GameConfig<OnlyOneGiftConfig>>()
        .field("ExternalDisplayShopPackIds1", &OnlyOneGiftConfig::ExternalDisplayShopPackIds1)
        .field("ExternalDisplayShopPackIds2", &OnlyOneGiftConfig::ExternalDisplayShopPackIds2)
        .field("ExternalDisplayShopPackIds3", &OnlyOneGiftConfig::ExternalDisplayShopPackIds3)
        .field("ExternalDisplayShopPackIds4", &OnlyOneGiftConfig::ExternalDisplayShopPackIds4)
        .field("ExternalDisplayShopPackIds5", &OnlyOneGiftConfig::ExternalDisplayShopPackIds5)
        .field("ExternalDisplayShopPackIds6", &OnlyOneGiftConfig::ExternalDisplayShopPackIds6);
}

void PhoneChatConfig::describe(Describe<PhoneChatConfig>& d) {
    d.base<GameConfig<PhoneChatConfig>>()
        .field("FirstContentUpdatingTimeDelta", &PhoneChatConfig::FirstContentUpdatingTimeDelta)
        .field("UpdatingTimeDelta", &PhoneChatConfig::UpdatingTimeDelta)
        .field("PlayerHeadImagePath", &PhoneChatConfig::PlayerHeadImagePath);
}

void RecordConfig::describe(Describe<RecordConfig>& d) {
    d.base<GameConfig<RecordConfig>>()
        .field("LoadFileBusyRetryCount", &RecordConfig::LoadFileBusyRetryCount)
        .field("IsShowDebugLog", &RecordConfig::IsShowDebugLog)
        .field("BackupInterval", &RecordConfig::BackupInterval)
        .field("MaxBackupCount", &RecordConfig::MaxBackupCount);
}

void RecordConfig::OnLoaded() {
    if (LoadFileBusyRetryCount >= 0) return;
    engine::logWarning("RecordConfig: LoadFileBusyRetryCount " + std::to_string(LoadFileBusyRetryCount) +
                       " refused (it cannot be negative); " + std::to_string(kDefaultLoadFileBusyRetryCount) +
                       " is used");
    LoadFileBusyRetryCount = kDefaultLoadFileBusyRetryCount;
}

void TaskConfig::describe(Describe<TaskConfig>& d) {
    d.base<GameConfig<TaskConfig>>();
}

void ToDoListConfig::describe(Describe<ToDoListConfig>& d) {
    d.base<GameConfig<ToDoListConfig>>()
        .field("HandShift", &ToDoListConfig::HandShift)
        .field("HandExistTime", &ToDoListConfig::HandExistTime)
        .field("HandExistMaxTimes", &ToDoListConfig::HandExistMaxTimes)
        .field("JumpCameraSize", &ToDoListConfig::JumpCameraSize)
        .field("Level1SecretaryID", &ToDoListConfig::Level1SecretaryID);
}

void WeakGuideConfig::describe(Describe<WeakGuideConfig>& d) {
    d.base<GameConfig<WeakGuideConfig>>()
        .field("FacilityUpgradeGuidanceTriggerCountLimit", &WeakGuideConfig::FacilityUpgradeGuidanceTriggerCountLimit)
        .field("BuildBtnTriggerCountLimit", &WeakGuideConfig::BuildBtnTriggerCountLimit)
        .field("TenantSignGuidancePlayerFameLimit", &WeakGuideConfig::TenantSignGuidancePlayerFameLimit)
        .field("MainPageDoubleIncomeGuideUnlockLevel", &WeakGuideConfig::MainPageDoubleIncomeGuideUnlockLevel);
}

void WealthRankConfig::describe(Describe<WealthRankConfig>& d) {
    d.base<GameConfig<WealthRankConfig>>()
        .field("TopIconImages", &WealthRankConfig::TopIconImages)
        .field("PlayerIcon", &WealthRankConfig::PlayerIcon);
}

void RegisterFeatureConfigs() {
    AppLaunchConfig::Register();
    GameConsoleConfig::Register();
    OnlyOneGiftConfig::Register();
    PhoneChatConfig::Register();
    RecordConfig::Register();
    TaskConfig::Register();
    ToDoListConfig::Register();
    WeakGuideConfig::Register();
    WealthRankConfig::Register();
}

} // namespace Nerith::Framework
