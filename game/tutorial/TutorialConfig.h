#pragma once
// The tutorial's settings asset: the guide catalogue in priority order and the values the tutorial pages and
// the sim read.
#include "cfg/Enums.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/framework/settings/ConfigBase.h"
#include "game/framework/settings/GuideIds.h"

#include "engine/data/Values.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace NxGame::GameApp {
enum class UIStateId : int;
}

namespace AppLogic {

class TutorialFlowGraphModel;

enum class GuideConditionType : std::int32_t {
    None = 0, CurrencyLessThan = 1, CurrencyMoreThan = 2, DevZoneTrouble = 3, PowerValueLessThan = 4,
    CurrentLevelId = 5, PlayerLevelMoreThanOrEqual = 6, PlayerLevelLessThan = 7, RoomHaveTenant = 8,
    CompleteGuide = 9, TargetAreaIsLocked = 10, TargetLevelIsLocked = 11, TargetRoomHaveTenant = 12,
    RoomHavePet = 13, TargetRoomNotHavePet = 14, RoomHaveTenantAndNoTrouble = 15, AnyRoomMeetRequirements = 16,
};

enum class SelectConditionType : std::int32_t {
    HaveTenant = 0, HaveTenantAndNotSpawning = 1, NotHaveTenant = 2, HavePet = 3, NotHavePet = 4, NotTrouble = 5,
    HaveTenantAndSigning = 6,
};

// Footstep groups a guide can loop; each names a list of clips in the settings.
enum class TutorialAudioGroupType : std::int32_t {
    FootStep_CommonMan = 0, FootStep_CommonWoman = 1, FootStep_BarlowOutDoor = 2, FootStep_BarlowInDoor = 3,
    FootStep_HurriedManager = 4,
};

struct GuideTriggerCondition {
    GuideConditionType Type = GuideConditionType::None;
    cfg::Hearthold::GameCurrencyType CurrencyType{};
    std::int64_t CurrencyAmount = 0;
    float PowerValue = 0;
    std::int32_t PlayerLevel = 0;
    std::int32_t LevelId = 0;
    std::int32_t RoomId = 0;
    std::string GuideId;
    std::vector<SelectConditionType> SelectConditionList;
    static void describe(engine::data::Describe<GuideTriggerCondition>& d);
};

struct GuideInfo {
    std::string GuideId;
    // The graph asset by its resource path under GameConfigs ("Tutorial/Guide_CoreGameplay").
    engine::data::AssetRef<TutorialFlowGraphModel> TutorialFlowGraph;
    bool isEnabled = false;
    NxGame::GameApp::UIStateId TargetUIStateId{};
    std::vector<GuideTriggerCondition> TriggerConditionList;
    static void describe(engine::data::Describe<GuideInfo>& d);
};

class TutorialConfig : public Nerith::Framework::GameConfig<TutorialConfig> {
public:
    static constexpr std::string_view kName = "TutorialConfig";
    static constexpr const char *GuideId_Contract = Nerith::Framework::GuideIds::ClerkRoom;
    bool AutoFinishOutDatedGuide{true};
    std::int32_t AutoFinishHigherLevel{5};
    std::vector<GuideInfo> AllGuideInfos;
    std::int32_t TextAudioInterval{2};
    float TextAnimSpeed{25};
    // One is picked at random for a dialog line without its own voice.
    std::vector<Nerith::Framework::Audio::AudioClipName> TypeAudio;
    bool IsAllowSkipDialog{false};
    float TroubleFixDuration{5};
    std::int32_t TroubleTriggerLevel{6};
    float ContractProductionSpeedMultiplier{30};
    // Clip names by group.
    std::map<TutorialAudioGroupType, std::vector<std::string>> AudioGroupMap;
    static void describe(engine::data::Describe<TutorialConfig>& d);
    // The enums the catalogue names by text.
    static void RegisterTypes(engine::data::TypeRegistry& registry);
};

} // namespace AppLogic
