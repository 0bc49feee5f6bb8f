// The two three-day packs: each names its row and config tables, its events and its record.
#include "game/framework/events/EventBus.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"

#include "cfg/Tables.h"
#include "cfg/TbNovicePetThreeDaySignIn.h"
#include "cfg/TbNovicePetThreeDaySignInConfig.h"
#include "cfg/TbNoviceThreeDaySignIn.h"
#include "cfg/TbNoviceThreeDaySignInConfig.h"
#include "cfg/rows/ThreeDaySignInSystemConfig.h"
#include "game/config/TableManager.h"
#include "game/liveops/ThreeDaySignInEvents.h"
#include "game/record/GameRecord.h"

namespace AppLogic {

using Nerith::Framework::RecordHelper::GameRecord;

namespace {

// A pack's definition from its tables (Tables' getters) and its three events.
template <class Unlock, class Claim, class Purchase, class RowTable, class ConfigTable>
ThreeDaySignInManagerBase::PackDefinition definitionOf(const char *name, int hintId, const char *source,
                                                       const RowTable &(cfg::Tables::*rowTable)() const,
                                                       const ConfigTable &(cfg::Tables::*configTable)() const) {
    using Nerith::Framework::EventBus;
    // The values follow the field order of PackDefinition. The lambdas capture only the getters,
    // so building a definition reads no table; rows and goods id are looked up when the manager
    // asks for them.
    return {name,
            hintId,
            source,
            [rowTable] {
                std::vector<const cfg::Hearthold::ThreeDaySignInInfo *> rows;
                // The pointers are borrowed from the table, which goes on owning the rows.
                for (const auto &row : (cfg::TableManager::Tables().*rowTable)().DataList())
                    rows.push_back(row.get());
                return rows;
            },
            [configTable] { return (cfg::TableManager::Tables().*configTable)().Data().PremiumGoodsID; },
            [] { EventBus::Global().Publish(Unlock{}); },
            [] { EventBus::Global().Publish(Claim{}); },
            [] { EventBus::Global().Publish(Purchase{}); }};
}

// Set by the constructors and cleared by the destructors, so Instance() returns null while no such
// manager exists.
NoviceThreeDaySignInManager *g_novice = nullptr;
NovicePetThreeDaySignInManager *g_pet = nullptr;

// Each record's version type is taken from its own field, so one template serves both records. A
// record still at NoVersion has never been through Save, and LoadRecord then sets the defaults
// instead of reading its fields.
template <class Record> bool hasVersion(const Record &r) {
    return r.Version != decltype(r.Version)::NoVersion;
}
template <class Record> void markVersion(Record &r) {
    // Without this mark the next Load would take the saved record for an empty one and reset the
    // purchase, the day and the claims.
    r.Version = decltype(r.Version)::Init;
}

} // namespace

NoviceThreeDaySignInManager::NoviceThreeDaySignInManager()
    : ThreeDaySignInManagerBase(
          definitionOf<NoviceThreeDaySignInSystemUnlockEvent, NoviceThreeDaySignInClaimRewardEvent,
                       NoviceThreeDaySignInPurchaseEvent>("novice", kHintId, "新手三日礼包",
                                                          &cfg::Tables::TbNoviceThreeDaySignIn,
                                                          &cfg::Tables::TbNoviceThreeDaySignInConfig)) {
    // The manager constructed last is the one Instance() returns.
    g_novice = this;
}
NoviceThreeDaySignInManager::~NoviceThreeDaySignInManager() {
    // The test keeps an older manager's destruction from clearing the pointer to a newer one.
    if (g_novice == this)
        g_novice = nullptr;
}
NoviceThreeDaySignInManager *NoviceThreeDaySignInManager::Instance() { return g_novice; }

void NoviceThreeDaySignInManager::Load(const GameRecord &record) {
    LoadRecord(record.NoviceThreeDaySignInRecord, hasVersion(record.NoviceThreeDaySignInRecord));
}
void NoviceThreeDaySignInManager::Save(GameRecord &record) {
    // The base class handles the values through templates; this class only chooses which record of
    // the game record they go to.
    markVersion(record.NoviceThreeDaySignInRecord);
    SaveRecord(record.NoviceThreeDaySignInRecord);
}

NovicePetThreeDaySignInManager::NovicePetThreeDaySignInManager()
    : ThreeDaySignInManagerBase(
          definitionOf<NovicePetThreeDaySignInSystemUnlockEvent, NovicePetThreeDaySignInClaimRewardEvent,
                       NovicePetThreeDaySignInPurchaseEvent>("pet", kHintId, "宠物三日礼包",
                                                             &cfg::Tables::TbNovicePetThreeDaySignIn,
                                                             &cfg::Tables::TbNovicePetThreeDaySignInConfig)) {
    g_pet = this;
}
NovicePetThreeDaySignInManager::~NovicePetThreeDaySignInManager() {
    // As with the novice pack, only the currently registered manager unregisters itself.
    if (g_pet == this)
        g_pet = nullptr;
}
NovicePetThreeDaySignInManager *NovicePetThreeDaySignInManager::Instance() { return g_pet; }

void NovicePetThreeDaySignInManager::Load(const GameRecord &record) {
    LoadRecord(record.NovicePetThreeDaySignInRecord, hasVersion(record.NovicePetThreeDaySignInRecord));
}
void NovicePetThreeDaySignInManager::Save(GameRecord &record) {
    markVersion(record.NovicePetThreeDaySignInRecord);
    SaveRecord(record.NovicePetThreeDaySignInRecord);
}

// Before the purchase the pack is pushed while it is available. Afterwards it is pushed only while
// a row waits to be claimed, so on day 1 with the first row claimed the answer is false until the
// next day opens. The row found is not needed, only whether there is one.
bool NovicePetThreeDaySignInManager::IsAvailablePushPack() const {
    if (!IsPurchased())
        return IsAvailable();
    ThreeDaySignInModel *row = nullptr;
    return TryClaimFirstCanClaimReward(row);
}

} // namespace AppLogic
