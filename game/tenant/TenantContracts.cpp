// Contracts: signing, unsigning and renewing a tenant's lease, and the per-level daily counters of the
// contract and listing pages.
#include "cfg/rows/TenantSystemConfig.h"
#include "game/framework/events/EventBus.h"
#include "game/tenant/TenantManager.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;
using namespace Nerith::Framework::RecordHelper;
using Nerith::Framework::EventBus;

namespace {
// The exception text names the argument at fault; with both null, the zone is reported.
void requireArgs(const ITenantZone* zone, const TenantModel* tenant) {
    if (!zone) throw std::invalid_argument("devZoneModel");
    if (!tenant) throw std::invalid_argument("tenantModel");
}
bool oneOf(GameCurrencyType type, std::initializer_list<GameCurrencyType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}
} // namespace

// Opens the purchase page for the three listed currencies; for another type the call does nothing,
// so callers need no check of their own to avoid a wrong page.
void TenantManager::OpenQuickPage(const GameCurrencyNum& price) {
    if (oneOf(price.Type, {GameCurrencyType::Cash, GameCurrencyType::Diamond, GameCurrencyType::Contract}))
        _services->OpenQuickPurchasePage(price.Type, price.Num);
}

// Only cash and diamonds have a consume report here; a cost in another currency goes unreported.
void TenantManager::ReportConsume(const GameCurrencyNum& price, std::string_view source) {
    if (price.Type == GameCurrencyType::Cash) _services->Report("OnCashConsume", source, price.Num);
    else if (price.Type == GameCurrencyType::Diamond) _services->Report("OnGemConsume", source, price.Num);
}

// Signs without charging. Both archives are written first, then the tenant model, the zone model
// and the simulation are brought in line, and the event goes out last so that listeners find the
// lease complete.
void TenantManager::SignTenantContract(ITenantZone* devZoneModel, TenantModel* tenantModel) {
    requireArgs(devZoneModel, tenantModel);
    // Keeps the pairing one to one: a tenant with a zone, or a zone with a tenant, makes the call
    // a silent no-op.
    if (tenantModel->IsSignedDevZone() || devZoneModel->IsSignTalent()) return;
    RecordTransaction transaction(ETransactionName::SignTalentContract);
    TenantZoneArchive& zoneArchive = _sim->GetDevZoneArchiveOrCreate(*devZoneModel);
    // The zone's SignTenantId and the tenant's SignDevZoneId point at each other and must change
    // together; UnSignTenantContract sets both to -1.
    zoneArchive.SignTenantId = tenantModel->Id;
    ++zoneArchive.AccumulatedSignedTenantCount;
    TenantArchive& archive = GetOrCreateTenantArchive(tenantModel->Id);
    archive.SignDevZoneId = devZoneModel->Id();
    archive.CountryId = _sim->TargetCountryId();
    archive.LevelId = _sim->TargetLevelId();
    archive.IsRoomReqProtestTroubleAlready = false;
    // The lease runs from this moment; its end is derived as SignTime plus ConTractDuration *
    // 3600.
    archive.SignTime = _seams.TimeStampNow();
    tenantModel->RollTermsIfNone(); // an offer from before offers rolled their terms
    tenantModel->ApplySignChange(devZoneModel);
    devZoneModel->SignTenant(*tenantModel);
    _sim->SignTalentDevZone(*devZoneModel);
    SignTenantContractEvent e;
    e.DevZoneModel = devZoneModel;
    e.TenantModel = tenantModel;
    EventBus::Global().Publish(e);
    _services->Report("OnSignTenant", "", tenantModel->Id);
}

