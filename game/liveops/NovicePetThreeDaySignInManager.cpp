/*
 * Ties the shared three-day sign-in base to the pet pack by supplying its config rows, goods id,
 * events and section of the save. Load and Save pass that section to the base's record helpers,
 * and the version stamp written by Save is what Load later tests. The push check builds on the
 * base's purchase and claim state.
 */
#include "game/liveops/NovicePetThreeDaySignInManager.h"

#include "cfg/TbNovicePetThreeDaySignIn.h"
#include "cfg/TbNovicePetThreeDaySignInConfig.h"
#include "cfg/Tables.h"
#include "cfg/rows/ThreeDaySignInSystemConfig.h"
#include "game/config/TableManager.h"
#include "game/liveops/ThreeDaySignInEvents.h"
#include "game/record/GameRecord.h"

namespace AppLogic {

using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::NovicePetThreeDayRecordVersion;

NovicePetThreeDaySignInManager::NovicePetThreeDaySignInManager()
    : ThreeDaySignInManagerBase({"pet", kHintId, "宠物三日礼包"}) {}

const std::vector<const cfg::Hearthold::ThreeDaySignInInfo *> &NovicePetThreeDaySignInManager::Rows() const {
    // A flag, not an emptiness test, marks the read, so an empty table is not read again on each
    // call. The cached pointers do not own their rows and hold only while the loaded tables live.
    if (!rowsRead_) {
        for (const auto &row : cfg::TableManager::Tables().TbNovicePetThreeDaySignIn().DataList()) rows_.push_back(row.get());
        rowsRead_ = true;
    }
    return rows_;
}

int NovicePetThreeDaySignInManager::ConfigGoodsId() const {
    return cfg::TableManager::Tables().TbNovicePetThreeDaySignInConfig().Data().PremiumGoodsID;
}

void NovicePetThreeDaySignInManager::PublishUnlock() {
    Nerith::Framework::EventBus::Global().Publish(NovicePetThreeDaySignInSystemUnlockEvent{});
}
void NovicePetThreeDaySignInManager::PublishClaim() {
    Nerith::Framework::EventBus::Global().Publish(NovicePetThreeDaySignInClaimRewardEvent{});
}
void NovicePetThreeDaySignInManager::PublishPurchase() {
    Nerith::Framework::EventBus::Global().Publish(NovicePetThreeDaySignInPurchaseEvent{});
}

void NovicePetThreeDaySignInManager::Load(const GameRecord &record) {
    const auto &r = record.NovicePetThreeDaySignInRecord;
    // Save stamps Init, so NoVersion marks a section that Save has not written; the base is told
    // so through the second argument.
    LoadRecord(r, r.Version != NovicePetThreeDayRecordVersion::NoVersion);
}

void NovicePetThreeDaySignInManager::Save(GameRecord &record) {
    auto &r = record.NovicePetThreeDaySignInRecord;
    r.Version = NovicePetThreeDayRecordVersion::Init;
    SaveRecord(r);
}

} // namespace AppLogic

namespace AppLogic {

// Before the purchase this comes down to unlocked with rewards left, as IsAvailable then gets
// nothing from IsPurchased. After it, a row must be claimable right now; the row found is dropped
// and only the yes or no is used.
bool NovicePetThreeDaySignInManager::IsAvailablePushPack() const {
    if (!IsPurchased()) return IsAvailable();
    ThreeDaySignInModel *row = nullptr;
    return TryClaimFirstCanClaimReward(row);
}

} // namespace AppLogic
