#pragma once
// Settings classes of features whose own code has not taken them over yet: the fields with plain values and
// their constructor defaults. Fields typed by a feature's own kinds (its enums, rows and records) come with
// that feature, which then moves the class next to its code.
#include "game/framework/settings/ConfigBase.h"
#include "engine/math/MathData.h"
#include "engine/scene/GameObject.h"
#include "game/framework/utility/AssetPathRef.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Nerith::Framework {

class AppLaunchConfig : public GameConfig<AppLaunchConfig> {
public:
    static constexpr std::string_view kName = "AppLaunchConfig";
    std::string GameMainName{"GameMain"};
    std::vector<std::string> LoadTips{};
    float RotationDuration{4};
    static void describe(engine::data::Describe<AppLaunchConfig>& d);
};

class GameConsoleConfig : public GameConfig<GameConsoleConfig> {
public:
    static constexpr std::string_view kName = "GameConsoleConfig";
    bool IsDebug{true};
    std::int32_t MaxLogCount{200};
    glm::vec2 NativeResolution{1080, 1920};
    bool IsShowFps{true};
    static void describe(engine::data::Describe<GameConsoleConfig>& d);
};

class OnlyOneGiftConfig : public GameConfig<OnlyOneGiftConfig> {
public:
    static constexpr std::string_view kName = "OnlyOneGiftConfig";
    std::vector<std::int32_t> ExternalDisplayShopPackIds1{};
    std::vector<std::int32_t> ExternalDisplayShopPackIds2{};
    std::vector<std::int32_t> ExternalDisplayShopPackIds3{};
    std::vector<std::int32_t> ExternalDisplayShopPackIds4{};
    std::vector<std::int32_t> ExternalDisplayShopPackIds5{};
    std::vector<std::int32_t> ExternalDisplayShopPackIds6{};
    static void describe(engine::data::Describe<OnlyOneGiftConfig>& d);
};

class PhoneChatConfig : public GameConfig<PhoneChatConfig> {
public:
    static constexpr std::string_view kName = "PhoneChatConfig";
    float FirstContentUpdatingTimeDelta{0.3f};
    float UpdatingTimeDelta{0.8f};
    AssetPathRef PlayerHeadImagePath{};
    static void describe(engine::data::Describe<PhoneChatConfig>& d);
};

// The save system's settings as authored; the record manager takes a copy of them at start-up.
class RecordConfig : public GameConfig<RecordConfig> {
public:
    static constexpr std::string_view kName = "RecordConfig";
    static constexpr std::int32_t kDefaultLoadFileBusyRetryCount = 10;
    std::int32_t LoadFileBusyRetryCount{kDefaultLoadFileBusyRetryCount};
    bool IsShowDebugLog{false};
    float BackupInterval{300};
    std::int32_t MaxBackupCount{100};
    static void describe(engine::data::Describe<RecordConfig>& d);
    // A negative retry count would give up on the save at once and start an empty record over it: such a
    // value is refused with a warning and the default kept.
    void OnLoaded();
};

class TaskConfig : public GameConfig<TaskConfig> {
public:
    static constexpr std::string_view kName = "TaskConfig";
    static void describe(engine::data::Describe<TaskConfig>& d);
};

class ToDoListConfig : public GameConfig<ToDoListConfig> {
public:
    static constexpr std::string_view kName = "ToDoListConfig";
    glm::vec3 HandShift{};
    float HandExistTime{3};
    float HandExistMaxTimes{3};
    std::int32_t JumpCameraSize{15};
    std::int32_t Level1SecretaryID{4001};
    static void describe(engine::data::Describe<ToDoListConfig>& d);
};

// The finger hints' step lists; the pages that offer a hint read the four limits themselves.
class WeakGuideConfig : public GameConfig<WeakGuideConfig> {
public:
    static constexpr std::string_view kName = "WeakGuideConfig";
    enum class GuideElement : std::int32_t { Finger_1 = 0, Finger_2 = 1, LightCircle = 2, Open = 3 };
    struct WeakGuideStepInfo {
        WeakGuideConfig::GuideElement GuideElement{WeakGuideConfig::GuideElement::Finger_1};
        std::string TargetPathInHierarchy;
        std::string WeakGuideUIRefId;
        std::string WeakGuideUIRefGroupId;
        float StepStartDelayTime{0};
        float StepAutoCloseTime{0};
        bool IsPermanent{false};
        std::string Notes;
        engine::Ref<engine::GameObject> TargetUIRefObj;
        static void describe(engine::data::Describe<WeakGuideStepInfo>& d);
    };
    // ChapterTaskPurpose is the task row's purpose by its number (BuildArea 0 ... UpgradeFacilityInArea 3).
    struct TaskWeakGuideInfo {
        std::int32_t ChapterTaskPurpose{0};
        std::vector<WeakGuideStepInfo> TaskWeakGuideStepInfoList;
        static void describe(engine::data::Describe<TaskWeakGuideInfo>& d);
    };
    TaskWeakGuideInfo BuildAreaTaskWeakGuideInfo{0, {}};
    TaskWeakGuideInfo BuildFacilityInAreaTaskWeakGuideInfo{1, {}};
    TaskWeakGuideInfo UpgradeAreaTaskWeakGuideInfo{2, {}};
    TaskWeakGuideInfo UpgradeFacilityInAreaTaskWeakGuideInfo{3, {}};
    std::int32_t FacilityUpgradeGuidanceTriggerCountLimit{25};
    std::int32_t BuildBtnTriggerCountLimit{3};
    std::int32_t TenantSignGuidancePlayerFameLimit{20};
    std::int32_t MainPageDoubleIncomeGuideUnlockLevel{20};
    std::vector<WeakGuideStepInfo> FacilityUpgradeBtn_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> OtherCanUpgradeFacility_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> TenantSignBtn_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> BuildBtn_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> TenantGridADRefresh_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> TenantUnReach_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> DoubleIncomeADBtn_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> DoubleIntimacyADBtn_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> TaskBtn_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> MainPageDoubleIncomeFree_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> MainPageDoubleIncome_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> MainPageTask_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> MainPageMap_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> SignPageSign_WeakGuideInfo;
    std::vector<WeakGuideStepInfo> SignPagePostAD_WeakGuideInfo;
    static void describe(engine::data::Describe<WeakGuideConfig>& d);
};

class WealthRankConfig : public GameConfig<WealthRankConfig> {
public:
    static constexpr std::string_view kName = "WealthRankConfig";
    std::map<std::int32_t, AssetPathRef> TopIconImages{};
    AssetPathRef PlayerIcon{};
    static void describe(engine::data::Describe<WealthRankConfig>& d);
};

// Makes every class above known to the content loader (idempotent).
void RegisterFeatureConfigs();

} // namespace Nerith::Framework