// Returns true only when the fee was paid and the contract signed. False covers both an occupied
// side and a shortage, and in neither case is currency taken.
bool TenantManager::SignTenantContractWithPay(ITenantZone* devZoneModel, TenantModel* tenantModel) {
    requireArgs(devZoneModel, tenantModel);
    // Both sides are checked before paying, so a zone that already holds a tenant costs nothing.
    if (tenantModel->IsSignedDevZone() || devZoneModel->IsSignTalent()) return false;
    const GameCurrencyNum fee = tenantModel->SigningFee();
    if (!_account->CheckCurrency(fee)) {
        // Only these two currencies lead to the purchase page; a shortage in another one just
        // returns false.
        if (oneOf(fee.Type, {GameCurrencyType::Contract, GameCurrencyType::Cash})) OpenQuickPage(fee);
        return false;
    }
    // SignTenantContract returns nothing and backs out quietly on an occupied side, which is why
    // the checks above must come before this charge.
    _account->CostCurrency(fee);
    if (fee.Type == GameCurrencyType::Cash) _services->Report("OnCashConsume", "签约租客", fee.Num);
    SignTenantContract(devZoneModel, tenantModel);
    return true;
}

// Ends the lease without a fee. isForceLeave changes nothing here and is only handed on in the
// event.
void TenantManager::UnSignTenantContract(ITenantZone* devZoneModel, TenantModel* tenantModel, bool isForceLeave) {
    requireArgs(devZoneModel, tenantModel);
    RecordTransaction transaction(ETransactionName::UnSignTenantContract);
    _sim->GetDevZoneArchiveOrCreate(*devZoneModel).SignTenantId = -1;
    TenantArchive& archive = GetOrCreateTenantArchive(tenantModel->Id);
    // Served time must be added up before SignTime is cleared below. With a 2-hour lease signed at
    // 1000, leaving at 4600 adds 3600 seconds, while leaving at 20000 adds the cap of 7200.
    if (archive.SignTime >= 0) {
        const std::int64_t now = _seams.TimeStampNow();
        const std::int64_t served =
            std::min<std::int64_t>(now - archive.SignTime, static_cast<std::int64_t>(archive.ConTractDuration) * 3600);
        // A clock that now reads earlier than SignTime gives a negative span, which must not
        // reduce the history.
        if (served > 0) archive.TotalHistorySignTime += served;
    }
    archive.SignDevZoneId = -1;
    archive.SignTime = -1;
    archive.IsRoomReqProtestTroubleAlready = false;
    // Models and simulation follow once the archives are cleared, in the same order as on signing,
    // and the event comes last.
    tenantModel->UnApplySignChange();
    devZoneModel->UnSignTenant();
    _sim->UnSignTalentDevZone(*devZoneModel);
    UnSignTenantContractEvent e;
    e.DevZoneModel = devZoneModel;
    e.TenantModel = tenantModel;
    e.IsForceLeave = isForceLeave;
    EventBus::Global().Publish(e);
}

bool TenantManager::UnSignTenantContractWithPay(ITenantZone* devZoneModel, TenantModel* tenantModel) {
    requireArgs(devZoneModel, tenantModel);
    // Without a system config the fee is a default GameCurrencyNum, which still passes through the
    // same check and charge.
    const GameCurrencyNum fee = _tables->SystemConfig ? _tables->SystemConfig->TenantUnSignFee : GameCurrencyNum{};
    if (!_account->CheckCurrency(fee)) {
        if (oneOf(fee.Type, {GameCurrencyType::Diamond, GameCurrencyType::Cash})) OpenQuickPage(fee);
        return false;
    }
    // Read while the tenant is still in the zone, since unsigning changes the zone's state; the
    // answer is used after the unsigning to close the protest.
    const bool inProtest = devZoneModel->IsInRoomReqProtestTrouble();
    _account->CostCurrency(fee);
    // A paid unsigning is announced as a forced leave.
    UnSignTenantContract(devZoneModel, tenantModel, true);
    ReportConsume(fee, "租客解约");
    if (inProtest) _sim->CompleteRoomReqProtestTroubleWithTenantUnSign(*devZoneModel);
    return true;
}

