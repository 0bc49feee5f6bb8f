/*
 * Supplies the novice pack's own data to the shared three-day sign-in base: config rows, goods id,
 * the three events and the section of the save. The rows are cached at the first request, while
 * the goods id is read from config at each call. Load depends on the version that Save stamps.
 */
#include "game/liveops/NoviceThreeDaySignInManager.h"

#include "cfg/TbNoviceThreeDaySignIn.h"
#include "cfg/TbNoviceThreeDaySignInConfig.h"
#include "cfg/Tables.h"
#include "cfg/rows/ThreeDaySignInSystemConfig.h"
#include "game/config/TableManager.h"
#include "game/liveops/ThreeDaySignInEvents.h"
#include "game/record/GameRecord.h"

namespace AppLogic {

using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::Framework::RecordHelper::NoviceThreeDayRecordVersion;

NoviceThreeDaySignInManager::NoviceThreeDaySignInManager()
    : ThreeDaySignInManagerBase({"novice", kHintId, "新手三日礼包"}) {}

const std::vector<const cfg::Hearthold::ThreeDaySignInInfo *> &NoviceThreeDaySignInManager::Rows() const {
    if (!rowsRead_) {
        // Plain pointers into the table's rows: they must not outlive the tables, and the cache is
        // not refreshed once rowsRead_ is set.
        for (const auto &row : cfg::TableManager::Tables().TbNoviceThreeDaySignIn().DataList()) rows_.push_back(row.get());
        rowsRead_ = true;
    }
    return rows_;
}

int NoviceThreeDaySignInManager::ConfigGoodsId() const {
    return cfg::TableManager::Tables().TbNoviceThreeDaySignInConfig().Data().PremiumGoodsID;
}

void NoviceThreeDaySignInManager::PublishUnlock() {
    Nerith::Framework::EventBus::Global().Publish(NoviceThreeDaySignInSystemUnlockEvent{});
}
void NoviceThreeDaySignInManager::PublishClaim() {
    Nerith::Framework::EventBus::Global().Publish(NoviceThreeDaySignInClaimRewardEvent{});
}
void NoviceThreeDaySignInManager::PublishPurchase() {
    Nerith::Framework::EventBus::Global().Publish(NoviceThreeDaySignInPurchaseEvent{});
}

void NoviceThreeDaySignInManager::Load(const GameRecord &record) {
    const auto &r = record.NoviceThreeDaySignInRecord;
    // The flag tells the base whether this section was ever written, so a fresh save can be told
    // from one with no progress.
    LoadRecord(r, r.Version != NoviceThreeDayRecordVersion::NoVersion);
}

void NoviceThreeDaySignInManager::Save(GameRecord &record) {
    auto &r = record.NoviceThreeDaySignInRecord;
    // Stamped before the fields are saved; left at NoVersion, the next Load would pass the record
    // on as never written.
    r.Version = NoviceThreeDayRecordVersion::Init;
    SaveRecord(r);
}

} // namespace AppLogic
