/*
 * Supplies the slot names, the slot order and the pass-through handler that stands in for a
 * feature's manager. keepSlot maps a slot to its members of GameRecord, KeptMembers copies those
 * members out of a loaded record, and PlaceholderRecorder holds the copy behind the Kept base and
 * writes it back on Save. The copy is made in Load, so a Save that comes first leaves the record
 * as it is. A new slot needs the enum, the count, kNames and the switch in keepSlot changed
 * together.
 */
#include "game/record/RecorderSlots.h"

#include "game/record/GameRecord.h"

#include <tuple>

namespace Nerith::Framework::RecordHelper {

namespace {

// Indexed by the enum's value, so the order must match RecorderSlot. A missing name would still
// compile and leave an empty string at the end; a surplus one is a compile error.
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

// A value outside 0 to 31 makes at() throw std::out_of_range instead of reading past the table.
std::string_view RecorderSlotName(RecorderSlot slot) { return kNames.at(static_cast<std::size_t>(slot)); }

const std::array<RecorderSlot, kRecorderSlotCount>& RecorderSlotsInOrder() {
    // Built once, on the first call. The cast from index to slot relies on the enumerators running
    // from 0 without gaps.
    static const auto slots = [] {
        std::array<RecorderSlot, kRecorderSlotCount> a{};
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<RecorderSlot>(i);
        return a;
    }();
    return slots;
}

// Hides which members a slot keeps: each list of members is its own KeptMembers type, and the
// handler needs one pointer type for them all.
struct PlaceholderRecorder::Kept {
    virtual ~Kept() = default;
    virtual void put(GameRecord& record) const = 0;
};

namespace {

// Has no body because it is used only inside decltype, where it yields the type M of the member a
// pointer refers to.
template <class C, class M> M memberOf(M C::*);

// Copies of the named members of a loaded record, written back into every save.
template <auto... Members> struct KeptMembers final : PlaceholderRecorder::Kept {
    // One value per listed member, in the order of the template arguments; put relies on that
    // order.
    std::tuple<decltype(memberOf(Members))...> values;
    explicit KeptMembers(const GameRecord& r) : values(r.*Members...) {}
    void put(GameRecord& r) const override {
        // Walks the member pointers and the stored values in step. For SimManager it assigns
        // SimSystemRecord from the first value, then OfflineSystemRecord from the second.
        std::apply([&](const auto&... v) { ((r.*Members = v), ...); }, values);
    }
};

template <auto... Members> std::unique_ptr<const PlaceholderRecorder::Kept> keep(const GameRecord& r) {
    return std::make_unique<const KeptMembers<Members...>>(r);
}

std::unique_ptr<const PlaceholderRecorder::Kept> keepSlot(RecorderSlot slot, const GameRecord& r) {
    using G = GameRecord;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a slot added without a line here.
    switch (slot) {
    case RecorderSlot::App: return nullptr;
    case RecorderSlot::AccountManager: return keep<&G::AccountSystemRecord>(r);
    // The one slot that carries two sub-records; both have to be listed or the second would be
    // missing from the next save.
    case RecorderSlot::SimManager: return keep<&G::SimSystemRecord, &G::OfflineSystemRecord>(r);
    case RecorderSlot::DoubleIncomeManager: return keep<&G::DoubleIncomeRecord>(r);
    case RecorderSlot::GoodsItemManager: return keep<&G::GoodsItemSystemRecord>(r);
    case RecorderSlot::TaskManager: return keep<&G::TaskSystemRecord>(r);
    case RecorderSlot::GameAdditionalFeatureManager: return keep<&G::GameAdditionalFeatureSystemRecord>(r);
    case RecorderSlot::TenantManager: return keep<&G::tenantSystemRecord>(r);
    case RecorderSlot::HomeManager: return keep<&G::HomeSystemRecord>(r);
    case RecorderSlot::AnalyticsRecordManager: return keep<&G::AnalyticsRecord>(r);
    case RecorderSlot::TutorialManager: return keep<&G::TutorialRecord>(r);
    case RecorderSlot::GrowthFundManager: return keep<&G::GrowthFundSystemRecord>(r);
    case RecorderSlot::NoviceThreeDaySignInManager: return keep<&G::NoviceThreeDaySignInRecord>(r);
    case RecorderSlot::NovicePetThreeDaySignInManager: return keep<&G::NovicePetThreeDaySignInRecord>(r);
    case RecorderSlot::LevelSystem: return keep<&G::LevelSystemRecord>(r);
    case RecorderSlot::BattlePassManager: return keep<&G::BattlePassSystemRecord>(r);
    case RecorderSlot::PetManager: return keep<&G::PetRecord>(r);
    case RecorderSlot::CardCollectionManager: return keep<&G::CardCollectionRecord>(r);
    case RecorderSlot::OnlyOneGiftManager: return keep<&G::OnlyOneGiftRecord>(r);
    case RecorderSlot::MonthSignInManager: return keep<&G::MonthSignInRecord>(r);
    case RecorderSlot::OnlineTimeRewardManager: return keep<&G::OnlineTimeRewardSystemRecord>(r);
    case RecorderSlot::ApartmentStarLevelManager: return keep<&G::ApartmentStarLevelRecord>(r);
    case RecorderSlot::PhoneChatManager: return keep<&G::PhoneChatRecord>(r);
    case RecorderSlot::LuckDropManager: return keep<&G::LuckDropRecord>(r);
    case RecorderSlot::WealthRankManager: return keep<&G::WealthRankRecord>(r);
    case RecorderSlot::TurntableManager: return keep<&G::TurntableRecord>(r);
    case RecorderSlot::DoubleIntimacyManager: return keep<&G::DoubleIntimacyRecord>(r);
    case RecorderSlot::FirstDayChallengeManager: return keep<&G::FirstDayChallengeRecord>(r);
    case RecorderSlot::ScenePlotEventManager: return keep<&G::ScenePlotSystemRecord>(r);
    case RecorderSlot::TowerEventManager: return keep<&G::TowerEventSystemRecord>(r);
    case RecorderSlot::PigBankManager: return keep<&G::PigBankSystemRecord>(r);
    case RecorderSlot::PhoneBankManager: return keep<&G::PhoneBankRecord>(r);
    }
    // Reached only by a value that is no enumerator; it keeps nothing, like App.
    return nullptr;
}

} // namespace

PlaceholderRecorder::PlaceholderRecorder(RecorderSlot slot) : slot_(slot) {}
// Defined here and not in the header because deleting kept_ needs the complete type Kept.
PlaceholderRecorder::~PlaceholderRecorder() = default;

// A second Load replaces the earlier copy, so Save writes what the latest loaded record held.
void PlaceholderRecorder::Load(const GameRecord& record) { kept_ = keepSlot(slot_, record); }

void PlaceholderRecorder::Save(GameRecord& record) {
    if (kept_) kept_->put(record);
}

std::vector<std::unique_ptr<PlaceholderRecorder>> MakePlaceholderRecorders() {
    std::vector<std::unique_ptr<PlaceholderRecorder>> out;
    for (RecorderSlot slot : RecorderSlotsInOrder()) out.push_back(std::make_unique<PlaceholderRecorder>(slot));
    return out;
}

} // namespace Nerith::Framework::RecordHelper