// Restarts the lease of a tenant. With isForce the whole fee step is skipped, sounds and reports
// included; otherwise a shortage returns false before any archive is touched.
bool TenantManager::ReNewContract(TenantModel* tenantModel, bool isForce) {
    if (!tenantModel) throw std::invalid_argument("tenantModel");
    if (!isForce) {
        const GameCurrencyNum fee = tenantModel->ContinueSigningFee();
        if (!_account->CheckCurrency(fee)) {
            if (fee.Type == GameCurrencyType::Contract) {
                OpenQuickPage(fee);
                _services->PlaySound("sfx_ui_common_shortage_other");
            } else if (fee.Type == GameCurrencyType::Cash) {
                OpenQuickPage(fee);
            }
            return false;
        }
        _account->CostCurrency(fee);
        if (fee.Type == GameCurrencyType::Contract) {
            _services->PlaySound("sfx_ui_common_cost_diamond");
        } else if (fee.Type == GameCurrencyType::Cash) {
            _services->Report("OnCashConsume", "续约租客", fee.Num);
            _services->PlaySound("sfx_ui_common_cost_cash");
        }
    }
    {
        RecordTransaction transaction(ETransactionName::ReNewContract);
        TenantArchive& archive = GetOrCreateTenantArchive(tenantModel->Id);
        // The lease starts over from now, so time left on the old one is not added. With 1 hour
        // left of a 5-hour lease, the tenant has 5 hours after renewing, not 6.
        archive.SignTime = _seams.TimeStampNow();
        archive.IsRoomReqProtestTroubleAlready = false;
        // The zone's flag is cleared only when the tenant currently has a zone.
        if (tenantModel->DevZoneModel) _sim->GetDevZoneArchiveOrCreate(*tenantModel->DevZoneModel).NoPetProtestHappend = false;
    }
    // The inner block has ended, so the transaction is closed before listeners run.
    TenantContractReNewEvent e;
    e.TenantModel = tenantModel;
    EventBus::Global().Publish(e);
    return true;
}

// ---- Daily counters ----------------------------------------------------------------------------------------

TenantBtnCountArchive& TenantManager::GetTenantBtnCountArchiveByLevelId(std::int32_t targetLevelId) {
    // Asking for a level without counters stores a zeroed entry, so even the read-only queries
    // below can add one.
    if (auto* found = _tenantBtnCountArchive.find(targetLevelId)) return *found;
    return _tenantBtnCountArchive.insert_or_assign(targetLevelId, TenantBtnCountArchive{});
}

std::int32_t TenantManager::GetTenantSignClickTimes(std::int32_t levelId) {
    return GetTenantBtnCountArchiveByLevelId(levelId).TenantSignClickTimes;
}

// With a cap of 3, counts 0, 1 and 2 pass and 3 fails. Without a config the cap is 0, so no ad is
// offered.
bool TenantManager::CheckIsWatchAdsNumsLeft(std::int32_t targetLevelId) {
    const std::int32_t cap = _tables->SystemConfig ? _tables->SystemConfig->TenantAdsFreshNums : 0;
    return GetTenantBtnCountArchiveByLevelId(targetLevelId).TenantSignClickTimes < cap;
}

// Counts one watched ad without testing the limit; CheckIsWatchAdsNumsLeft has to be asked
// beforehand.
void TenantManager::OnContractWatchAdsUp(std::int32_t targetLevelId) {
    RecordTransaction transaction(ETransactionName::OnContractWatchAdsUp);
    ++GetTenantBtnCountArchiveByLevelId(targetLevelId).TenantSignClickTimes;
}

// The price steps up with GemsClickTimes: the first and second have their own price, and from the
// third on it stays at TenantFreshPriceMore. This only reads the counter.
GameCurrencyNum TenantManager::GetTenantFreshCost(std::int32_t targetLevelId) {
    if (!_tables->SystemConfig) return {};
    const auto& config = *_tables->SystemConfig;
    switch (GetTenantBtnCountArchiveByLevelId(targetLevelId).GemsClickTimes) {
    case 0: return config.TenantFreshPriceOne;
    case 1: return config.TenantFreshPriceTwo;
    default: return config.TenantFreshPriceMore;
    }
}

// Resets the stored entries of all levels in one transaction; levels without an entry already
// count as zero.
void TenantManager::ResetOnDayPass() {
    RecordTransaction transaction(ETransactionName::TenantBtnClickReset);
    for (auto& [levelId, counters] : _tenantBtnCountArchive) counters.ResetOnDayPass();
}

} // namespace AppLogic
