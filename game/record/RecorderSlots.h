#pragma once
// The 32 record handlers in the order App registers them, which is also the order of every Load, Save,
// IsAllowSave and Validate round. Until a feature's manager exists, its slot can be held by a
// PlaceholderRecorder that carries the feature's sub-records from the loaded record into every save
// unchanged, so nothing a player has is lost.
#include "game/record/RecordManager.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Nerith::Framework::RecordHelper {

enum class RecorderSlot {
    App, AccountManager, SimManager, DoubleIncomeManager, GoodsItemManager, TaskManager,
    GameAdditionalFeatureManager, TenantManager, HomeManager, AnalyticsRecordManager, TutorialManager,
    GrowthFundManager, NoviceThreeDaySignInManager, NovicePetThreeDaySignInManager, LevelSystem,
    BattlePassManager, PetManager, CardCollectionManager, OnlyOneGiftManager, MonthSignInManager,
    OnlineTimeRewardManager, ApartmentStarLevelManager, PhoneChatManager, LuckDropManager, WealthRankManager,
    TurntableManager, DoubleIntimacyManager, FirstDayChallengeManager, ScenePlotEventManager, TowerEventManager,
    PigBankManager, PhoneBankManager,
};
constexpr std::size_t kRecorderSlotCount = 32;

std::string_view RecorderSlotName(RecorderSlot slot);
// Every slot, in registration order.
const std::array<RecorderSlot, kRecorderSlotCount>& RecorderSlotsInOrder();

// The one pass-through handler: a manager whose feature is not built yet derives from it and names its slot.
// Load keeps that slot's own sub-records (nothing else of the record), Save writes them back unchanged.
// The App slot keeps nothing.
class PlaceholderRecorder : public IRecorderHandler {
public:
    explicit PlaceholderRecorder(RecorderSlot slot);
    ~PlaceholderRecorder() override;
    PlaceholderRecorder(const PlaceholderRecorder&) = delete;
    PlaceholderRecorder& operator=(const PlaceholderRecorder&) = delete;

    RecorderSlot Slot() const { return slot_; }
    void Load(const GameRecord& record) override;
    void Save(GameRecord& record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord&) override { return true; }

    struct Kept;   // the slot's sub-records

private:
    RecorderSlot slot_;
    std::unique_ptr<const Kept> kept_;
};

// One placeholder per slot, in order; App replaces each with the real manager as features arrive.
std::vector<std::unique_ptr<PlaceholderRecorder>> MakePlaceholderRecorders();

} // namespace Nerith::Framework::RecordHelper
