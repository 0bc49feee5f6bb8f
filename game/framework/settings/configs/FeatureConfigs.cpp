/*
 * Tells the data layer which members of the settings classes are fields, and under which text name
 * each is stored. Every describe pairs names with member pointers; the settings classes add their
 * GameConfig base first, while the two nested weak-guide records have none. A member left out of
 * its describe has no name for data to fill. RegisterFeatureConfigs then calls Register on each
 * settings class, and RecordConfig has a further step for after loading that replaces a value it
 * cannot accept.
 */
#include "game/framework/settings/configs/FeatureConfigs.h"

#include "engine/data/TypeRegistry.h"

#include "engine/core/Log.h"

namespace Nerith::Framework {

using engine::data::Describe;


// The quoted text is the key, not the C++ member's own name: renaming the member alone changes
// nothing in the data, while changing the text cuts off values stored under the old one. kName is
// left out because it is a constant of the class, not a setting.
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

// The six lists are separate fields told apart by the last digit. They share one type, so a name
// paired with the wrong member would still compile and quietly fill the wrong list.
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

// kDefaultLoadFileBusyRetryCount stays out: it is the constant OnLoaded falls back on and cannot
// be set from data.
void RecordConfig::describe(Describe<RecordConfig>& d) {
    d.base<GameConfig<RecordConfig>>()
        .field("LoadFileBusyRetryCount", &RecordConfig::LoadFileBusyRetryCount)
        .field("IsShowDebugLog", &RecordConfig::IsShowDebugLog)
        .field("BackupInterval", &RecordConfig::BackupInterval)
        .field("MaxBackupCount", &RecordConfig::MaxBackupCount);
}

// Zero passes, as only a negative count is replaced. A loaded -3 gives a warning that names both
// -3 and 10, and the field ends up as 10.
void RecordConfig::OnLoaded() {
    if (LoadFileBusyRetryCount >= 0) return;
    engine::logWarning("RecordConfig: LoadFileBusyRetryCount " + std::to_string(LoadFileBusyRetryCount) +
                       " refused (it cannot be negative); " + std::to_string(kDefaultLoadFileBusyRetryCount) +
                       " is used");
    // Assigned after the message is built, since the message quotes the refused value from this
    // same field.
    LoadFileBusyRetryCount = kDefaultLoadFileBusyRetryCount;
}

// There are no fields of its own to list, yet the base is still described and the class registered
// like the others.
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
    // The steps name their art by text; the names come with the type, whoever loads it first.
    using G = WeakGuideConfig::GuideElement;
    // Each text stands for one enumerator, so "Finger_2" means value 1. An enumerator added to
    // GuideElement needs its pair here too, or it has no text name.
    engine::data::TypeRegistry::instance().addEnum<G>(
        {{"Finger_1", G::Finger_1}, {"Finger_2", G::Finger_2}, {"LightCircle", G::LightCircle}, {"Open", G::Open}});
    // Fields are bound by name and pointer, so their order here need not match the class, and does
    // not. The step lists and task records are named like plain fields; their contents are laid
    // out by the describe functions of their own types.
    d.base<GameConfig<WeakGuideConfig>>()
        .field("FacilityUpgradeGuidanceTriggerCountLimit", &WeakGuideConfig::FacilityUpgradeGuidanceTriggerCountLimit)
        .field("BuildBtnTriggerCountLimit", &WeakGuideConfig::BuildBtnTriggerCountLimit)
        .field("TenantSignGuidancePlayerFameLimit", &WeakGuideConfig::TenantSignGuidancePlayerFameLimit)
        .field("BuildAreaTaskWeakGuideInfo", &WeakGuideConfig::BuildAreaTaskWeakGuideInfo)
        .field("BuildFacilityInAreaTaskWeakGuideInfo", &WeakGuideConfig::BuildFacilityInAreaTaskWeakGuideInfo)
        .field("UpgradeAreaTaskWeakGuideInfo", &WeakGuideConfig::UpgradeAreaTaskWeakGuideInfo)
        .field("UpgradeFacilityInAreaTaskWeakGuideInfo", &WeakGuideConfig::UpgradeFacilityInAreaTaskWeakGuideInfo)
        .field("MainPageDoubleIncomeGuideUnlockLevel", &WeakGuideConfig::MainPageDoubleIncomeGuideUnlockLevel)
        .field("FacilityUpgradeBtn_WeakGuideInfo", &WeakGuideConfig::FacilityUpgradeBtn_WeakGuideInfo)
        .field("OtherCanUpgradeFacility_WeakGuideInfo", &WeakGuideConfig::OtherCanUpgradeFacility_WeakGuideInfo)
        .field("TenantSignBtn_WeakGuideInfo", &WeakGuideConfig::TenantSignBtn_WeakGuideInfo)
        .field("BuildBtn_WeakGuideInfo", &WeakGuideConfig::BuildBtn_WeakGuideInfo)
        .field("TenantGridADRefresh_WeakGuideInfo", &WeakGuideConfig::TenantGridADRefresh_WeakGuideInfo)
        .field("TenantUnReach_WeakGuideInfo", &WeakGuideConfig::TenantUnReach_WeakGuideInfo)
        .field("DoubleIncomeADBtn_WeakGuideInfo", &WeakGuideConfig::DoubleIncomeADBtn_WeakGuideInfo)
        .field("DoubleIntimacyADBtn_WeakGuideInfo", &WeakGuideConfig::DoubleIntimacyADBtn_WeakGuideInfo)
        .field("TaskBtn_WeakGuideInfo", &WeakGuideConfig::TaskBtn_WeakGuideInfo)
        .field("MainPageDoubleIncomeFree_WeakGuideInfo", &WeakGuideConfig::MainPageDoubleIncomeFree_WeakGuideInfo)
        .field("MainPageDoubleIncome_WeakGuideInfo", &WeakGuideConfig::MainPageDoubleIncome_WeakGuideInfo)
        .field("MainPageTask_WeakGuideInfo", &WeakGuideConfig::MainPageTask_WeakGuideInfo)
        .field("MainPageMap_WeakGuideInfo", &WeakGuideConfig::MainPageMap_WeakGuideInfo)
        .field("SignPageSign_WeakGuideInfo", &WeakGuideConfig::SignPageSign_WeakGuideInfo)
        .field("SignPagePostAD_WeakGuideInfo", &WeakGuideConfig::SignPagePostAD_WeakGuideInfo);
}

