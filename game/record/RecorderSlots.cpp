#include "game/record/RecorderSlots.h"

namespace Nerith::Framework::RecordHelper {

namespace {

constexpr std::array<std::string_view, kRecorderSlotCount> kNames = {
    "App", "AccountManager", "SimManager", "DoubleIncomeManager", "GoodsItemManager", "TaskManager",
    "GameAdditionalFeatureManager", "TenantManager", "HomeManager", "AnalyticsRecordManager", "TutorialManager",
    "GrowthFundManager", "NoviceThreeDaySignInManager", "NovicePetThreeDaySignInManager", "LevelSystem",
    "BattlePassManager", "PetManager", "CardCollectionManager", "OnlyOneGiftManager", "MonthSignInManager",
    "OnlineTimeRewardManager", "ApartmentStarLevelManager", "PhoneChatManager", "LuckDropManager",
    "WealthRankManager", "TurntableManager", "DoubleIntimacyManager", "FirstDayChallengeManager",
    "ScenePlotEventManager", "TowerEventManager", "PigBankManager", "PhoneBankManager",
};

} // namespace

std::string_view RecorderSlotName(RecorderSlot slot) { return kNames.at(static_cast<std::size_t>(slot)); }

const std::array<RecorderSlot, kRecorderSlotCount>& RecorderSlotsInOrder() {
    static const auto slots = [] {
        std::array<RecorderSlot, kRecorderSlotCount> a{};
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<RecorderSlot>(i);
        return a;
    }();
    return slots;
}

void PlaceholderRecorder::Save(GameRecord& r) {
    const GameRecord& k = kept_;
    switch (slot_) {
    case RecorderSlot::App: break;
    case RecorderSlot::AccountManager: r.AccountSystemRecord = k.AccountSystemRecord; break;
    case RecorderSlot::SimManager:
        r.SimSystemRecord = k.SimSystemRecord;
        r.OfflineSystemRecord = k.OfflineSystemRecord;
        break;
    case RecorderSlot::DoubleIncomeManager: r.DoubleIncomeRecord = k.DoubleIncomeRecord; break;
    case RecorderSlot::GoodsItemManager: r.GoodsItemSystemRecord = k.GoodsItemSystemRecord; break;
    case RecorderSlot::TaskManager: r.TaskSystemRecord = k.TaskSystemRecord; break;
    case RecorderSlot::GameAdditionalFeatureManager:
        r.GameAdditionalFeatureSystemRecord = k.GameAdditionalFeatureSystemRecord;
        break;
    case RecorderSlot::TenantManager: r.tenantSystemRecord = k.tenantSystemRecord; break;
    case RecorderSlot::HomeManager: r.HomeSystemRecord = k.HomeSystemRecord; break;
    case RecorderSlot::AnalyticsRecordManager: r.AnalyticsRecord = k.AnalyticsRecord; break;
    case RecorderSlot::TutorialManager: r.TutorialRecord = k.TutorialRecord; break;
    case RecorderSlot::GrowthFundManager: r.GrowthFundSystemRecord = k.GrowthFundSystemRecord; break;
    case RecorderSlot::NoviceThreeDaySignInManager: r.NoviceThreeDaySignInRecord = k.NoviceThreeDaySignInRecord; break;
    case RecorderSlot::NovicePetThreeDaySignInManager:
        r.NovicePetThreeDaySignInRecord = k.NovicePetThreeDaySignInRecord;
        break;
    case RecorderSlot::LevelSystem: r.LevelSystemRecord = k.LevelSystemRecord; break;
    case RecorderSlot::BattlePassManager: r.BattlePassSystemRecord = k.BattlePassSystemRecord; break;
    case RecorderSlot::PetManager: r.PetRecord = k.PetRecord; break;
    case RecorderSlot::CardCollectionManager: r.CardCollectionRecord = k.CardCollectionRecord; break;
    case RecorderSlot::OnlyOneGiftManager: r.OnlyOneGiftRecord = k.OnlyOneGiftRecord; break;
    case RecorderSlot::MonthSignInManager: r.MonthSignInRecord = k.MonthSignInRecord; break;
    case RecorderSlot::OnlineTimeRewardManager: r.OnlineTimeRewardSystemRecord = k.OnlineTimeRewardSystemRecord; break;
    case RecorderSlot::ApartmentStarLevelManager: r.ApartmentStarLevelRecord = k.ApartmentStarLevelRecord; break;
    case RecorderSlot::PhoneChatManager: r.PhoneChatRecord = k.PhoneChatRecord; break;
    case RecorderSlot::LuckDropManager: r.LuckDropRecord = k.LuckDropRecord; break;
    case RecorderSlot::WealthRankManager: r.WealthRankRecord = k.WealthRankRecord; break;
    case RecorderSlot::TurntableManager: r.TurntableRecord = k.TurntableRecord; break;
    case RecorderSlot::DoubleIntimacyManager: r.DoubleIntimacyRecord = k.DoubleIntimacyRecord; break;
    case RecorderSlot::FirstDayChallengeManager: r.FirstDayChallengeRecord = k.FirstDayChallengeRecord; break;
    case RecorderSlot::ScenePlotEventManager: r.ScenePlotSystemRecord = k.ScenePlotSystemRecord; break;
    case RecorderSlot::TowerEventManager: r.TowerEventSystemRecord = k.TowerEventSystemRecord; break;
    case RecorderSlot::PigBankManager: r.PigBankSystemRecord = k.PigBankSystemRecord; break;
    case RecorderSlot::PhoneBankManager: r.PhoneBankRecord = k.PhoneBankRecord; break;
    }
}

std::vector<std::unique_ptr<PlaceholderRecorder>> MakePlaceholderRecorders() {
    std::vector<std::unique_ptr<PlaceholderRecorder>> out;
    for (RecorderSlot slot : RecorderSlotsInOrder()) out.push_back(std::make_unique<PlaceholderRecorder>(slot));
    return out;
}

} // namespace Nerith::Framework::RecordHelper
