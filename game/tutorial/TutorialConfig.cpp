/*
 * Tells the type registry how the guide catalogue and the tutorial settings are laid out, and
 * which texts stand for which enum values. The describe functions pair fields with their names;
 * RegisterTypes adds enums those fields use, then the UI framework's and the guide graph's types.
 * Currencies and audio clips are gathered from their own name lookups, while the other enums are
 * listed by hand, so a new enumerator there needs an entry before data can name it.
 */
#include "game/tutorial/TutorialConfig.h"

#include "game/tutorial/TutorialFlowGraph.h"
#include "game/ui/framework/UIFrameworkTypes.h"

namespace AppLogic {

using engine::data::Describe;

// One flat record serves all condition types, and TutorialManager reads just the fields that
// belong to Type. CurrencyMoreThan uses CurrencyType and CurrencyAmount; CurrentLevelId,
// TargetAreaIsLocked and TargetLevelIsLocked use LevelId; the two TargetRoom conditions use
// RoomId; SelectConditionList counts only for AnyRoomMeetRequirements.
void GuideTriggerCondition::describe(Describe<GuideTriggerCondition>& d) {
    d.field("Type", &GuideTriggerCondition::Type)
        .field("CurrencyType", &GuideTriggerCondition::CurrencyType)
        .field("CurrencyAmount", &GuideTriggerCondition::CurrencyAmount)
        .field("PowerValue", &GuideTriggerCondition::PowerValue)
        .field("PlayerLevel", &GuideTriggerCondition::PlayerLevel)
        .field("LevelId", &GuideTriggerCondition::LevelId)
        .field("RoomId", &GuideTriggerCondition::RoomId)
        .field("GuideId", &GuideTriggerCondition::GuideId)
        .field("SelectConditionList", &GuideTriggerCondition::SelectConditionList);
}

// A guide is disabled until isEnabled is set, and a disabled one is neither picked by the trigger
// check nor counted towards completion. TargetUIStateId must match the UI state before the
// conditions are tested.
void GuideInfo::describe(Describe<GuideInfo>& d) {
    d.field("GuideId", &GuideInfo::GuideId)
        .field("TutorialFlowGraph", &GuideInfo::TutorialFlowGraph)
        .field("isEnabled", &GuideInfo::isEnabled)
        .field("TargetUIStateId", &GuideInfo::TargetUIStateId)
        .field("TriggerConditionList", &GuideInfo::TriggerConditionList);
}

void TutorialConfig::describe(Describe<TutorialConfig>& d) {
    // AllAudioClipNames yields the value first and the name second, while addEnum takes the text
    // first, so each pair is turned round. The names are copied into strings that the list owns.
    std::vector<std::pair<std::string, Nerith::Framework::Audio::AudioClipName>> clips;
    for (const auto& [value, name] : Nerith::Framework::Audio::AllAudioClipNames()) clips.emplace_back(std::string(name), value);
    d.registry().addEnum(std::move(clips));
    // AudioGroupMap is keyed by TutorialAudioGroupType and TypeAudio holds clip names, so both
    // lean on enums registered with their texts.
    d.base<Nerith::Framework::GameConfig<TutorialConfig>>()
        .field("AutoFinishOutDatedGuide", &TutorialConfig::AutoFinishOutDatedGuide)
        .field("AutoFinishHigherLevel", &TutorialConfig::AutoFinishHigherLevel)
        .field("AllGuideInfos", &TutorialConfig::AllGuideInfos)
        .field("TextAudioInterval", &TutorialConfig::TextAudioInterval)
        .field("TextAnimSpeed", &TutorialConfig::TextAnimSpeed)
        .field("TypeAudio", &TutorialConfig::TypeAudio)
        .field("IsAllowSkipDialog", &TutorialConfig::IsAllowSkipDialog)
        .field("TroubleFixDuration", &TutorialConfig::TroubleFixDuration)
        .field("TroubleTriggerLevel", &TutorialConfig::TroubleTriggerLevel)
        .field("ContractProductionSpeedMultiplier", &TutorialConfig::ContractProductionSpeedMultiplier)
        .field("AudioGroupMap", &TutorialConfig::AudioGroupMap);
}

void TutorialConfig::RegisterTypes(engine::data::TypeRegistry& r) {
    // None makes no demand: the trigger check treats it as met.
    r.addEnum<GuideConditionType>({{"None", GuideConditionType::None},
                                   {"CurrencyLessThan", GuideConditionType::CurrencyLessThan},
                                   {"CurrencyMoreThan", GuideConditionType::CurrencyMoreThan},
                                   {"DevZoneTrouble", GuideConditionType::DevZoneTrouble},
                                   {"PowerValueLessThan", GuideConditionType::PowerValueLessThan},
                                   {"CurrentLevelId", GuideConditionType::CurrentLevelId},
                                   {"PlayerLevelMoreThanOrEqual", GuideConditionType::PlayerLevelMoreThanOrEqual},
                                   {"PlayerLevelLessThan", GuideConditionType::PlayerLevelLessThan},
                                   {"RoomHaveTenant", GuideConditionType::RoomHaveTenant},
                                   {"CompleteGuide", GuideConditionType::CompleteGuide},
                                   {"TargetAreaIsLocked", GuideConditionType::TargetAreaIsLocked},
                                   {"TargetLevelIsLocked", GuideConditionType::TargetLevelIsLocked},
                                   {"TargetRoomHaveTenant", GuideConditionType::TargetRoomHaveTenant},
                                   {"RoomHavePet", GuideConditionType::RoomHavePet},
                                   {"TargetRoomNotHavePet", GuideConditionType::TargetRoomNotHavePet},
                                   {"RoomHaveTenantAndNoTrouble", GuideConditionType::RoomHaveTenantAndNoTrouble},
                                   {"AnyRoomMeetRequirements", GuideConditionType::AnyRoomMeetRequirements}});
    r.addEnum<SelectConditionType>({{"HaveTenant", SelectConditionType::HaveTenant},
                                    {"HaveTenantAndNotSpawning", SelectConditionType::HaveTenantAndNotSpawning},
                                    {"NotHaveTenant", SelectConditionType::NotHaveTenant},
                                    {"HavePet", SelectConditionType::HavePet},
                                    {"NotHavePet", SelectConditionType::NotHavePet},
                                    {"NotTrouble", SelectConditionType::NotTrouble},
                                    {"HaveTenantAndSigning", SelectConditionType::HaveTenantAndSigning}});
    r.addEnum<TutorialAudioGroupType>({{"FootStep_CommonMan", TutorialAudioGroupType::FootStep_CommonMan},
                                       {"FootStep_CommonWoman", TutorialAudioGroupType::FootStep_CommonWoman},
                                       {"FootStep_BarlowOutDoor", TutorialAudioGroupType::FootStep_BarlowOutDoor},
                                       {"FootStep_BarlowInDoor", TutorialAudioGroupType::FootStep_BarlowInDoor},
                                       {"FootStep_HurriedManager", TutorialAudioGroupType::FootStep_HurriedManager}});
    std::vector<std::pair<std::string, cfg::Hearthold::GameCurrencyType>> currencies;
    // Numbers without a name, where EnumName gives null or an empty text, are skipped. The range
    // is fixed: a currency numbered 41 or higher would stay unregistered until the bound is
    // raised.
    for (int v = 0; v <= 40; ++v) {
        auto type = static_cast<cfg::Hearthold::GameCurrencyType>(v);
        if (const char* n = cfg::Hearthold::EnumName(type); n && *n) currencies.emplace_back(n, type);
    }
    r.addEnum<cfg::Hearthold::GameCurrencyType>(std::move(currencies));
    // The UI states a guide may wait for; numbers name the others.
    using NxGame::GameApp::UIStateId;
    // TutorialConfig.h declares UIStateId without its enumerators. The values here are cast from
    // numbers, which must stay in step with the enum itself.
    r.addEnum<UIStateId>({{"UI_Dummy", static_cast<UIStateId>(0)},
                          {"UI_MainPage", static_cast<UIStateId>(1)},
                          {"UI_MainPage_Idle", static_cast<UIStateId>(2)},
                          {"UI_TaskPage", static_cast<UIStateId>(9)},
                          {"UI_LevelSystem", static_cast<UIStateId>(10)}});
    // Page waits name their pages.
    Nerith::LightWeightUI::RegisterUIFrameworkTypes(r);
    // GuideInfo points at a graph asset, so the graph class and its node classes are registered in
    // the same call as the catalogue's enums.
    RegisterTutorialGraphTypes(r);
}

} // namespace AppLogic