// A plain struct, so no base is described. &S::GuideElement is the step's data member, not the
// enum of the same name in WeakGuideConfig.
void WeakGuideConfig::WeakGuideStepInfo::describe(Describe<WeakGuideStepInfo>& d) {
    using S = WeakGuideStepInfo;
    d.field("GuideElement", &S::GuideElement)
        .field("TargetPathInHierarchy", &S::TargetPathInHierarchy)
        .field("WeakGuideUIRefId", &S::WeakGuideUIRefId)
        .field("WeakGuideUIRefGroupId", &S::WeakGuideUIRefGroupId)
        .field("StepStartDelayTime", &S::StepStartDelayTime)
        .field("StepAutoCloseTime", &S::StepAutoCloseTime)
        .field("IsPermanent", &S::IsPermanent)
        .field("Notes", &S::Notes)
        .field("TargetUIRefObj", &S::TargetUIRefObj);
}

// ChapterTaskPurpose is a described field like any other, so loaded data can replace the 0 to 3
// that the four task members of WeakGuideConfig start with.
void WeakGuideConfig::TaskWeakGuideInfo::describe(Describe<TaskWeakGuideInfo>& d) {
    d.field("ChapterTaskPurpose", &TaskWeakGuideInfo::ChapterTaskPurpose)
        .field("TaskWeakGuideStepInfoList", &TaskWeakGuideInfo::TaskWeakGuideStepInfoList);
}

// The icons are kept as references: AssetPathRef describes GUID parts and a file id, so describing
// them here looks up no path and loads no asset.
void WealthRankConfig::describe(Describe<WealthRankConfig>& d) {
    d.base<GameConfig<WealthRankConfig>>()
        .field("TopIconImages", &WealthRankConfig::TopIconImages)
        .field("PlayerIcon", &WealthRankConfig::PlayerIcon);
}

// A new settings class needs a line here besides its describe. WeakGuideStepInfo,
// TaskWeakGuideInfo and AssetPathRef have none, as they are field types of the classes listed.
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
