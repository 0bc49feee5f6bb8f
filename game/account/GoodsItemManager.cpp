/*
 * Runs the shop's goods: whether each is locked, on sale or expired, how it is bought and
 * delivered, and when a pack is pushed to the player. Archives hold unlock times, purchase counts
 * and push counts, and each GoodsItemModel caches what the manager derives from them, so after an
 * archive changes the matching Update call must refresh the model. Load has to fill the archives
 * before Init builds the models. From then on Tick ages timed packs and moves queued pushes along,
 * while bus events unlock goods and fire push timings. Store sales and exchanges both end in
 * Grant.
 */
#include "game/account/GoodsItemManager.h"
#include "game/account/AccountEvents.h"

#include "cfg/TbGameGoods.h"
#include "cfg/TbGlobalSystemConfig.h"
#include "cfg/rows/GameItemAssistant.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/GlobalSystemConfig.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/account/RewardNeighbours.h"
#include "game/account/AccountNeighbours.h"
#include "game/account/ConditionUtility.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GameItemUtility.h"
#include "game/account/GoodsItemEvents.h"
#include "game/config/TableManager.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/GameUIHintManager.h"
#include "game/messages/GuideEvents.h"
#include "game/messages/MessageTypes.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"
#include "game/record/GameRecord.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;
using Nerith::Framework::EventBus;
using Nerith::Framework::RecordHelper::ETransactionName;
using Nerith::Framework::RecordHelper::RecordTransaction;
namespace RH = Nerith::Framework::RecordHelper;

namespace {

// Set by the constructor, so the manager created last is the one Instance returns.
GoodsItemManager *g_goodsItemManager = nullptr;
// These three packs leave the general rules at several points below: their availability, push and
// page are decided by id, with the neighbours asked for their state. The numbers must match the
// ids in the goods table.
constexpr int kOneTimeGiftId = 17, kNovicePackId = 53, kNovicePetPackId = 55;
constexpr int kFreeDiamondHintId = 700;

// Fixed ids whose exchange spend is reported under a label.
const char *ExchangeLabel(int goodsId) {
    // Both ends of each range are included. An id outside the ranges gives null, and the exchange
    // then writes no analytics line.
    if (goodsId >= 24 && goodsId <= 26) return "兑换现金";
    if (goodsId >= 37 && goodsId <= 39) return "兑换租客好感经验";
    if (goodsId >= 63 && goodsId <= 65) return "兑换幸运宝箱";
    if (goodsId >= 67 && goodsId <= 69) return "兑换经验卡";
    return nullptr;
}

bool AllHold(const std::vector<std::shared_ptr<ConditionBase>> &conditions) {
    return ConditionUtility::Check(conditions, nullptr, nullptr);
}

// Stands in while no store is set. It fails a purchase within the call itself, so
// StartPurchaseGoodsItem releases its lock and returns false instead of waiting for an answer that
// never comes.
class NoStore final : public IGoodsStore {
public:
    void Purchase(IAPID, std::function<void(const std::string &, const std::string &)>, std::function<void()> onFail,
                  const std::string &) override {
        if (onFail) onFail();
    }
    std::string GetPriceStr(IAPID) override { return {}; }
    std::optional<std::string> ProductId(IAPID) override { return std::nullopt; }
};

// A function-local static lives until the program ends, so Store can hand out a reference without
// anyone owning the object.
NoStore &noStore() {
    static NoStore store;
    return store;
}
GoodsItemNeighbours &defaultNeighbours() {
    static GoodsItemNeighbours neighbours;
    return neighbours;
}

// Matches the exact type id only. The static_casts in CheckPushTiming rely on this test having
// passed first.
template <class T> bool IsKind(const ShopPackPushTiming &timing) { return timing.GetTypeId() == T::kTypeId; }

} // namespace

// --- Neighbours' defaults.

double GoodsItemNeighbours::Now() const { return Nerith::Framework::AppTimeUtil::GetNow(); }
std::int64_t GoodsItemNeighbours::TimeStampNow() const { return Nerith::Framework::AppTimeUtil::GetTimeStampNow(); }
// Without an account the level is 0, so a push timing with a higher target level is not met.
int GoodsItemNeighbours::GlobalPlayerLevel() const {
    auto *account = AccountManager::Instance();
    return account ? account->GlobalPlayerLevel : 0;
}
int GoodsItemNeighbours::TargetLevelId() const {
    auto *account = AccountManager::Instance();
    return account ? account->Sim().TargetLevelId() : 0;
}
// Without a UI the page does not count as free and queued pushes keep waiting. Missing features,
// by contrast, block nothing.
bool GoodsItemNeighbours::IsMainPageFree() const {
    auto *ui = MessageNeighbours::UI();
    auto *features = MessageNeighbours::Features();
    return ui && ui->IsInMainPage() && !(features && (features->IsGuideRunning() || features->IsBlockPopPage()));
}
// With no queue to take it, the event is destroyed on return and that push is never shown.
void GoodsItemNeighbours::AddTriggeredEvent(std::unique_ptr<ITriggeredEvent> event) {
    if (auto *queue = TriggeredEventManager::Instance()) queue->AddTriggeredEvent(std::move(event));
}
bool GoodsItemNeighbours::IsShopPackInPopupQueue(int goodsId) const {
    auto *queue = TriggeredEventManager::Instance();
    return queue && queue->CheckIsShopPackInPushQueue(goodsId);
}
void GoodsItemNeighbours::SetPermanentStateHint(int hintId, bool isActive) {
    if (auto *hints = GameUIHintManager::Instance()) hints->SetPermanentStateHint(hintId, isActive);
}
void GoodsItemNeighbours::ShowRewards(const RewardsDisplayData &data, std::function<void()> onDone) {
    GameMessageManager::CloseAndOpenMultiRewardsDialogPage(Nerith::LightWeightUI::UIPageId::GoodsItemPopCommomPage,
                                                           data, std::move(onDone));
}

// --- Model.

GoodsItemModel::GoodsItemModel(GoodsItemManager &manager, const GoodsItemInfo &info)
    : Id(info.Id), Info(&info), manager_(manager) {}

// A Quantity of -1 in the table means no limit; GetGoodsQuantityLeft turns it into a large number,
// so plain "greater than 0" tests work for such goods too.
bool GoodsItemModel::IsQuantityInfinite() const { return Info->Quantity == -1; }
bool GoodsItemModel::HasMultipleContent() const { return Info->GoodsContentList_Ref.size() > 1; }
int GoodsItemModel::PushPriority() const { return Info->PushPriority; }

// The order of the tests matters: the special packs are answered first, then a purchased sibling
// closes this pack, and only then do the general phase and quantity count. Those last two are
// cached fields, so the answer is as fresh as the latest UpdateLockPhase and UpdateQuantity.
bool GoodsItemModel::IsRealAvailable() const {
    if (Id == kNovicePetPackId) return manager_.Neighbours().NovicePetIsAvailable();
    // Sold out once bought, yet its entry is the way to the rows still to claim.
    if (Id == kNovicePackId && manager_.Neighbours().NovicePackBought()) return manager_.Neighbours().NovicePackHasRowLeft();
    // Goods of the same gift type exclude each other: once one listed sibling has a purchase count
    // above 0, this one is off sale even with stock left.
    for (int sibling : Info->SameTypeGIftId)
        if (manager_.IsGoodsItemBuyOnce(sibling)) return false;
    if (Id == kOneTimeGiftId) return manager_.Neighbours().OnlyOneGiftIsAvailable();
    return CurrentLockPhase == GoodsItemLockPhase::Unlocked && QuantityLeft > 0;
}

// Separate from IsRealAvailable because a pack can be open in the shop and still not be fit for a
// push. The two neighbour-run packs answer their own push question; the rest fall back to the
// general rule.
bool GoodsItemModel::IsAvailablePushPack() {
    if (Id == kOneTimeGiftId) return manager_.Neighbours().OnlyOneGiftIsAvailablePushPack();
    if (Id == kNovicePetPackId) return manager_.Neighbours().NovicePetIsAvailablePushPack();
    // Its push is the offer: nothing to push once bought.
    if (Id == kNovicePackId && manager_.Neighbours().NovicePackBought()) return false;
    return IsRealAvailable();
}

// The duration is in minutes and the stamp in seconds. Unlocked at 1000 with a duration of 10, at
// time 1300 it gives 1000 + 600 - 1300 = 300 seconds. It also returns 0 for goods with no time
// limit or no unlock, so 0 alone does not prove that a pack ran out.
double GoodsItemModel::UnlockTimeLeft() const {
    if (!Info->UnlockDuration || !UnlockTimeStamp) return 0;
    const double left = *UnlockTimeStamp + *Info->UnlockDuration * 60.0 - manager_.Neighbours().Now();
    return std::max(0.0, left);
}

// Both places must be asked: a push waits first in the manager's own queue and moves to the popup
// queue when the main page is free.
bool GoodsItemModel::CheckIsInPushQueue() const {
    return manager_.CheckIsInPushQueue(Id) || manager_.Neighbours().IsShopPackInPopupQueue(Id);
}

// Fills each cached field from the manager's archives, so the archives must be loaded and the push
// records created before this runs.
void GoodsItemModel::UpdateWholeModel() {
    UpdateLockPhase();
    UpdateQuantity();
    UpdateHasFirstPurchaseGift();
    UpdatePushPhase();
    UpdateGoodsContent();
}

// Phase and stamp are taken together. When no unlock is recorded the stamp is emptied, which keeps
// UnlockTimeLeft from counting down from an earlier unlock.
void GoodsItemModel::UpdateLockPhase() {
    CurrentLockPhase = manager_.GetGoodsItemLockPhase(Id);
    double stamp = 0;
    if (manager_.TryGetGoodsUnlockTimestamp(Id, stamp))
        UnlockTimeStamp = stamp;
    else
        UnlockTimeStamp.reset();
}

void GoodsItemModel::UpdateQuantity() { QuantityLeft = manager_.GetGoodsQuantityLeft(Id); }
void GoodsItemModel::UpdateHasFirstPurchaseGift() { HasFirstPurchaseGift = !manager_.CheckIsFirstPurchaseGiftApplied(Id); }

void GoodsItemModel::UpdatePushPhase() {
    CurrentPushPhase = manager_.GetGoodsItemPushPhase(Id);
    GoodsItemPushArchive *archive = nullptr;
    // This lookup does not create a record; without one the cached push counts keep their values.
    if (manager_.TryGetGoodsItemPushRecord(Id, archive)) {
        PushedTimes = archive->PushedTimes;
        LastPushTimeStamp = archive->LastPushTimeStamp;
    }
}

void GoodsItemModel::UpdateGoodsContent() {
    const auto &contents = Info->GoodsContentList_Ref;
    CurrentGoodsContent = nullptr;
    if (contents.empty()) return;
    // A single row is taken without looking at its condition, so such goods have content whatever
    // the condition says.
    if (contents.size() == 1) {
        CurrentGoodsContent = contents.front();
        return;
    }
    // Starts below every score, so some row is always chosen; the earlier row wins a tie.
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    for (const auto *content : contents) {
        if (!content) continue;
        // A row without a condition counts as not holding and scores 0. With row A at priority 5
        // whose condition fails and row B at priority 3 whose condition holds, the scores are 0
        // and 3, and B is chosen.
        const bool holds = content->UsePriorityCondition && ConditionUtility::Check(*content->UsePriorityCondition);
        const std::int64_t score = holds ? content->Priority : 0;
        if (score > best) {
            best = score;
            CurrentGoodsContent = content;
        }
    }
}

// Falls back step by step: goods not sold through the store, or unknown to it, show the default
// text, and a known product whose price is still empty shows "...".
std::string GoodsItemModel::GetIAPPriceStr() const {
    if (Info->PaymentType != GoodsPaymentType::IAP || !Info->IAPId) return DefaultIAPPriceStr;
    auto &store = manager_.Store();
    if (!store.ProductId(*Info->IAPId)) return DefaultIAPPriceStr;
    std::string price = store.GetPriceStr(*Info->IAPId);
    if (price.empty()) return "...";
    // Only a trailing ".0" is cut: "5.0" becomes "5", while "5.00" and "4.50" stay as they are.
    // The length test comes first because size() is unsigned and subtracting 2 from a shorter
    // string would wrap around.
    if (price.size() >= 2 && price.compare(price.size() - 2, 2, ".0") == 0) price.resize(price.size() - 2);
    return price;
}

// True when the chosen content holds a GameItemNoAd, the item whose grant calls SetNoAds(true). A
// null entry is harmless, since dynamic_cast of a null pointer gives null.
bool GoodsItemModel::IsGoodsContentContainAds() const {
    if (!CurrentGoodsContent) return false;
    for (const auto &item : CurrentGoodsContent->GameItemContent)
        if (dynamic_cast<const GameItemNoAd *>(item.get())) return true;
    return false;
}

bool GoodsItemUtility::TryGetFirstCurrencyContent(const GoodsContentInfo *content, GameCurrencyType verifyCurrencyType,
                                                  GameCurrencyNum &currencyNum) {
    // The output is reset first, so it never keeps the caller's old value on failure. Only the
    // first currency is compared, and on a type mismatch the output still carries that currency
    // although the result is false.
    currencyNum = GameCurrencyNum{};
    if (!content || content->CurrencyContent.empty()) return false;
    currencyNum = content->CurrencyContent.front();
    return currencyNum.Type == verifyCurrencyType;
}

// --- Manager: construction, wiring, start-up.

GoodsItemManager::GoodsItemManager() { g_goodsItemManager = this; }
// The subscriptions capture this, so they are disposed before the object goes away. The global
// pointer is cleared only if it still names this manager, which leaves a newer one in place.
GoodsItemManager::~GoodsItemManager() {
    for (auto &token : tokens_) token.Dispose();
    if (g_goodsItemManager == this) g_goodsItemManager = nullptr;
}
GoodsItemManager *GoodsItemManager::Instance() { return g_goodsItemManager; }

// The store and the neighbours are borrowed, not owned, and must outlive their use here. Passing
// null brings back the built-in defaults, so Store and Neighbours can return references without a
// null case.
void GoodsItemManager::SetStore(IGoodsStore *store) { store_ = store; }
void GoodsItemManager::SetNeighbours(GoodsItemNeighbours *neighbours) { neighbours_ = neighbours; }
IGoodsStore &GoodsItemManager::Store() const { return store_ ? *store_ : noStore(); }
GoodsItemNeighbours &GoodsItemManager::Neighbours() const { return neighbours_ ? *neighbours_ : defaultNeighbours(); }

const GoodsItemInfo *GoodsItemManager::FindRow(int goodsItemId) const {
    for (const auto *row : rows_)
        if (row->Id == goodsItemId) return row;
    return nullptr;
}

void GoodsItemManager::Init() {
    // Rows that were set beforehand are kept; otherwise they come from the goods table. Only raw
    // pointers are stored, so the table must stay loaded as long as the manager and its models are
    // in use.
    if (!rowsSet_) {
        rows_.clear();
        for (const auto &row : cfg::TableManager::Tables().TbGameGoods().DataList()) rows_.push_back(row.get());
    }
    if (!freeDiamondConfig_) {
        const auto &config = cfg::TableManager::Tables().TbGlobalSystemConfig().Data();
        freeDiamondConfig_ = std::pair{config.AdShopExtraDiamond, config.AdShopExtraDiamondTime};
    }
    // The steps build on each other: the models read the push records, the listeners work on the
    // models, and the unlock pass walks the locked list that building the models has filled.
    InitPushRecord();
    BuildUpGoodsItemModels();
    RegisterListeners();
    UpdateLockedGoodsItem();
    _processingGoodsItemId.reset();
}

void GoodsItemManager::InitPushRecord() {
    for (const auto *row : rows_) {
        // A record that came from Load is kept, so its push count survives; only rows without one
        // get a fresh record.
        if (_pushArchiveIndex.count(row->Id)) continue;
        _pushArchiveIndex[row->Id] = _pushArchives.size();
        GoodsItemPushArchive archive;
        archive.GoodsItemId = row->Id;
        _pushArchives.push_back(archive);
    }
}

// _allGoodsItemModels owns the models and the other lists hold raw pointers to them, so all are
// cleared together. A rebuild destroys every earlier model, and a GoodsItemModel pointer kept
// elsewhere must not be used afterwards.
void GoodsItemManager::BuildUpGoodsItemModels() {
    _allGoodsItemModels.clear();
    _allGoodsItemModelDict.clear();
    _lockedGoodsItemModels.clear();
    _timeLimitUnlockGoodsItemModels.clear();
    _allNeedToPushPackList.clear();
    for (const auto *row : rows_) {
        auto model = std::make_unique<GoodsItemModel>(*this, *row);
        model->UpdateWholeModel();
        GoodsItemModel *m = model.get();
        _allGoodsItemModelDict[row->Id] = m;
        _allGoodsItemModels.push_back(std::move(model));
        // An expired pack enters neither the locked nor the timed list, so it is not unlocked
        // again and its end is not announced a second time.
        if (m->CurrentLockPhase == GoodsItemLockPhase::Locked) _lockedGoodsItemModels.push_back(m);
        if (m->CurrentLockPhase == GoodsItemLockPhase::Unlocked && row->UnlockDuration)
            _timeLimitUnlockGoodsItemModels.push_back(m);
        if (row->NeedExternalDisplay && row->NeedPackPush) _allNeedToPushPackList.push_back(m);
    }
}

void GoodsItemManager::RegisterListeners() {
    // Old subscriptions go first, so running Init again does not make each event arrive twice.
    for (auto &token : tokens_) token.Dispose();
    tokens_.clear();
    auto &bus = EventBus::Global();
    // A level up is what puts most timed packs on sale.
    tokens_.push_back(bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](GlobalPlayerLevelChangeEvent &) { OnGlobalRatingChanged(); }));
    tokens_.push_back(bus.Subscribe<ShopPackPushTimingEvent>(
        [this](ShopPackPushTimingEvent &e) { OnShopPackPushTiming(e.PushTimingTypeId); }));
    tokens_.push_back(bus.Subscribe<GuideEndEvent>([this](GuideEndEvent &e) {
        // The unlock pass runs first, so a pack that this guide's end puts on sale is already
        // available when the guide timing is counted and fired.
        OnGuideComplete();
        OnGuideEndEvent(e.GuideId);
    }));
}

// --- Queries.

bool GoodsItemManager::TryGetGoodsItemModel(int goodsItemId, GoodsItemModel *&model) const {
    model = FindModel(goodsItemId);
    return model != nullptr;
}

GoodsItemModel *GoodsItemManager::FindModel(int goodsItemId) const {
    auto it = _allGoodsItemModelDict.find(goodsItemId);
    return it == _allGoodsItemModelDict.end() ? nullptr : it->second;
}

// Works the phase out from the table row and the unlock record: no row gives None, goods that need
// no unlocking are Unlocked, and a missing record means Locked. With a duration of 10 minutes and
// a stamp of 1000, the pack is Expired once the time is past 1600.
GoodsItemLockPhase GoodsItemManager::GetGoodsItemLockPhase(int goodsItemId) const {
    const auto *row = FindRow(goodsItemId);
    if (!row) return GoodsItemLockPhase::None;
    if (!row->NeedUnlcok) return GoodsItemLockPhase::Unlocked;
    double stamp = 0;
    if (!TryGetGoodsUnlockTimestamp(goodsItemId, stamp)) return GoodsItemLockPhase::Locked;
    if (!row->UnlockDuration) return GoodsItemLockPhase::Unlocked;
    auto &n = Neighbours();
    // While the neighbours report this gift as available, their state decides and the table's
    // duration is not applied.
    if (goodsItemId == kOneTimeGiftId && n.OnlyOneGiftIsAvailable())
        return n.OnlyOneGiftState() == 1 ? GoodsItemLockPhase::Unlocked : GoodsItemLockPhase::Expired;
    return n.Now() > stamp + *row->UnlockDuration * 60.0 ? GoodsItemLockPhase::Expired : GoodsItemLockPhase::Unlocked;
}

// Quantity 3 with one purchase leaves 2. The floor at 0 matters because a paid order is delivered
// even after the stock is gone: Quantity 1 with two deliveries would otherwise give -1.
int GoodsItemManager::GetGoodsQuantityLeft(int goodsItemId) const {
    const auto *row = FindRow(goodsItemId);
    if (!row) return 0;
    if (row->Quantity == -1) return 999999;
    auto it = _purchaseArchiveIndex.find(goodsItemId);
    if (it == _purchaseArchiveIndex.end()) return row->Quantity;
    return std::max(0, row->Quantity - _purchaseArchives[it->second].PurchasedTimes);
}

bool GoodsItemManager::IsGoodsItemBuyOnce(int goodsItemId) const {
    auto it = _purchaseArchiveIndex.find(goodsItemId);
    return it != _purchaseArchiveIndex.end() && _purchaseArchives[it->second].PurchasedTimes > 0;
}

bool GoodsItemManager::CheckIsFirstPurchaseGiftApplied(int goodsItemId) const {
    return std::find(_appliedFirstPurchaseGiftGoodsItemId.begin(), _appliedFirstPurchaseGiftGoodsItemId.end(),
                     goodsItemId) != _appliedFirstPurchaseGiftGoodsItemId.end();
}

// The output is set to 0 when there is no record, so callers must go by the return value and not
// by the stamp.
bool GoodsItemManager::TryGetGoodsUnlockTimestamp(int goodsItemId, double &unlockTimeStamp) const {
    auto it = _unlockArchiveIndex.find(goodsItemId);
    if (it == _unlockArchiveIndex.end()) {
        unlockTimeStamp = 0;
        return false;
    }
    unlockTimeStamp = _unlockArchives[it->second].UnlockTimeStamp;
    return true;
}

// --- Unlocking.

void GoodsItemManager::UpdateLockedGoodsItem() {
    bool unlocked = false;
    // Walks backwards because entries are erased during the loop; removing index i moves only
    // entries already visited.
    for (std::size_t i = _lockedGoodsItemModels.size(); i-- > 0;) {
        GoodsItemModel *model = _lockedGoodsItemModels[i];
        if (!AllHold(model->Info->UnlockConditions)) continue;
        UnlockGoodsItem(*model);
        _lockedGoodsItemModels.erase(_lockedGoodsItemModels.begin() + static_cast<std::ptrdiff_t>(i));
        // A pack with a duration joins the timed list as soon as it unlocks, so Tick can end it
        // without a rebuild of the models.
        if (model->Info->UnlockDuration) _timeLimitUnlockGoodsItemModels.push_back(model);
        unlocked = true;
    }
    // The shop models are rebuilt once after the whole pass, not once per unlocked pack.
    if (unlocked) Neighbours().BuildUpShopModels();
}

void GoodsItemManager::UnlockGoodsItem(GoodsItemModel &model) {
    // An existing record is never overwritten, so a second unlock cannot restart the countdown of
    // a timed pack.
    if (_unlockArchiveIndex.count(model.Id)) return;
    {
        RecordTransaction transaction(ETransactionName::GoodsItemUnlock);
        _unlockArchiveIndex[model.Id] = _unlockArchives.size();
        _unlockArchives.push_back({model.Id, Neighbours().Now()});
        model.UpdateLockPhase();
    }
    // Sent after the record and the model are updated, so a listener that asks for the phase sees
    // the unlock.
    EventBus::Global().Publish(GoodsItemUnlockEvent{{}, model.Id});
}

// --- Purchase.

bool GoodsItemManager::StartPurchaseGoodsItem(int goodsItemId, bool showRewardsDialog, std::function<void()> successAction,
                                              const std::string &showType) {
    // One store purchase at a time: the answer is matched against this single id, and a second
    // purchase would replace the action and dialog setting of the first. For a store purchase true
    // means it was started; for an exchange it means the goods were paid for and handed over.
    if (_processingGoodsItemId) return false;
    GoodsItemModel *model = FindModel(goodsItemId);
    if (!model) return false;
    // Worked out again here because a timed pack may have run out since the last tick refreshed
    // the cached phase.
    model->UpdateLockPhase();
    if (model->CurrentLockPhase != GoodsItemLockPhase::Unlocked || model->QuantityLeft <= 0) return false;
    _customOnIAPPurchaseSuccess = std::move(successAction);
    _showRewardsDialog = showRewardsDialog;
    engine::logInfo("开始购买商品项:" + std::to_string(goodsItemId));
    const auto &info = *model->Info;
    switch (info.PaymentType) {
    case GoodsPaymentType::IAP: {
        if (!info.IAPId) return false;
        // Set before the store is called, since the store may answer inside the Purchase call and
        // both answers look at this id.
        _processingGoodsItemId = goodsItemId;
        // Each answer names its purchase: the lock ends only with the running purchase's own answer, and a
        // sale that arrives for no open purchase (late, after a time-out) is still delivered.
        const std::uint64_t serial = ++purchaseSerial_;
        // Shared pointers, because the callbacks can run long after this function's locals are
        // gone. Together the two flags tell a failure during the call, which makes the function
        // return false, from one that comes later.
        auto inCall = std::make_shared<bool>(true);
        auto failedAtOnce = std::make_shared<bool>(false);
        auto onSuccess = [this, serial](const std::string &productId, const std::string &orderId) {
            // An order is granted once, whichever road its answers take and whenever they come.
            if (!grantedOrders_.insert(orderId).second) {
                engine::logWarning("GoodsItemManager: order " + orderId + " of product " + productId +
                                   " was delivered already; nothing is granted");
                // The running purchase's own answer ends it all the same.
                if (serial == purchaseSerial_ && _processingGoodsItemId) OnIAPPurchaseFailed();
                return;
            }
            if (serial == purchaseSerial_ && _processingGoodsItemId)
                OnIAPPurchaseSuccess(productId);
            else
                DeliverOtherSale(productId);
        };
        // A late failure of an earlier purchase carries an old serial, so it cannot release the
        // lock of the purchase now running.
        auto onFail = [this, serial, inCall, failedAtOnce] {
            if (*inCall) *failedAtOnce = true;
            if (serial == purchaseSerial_) OnIAPPurchaseFailed();
        };
        Store().Purchase(*info.IAPId, onSuccess, onFail, showType);
        *inCall = false;
        // Still true when the answer is pending or the sale already succeeded inside the call;
        // only an immediate failure gives false.
        return !*failedAtOnce;
    }
    case GoodsPaymentType::Exchange: {
        // The balance is checked before anything is taken, so too little currency ends the
        // exchange with no change.
        if (info.ExchangeCost && !GameCurrencyUtility::Check(*info.ExchangeCost, std::nullopt, RoundNumbersType::Round))
            return false;
        // Payment and delivery share one transaction, so the record does not keep the cost without
        // the goods.
        RecordTransaction transaction(ETransactionName::GoodsItemPurchase);
        if (info.ExchangeCost) {
            GameCurrencyUtility::Cost(*info.ExchangeCost, std::nullopt, RoundNumbersType::Round);
            if (const char *label = ExchangeLabel(goodsItemId))
                engine::logInfo(std::string("analytics: gem consume ") + label + " " +
                                std::to_string(info.ExchangeCost->Num));
        }
        ApplyGoodsItem(goodsItemId, _showRewardsDialog);
        return true;
    }
    }
    throw std::out_of_range("GoodsItemManager: payment type " + std::to_string(static_cast<int>(info.PaymentType)));
}

void GoodsItemManager::OnIAPPurchaseSuccess(const std::string &productId) {
    // The sold product must be the one the open purchase asked for. A store that no longer knows
    // the row's product counts as a mismatch too, since an empty optional never equals a string.
    const GoodsItemInfo *inProgress = _processingGoodsItemId ? FindRow(*_processingGoodsItemId) : nullptr;
    if (!inProgress || !inProgress->IAPId || Store().ProductId(*inProgress->IAPId) != productId) {
        engine::logWarning("GoodsItemManager: the store sold product " + productId +
                           (inProgress ? " while goods " + std::to_string(inProgress->Id) + " was being bought"
                                       : std::string(" with no purchase open")));
        DeliverOtherSale(productId);
        // The running purchase's own answer paid for another product: that purchase is over all the same.
        if (inProgress) OnIAPPurchaseFailed();
        return;
    }
    engine::logWarning("内购购买成功");
    GoodsItemModel &model = *FindModel(inProgress->Id);
    // Freed first: a grant that opens another purchase must not find this one still open.
    _processingGoodsItemId.reset();
    // Paid: delivered even when the pack ran out while the store was asking.
    if (model.CurrentLockPhase != GoodsItemLockPhase::Unlocked || model.QuantityLeft < 1)
        engine::logWarning("GoodsItemManager: goods " + std::to_string(model.Id) + " went off sale during its purchase");
    Grant(model, _showRewardsDialog);
    _customOnIAPPurchaseSuccess = nullptr;
}

// Finds the goods by asking the store for each row's product id. The first matching row in table
// order is delivered and the search stops, so one sale never grants two rows.
void GoodsItemManager::DeliverOtherSale(const std::string &productId) {
    for (const auto *row : rows_) {
        if (row->PaymentType != GoodsPaymentType::IAP || !row->IAPId) continue;
        if (Store().ProductId(*row->IAPId) == productId) {
            ApplyRestoredGoodsItem(row->Id);
            return;
        }
    }
    engine::logError("GoodsItemManager: product " + productId + " sells no goods item");
}

// Ends the open purchase without granting: the action is dropped so that a later grant cannot run
// it, and the lock is released for the next purchase.
void GoodsItemManager::OnIAPPurchaseFailed() {
    _customOnIAPPurchaseSuccess = nullptr;
    _processingGoodsItemId.reset();
}

// Delivers only what is on sale and does nothing otherwise. Paid store orders go round this test,
// through Grant or ApplyRestoredGoodsItem.
void GoodsItemManager::ApplyGoodsItem(int goodsItemId, bool showRewardsDialog) {
    GoodsItemModel *model = FindModel(goodsItemId);
    if (!model || model->CurrentLockPhase != GoodsItemLockPhase::Unlocked || model->QuantityLeft < 1) return;
    Grant(*model, showRewardsDialog);
}

void GoodsItemManager::ApplyRestoredGoodsItem(int goodsItemId) {
    GoodsItemModel *model = FindModel(goodsItemId);
    if (!model) {
        engine::logError("GoodsItemManager: a paid order of goods " + std::to_string(goodsItemId) + " has no goods row");
        return;
    }
    if (model->CurrentLockPhase != GoodsItemLockPhase::Unlocked || model->QuantityLeft < 1)
        engine::logWarning("GoodsItemManager: goods " + std::to_string(goodsItemId) +
                           " is no longer on sale; its paid order is delivered");
    // The caller's action belongs to the purchase in progress, not to this order.
    auto kept = std::move(_customOnIAPPurchaseSuccess);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // Grant might still find something to call.
    _customOnIAPPurchaseSuccess = nullptr;
    Grant(*model, false);
    _customOnIAPPurchaseSuccess = std::move(kept);
}

// Hands over the content, then the gifts, then counts the purchase. It does not check whether the
// goods are on sale; that is up to the caller. What was given is collected in display along the
// way for the rewards dialog.
void GoodsItemManager::Grant(GoodsItemModel &model, bool showRewardsDialog) {
    // Chosen again at the moment of delivery, because the conditions that select the content row
    // may have changed since the model was last updated.
    model.UpdateGoodsContent();
    RewardsDisplayData display;
    const bool isStore = model.Info->PaymentType == GoodsPaymentType::IAP;
    {
        // Covers the goods, gifts, product id and purchase count, so they are recorded as one
        // change. The dialog, the caller's action and the event come after it closes.
        RecordTransaction transaction(ETransactionName::GoodsItemPurchase);
        auto grantCurrency = [&](const GameCurrencyNum &num) {
            GameCurrencyUtility::Add(num, std::nullopt, RoundNumbersType::Round, true, true);
            display.RewardCurrencies.push_back(num);
        };
        auto grantItem = [&](const std::shared_ptr<GameItem> &item) {
            if (!item) return GameItemAddResult{};
            GameItemAddResult result = GameItemUtility::Add(*item, "", true, true);
            display.RewardItems.push_back(item);
            return result;
        };
        if (const auto *content = model.CurrentGoodsContent) {
            for (const auto &num : content->CurrencyContent) grantCurrency(num);
            for (const auto &item : content->GameItemContent) {
                // Diamonds for a manager already owned were credited inside GameItemUtility::Add,
                // so they are only added to the display; sending them through grantCurrency would
                // pay them twice. The cast is needed next to the variant test because dynamic cash
                // returns the same integer type.
                GameItemAddResult result = grantItem(item);
                if (auto *steps = std::get_if<std::vector<TenantExpProcess>>(&result);
                    steps && dynamic_cast<const GameItemTenantExp *>(item.get()))
                    display.applyTenantExpAdRewards.insert(display.applyTenantExpAdRewards.end(), steps->begin(),
                                                           steps->end());
                else if (auto *diamonds = std::get_if<std::int64_t>(&result);
                         diamonds && *diamonds >= 1 && dynamic_cast<const GameItemAssistant *>(item.get()))
                    display.RewardCurrencies.emplace_back(GameCurrencyType::Diamond, *diamonds);
                else if (auto *drops = std::get_if<std::vector<LuckDropProcessData>>(&result);
                         drops && dynamic_cast<const GameItemLuckDrop *>(item.get()))
                    display.LuckDropProcessDatasResults.insert(display.LuckDropProcessDatasResults.end(),
                                                               drops->begin(), drops->end());
            }
        }
        if (isStore && model.Info->IAPId) {
            // The bought product is saved with its grant, once.
            if (auto product = Store().ProductId(*model.Info->IAPId))
                if (auto *account = AccountManager::Instance()) account->PurchaseIAPSet.insert(*product);
        }
        if (auto *owners = IGameItemOwners::Current()) owners->ApplyGoodsDelivery(model.Id);
        // The first purchase gives the first-purchase gift and records the id; with that id
        // recorded, later purchases give the regular gift instead.
        if (CheckIsFirstPurchaseGiftApplied(model.Id)) {
            if (const auto *gift = model.Info->GiftContent_Ref) {
                for (const auto &num : gift->CurrencyContent) grantCurrency(num);
                for (const auto &item : gift->GameItemContent) grantItem(item);
            }
        } else if (const auto *gift = model.Info->FirstPurchaseGiftContent_Ref) {
            for (const auto &num : gift->CurrencyContent) {
                engine::logWarning(std::string("内购发奖发放赠品") + EnumName(num.Type) + "数量" + std::to_string(num.Num));
                grantCurrency(num);
            }
            for (const auto &item : gift->GameItemContent) grantItem(item);
            _appliedFirstPurchaseGiftGoodsItemId.push_back(model.Id);
        }
        auto it = _purchaseArchiveIndex.find(model.Id);
        if (it == _purchaseArchiveIndex.end()) {
            it = _purchaseArchiveIndex.emplace(model.Id, _purchaseArchives.size()).first;
            // A new entry starts at 0 so that the increment below serves first and later purchases
            // alike.
            _purchaseArchives.push_back({model.Id, 0});
        }
        ++_purchaseArchives[it->second].PurchasedTimes;
        model.UpdateQuantity();
        model.UpdateHasFirstPurchaseGift();
        // Runs after the count and the model are updated, so unlock conditions are checked with
        // this purchase already included.
        UpdateLockedGoodsItem();
    }
    // Taken out of the member before it is used, so it runs for this grant only and the member is
    // empty when the action is called. With a dialog the action is handed over to it; without one
    // it is called straight away.
    auto action = std::move(_customOnIAPPurchaseSuccess);
    _customOnIAPPurchaseSuccess = nullptr;
    if (showRewardsDialog)
        Neighbours().ShowRewards(display, std::move(action));
    else if (action)
        action();
    EventBus::Global().Publish(ExtPackContainerUpdateEvent{{}, model.Id});
}

// --- Daily refresh.

void GoodsItemManager::ResetOnDayPass() {
    {
        RecordTransaction transaction(ETransactionName::GoodsItemReplenish);
        // Setting the count to 0 does more than refill the stock: IsGoodsItemBuyOnce turns false
        // as well, so siblings closed by yesterday's purchase open again.
        for (const auto *row : rows_) {
            if (row->ReplenishType != GoodsReplenishType::Everyday) continue;
            auto it = _purchaseArchiveIndex.find(row->Id);
            if (it != _purchaseArchiveIndex.end()) _purchaseArchives[it->second].PurchasedTimes = 0;
        }
    }
    // The quantities are cached in the models, so they are read again once the counts have been
    // reset.
    for (auto &model : _allGoodsItemModels) model->UpdateQuantity();
    // RecoverShopPackPushTimes
    for (auto &archive : _pushArchives) {
        const auto *row = FindRow(archive.GoodsItemId);
        if (row && row->PushTimesRecoveryType == 1) archive.PushedTimes = 0;
    }
}

// --- Record.

void GoodsItemManager::Load(const GameRecord &record) {
    // Everything is emptied first, so a second load cannot mix two records. Each index maps a
    // goods id to a position in its list, which is why a list and its index are always cleared and
    // filled together. Sections absent from the record stay empty.
    _unlockArchives.clear();
    _unlockArchiveIndex.clear();
    _purchaseArchives.clear();
    _purchaseArchiveIndex.clear();
    _pushArchives.clear();
    _pushArchiveIndex.clear();
    _appliedFirstPurchaseGiftGoodsItemId.clear();
    const auto &r = record.GoodsItemSystemRecord;
    if (r.GoodsItemUnlockRecords)
        for (const auto &[key, value] : *r.GoodsItemUnlockRecords) {
            _unlockArchiveIndex[key] = _unlockArchives.size();
            _unlockArchives.push_back({value.GoodsItemId, value.UnlockTimeStamp});
        }
    if (r.GoodsItemPurchaseRecords)
        for (const auto &[key, value] : *r.GoodsItemPurchaseRecords) {
            _purchaseArchiveIndex[key] = _purchaseArchives.size();
            _purchaseArchives.push_back({value.GoodsItemId, value.PurchasedTimes});
        }
    if (r.ShopPackPushRecords)
        for (const auto &[key, value] : *r.ShopPackPushRecords) {
            GoodsItemPushArchive archive;
            archive.GoodsItemId = value.GoodsItemId;
            archive.PushedTimes = value.PushedTimes;
            archive.CustomParameter = value.CustomParameter;
            archive.OnLineTimeCount = value.OnLineTimeCount;
            archive.IsLevelPush = value.IsLevelPush;
            _pushArchiveIndex[key] = _pushArchives.size();
            _pushArchives.push_back(archive);
        }
    if (r.AppliedFirstPurchaseGiftGoodsItemId)
        for (int id : *r.AppliedFirstPurchaseGiftGoodsItemId) _appliedFirstPurchaseGiftGoodsItemId.push_back(id);
    _freeDiamondTakeTime = r.FreeDiamondTakeTime;
}

// Each section is replaced by a fresh container before it is filled, so entries left from an
// earlier save do not linger. The maps are keyed by goods id, the same key Load uses to rebuild
// the indexes.
void GoodsItemManager::Save(GameRecord &record) {
    auto &r = record.GoodsItemSystemRecord;
    r.Version = RH::GoodsItemRecordVersion::Init;
    r.GoodsItemUnlockRecords.emplace();
    for (const auto &a : _unlockArchives) (*r.GoodsItemUnlockRecords)[a.GoodsItemId] = {a.GoodsItemId, a.UnlockTimeStamp};
    r.GoodsItemPurchaseRecords.emplace();
    for (const auto &a : _purchaseArchives)
        (*r.GoodsItemPurchaseRecords)[a.GoodsItemId] = {a.GoodsItemId, a.PurchasedTimes};
    r.ShopPackPushRecords.emplace();
    for (const auto &a : _pushArchives)
        (*r.ShopPackPushRecords)[a.GoodsItemId] =
            RH::ShopPackPushRecord(std::nullopt, a.GoodsItemId, a.PushedTimes, 0.0, a.CustomParameter, a.OnLineTimeCount,
                                   a.IsLevelPush);
    r.AppliedFirstPurchaseGiftGoodsItemId.emplace();
    for (int id : _appliedFirstPurchaseGiftGoodsItemId) r.AppliedFirstPurchaseGiftGoodsItemId->insert(id);
    r.FreeDiamondTakeTime = _freeDiamondTakeTime;
}

// --- The one-second tick.

void GoodsItemManager::Update() {
    _shopPackUpdateTimer += engine::time().unscaledDeltaTime;
    if (_shopPackUpdateTimer < _shopPackUpdateInterval) return;
    Tick();
}

void GoodsItemManager::Tick() {
    // Reset here and not in Update, so a direct call to Tick also starts a new interval.
    _shopPackUpdateTimer = 0;
    UpdateTimeLimitShopPackModels();
    UpdateFreeDiamonds();
    UpdateShopPackPush();
}

void GoodsItemManager::UpdateTimeLimitShopPackModels() {
    // Goes by index and backwards because the list changes both ways: finished packs are erased,
    // and ending one may unlock others that are appended. Appended packs sit behind the current
    // index and are first looked at on the next tick.
    for (std::size_t i = _timeLimitUnlockGoodsItemModels.size(); i-- > 0;) {
        GoodsItemModel *model = _timeLimitUnlockGoodsItemModels[i];
        if (model->UnlockTimeLeft() > 0) continue;
        if (model->Id == kOneTimeGiftId) engine::logInfo("仅此一次礼包已结束");
        FinishGoodsItemUnlock(*model);
        _timeLimitUnlockGoodsItemModels.erase(_timeLimitUnlockGoodsItemModels.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GoodsItemManager::FinishGoodsItemUnlock(GoodsItemModel &model) {
    if (model.CurrentLockPhase != GoodsItemLockPhase::Unlocked) return;
    // The phase is refreshed before the unlock pass and the event, so conditions and listeners no
    // longer see the pack as on sale.
    model.UpdateLockPhase();
    UpdateLockedGoodsItem();
    EventBus::Global().Publish(GoodsItemUnlockFinishEvent{{}, model.Id});
}

// Zero or less means the diamonds can be taken. With a wait of 2 hours, taken at 1000 and asked at
// 4600, it gives 1000 + 7200 - 4600 = 3600 seconds. The hours are widened to 64 bits before the
// multiplication.
std::int64_t GoodsItemManager::SecondsToHaveFreeDiamonds() const {
    const int hours = freeDiamondConfig_ ? freeDiamondConfig_->second : 0;
    return _freeDiamondTakeTime + std::int64_t{hours} * 3600 - Neighbours().TimeStampNow();
}

// Acts only when the state changes, so the hint is switched once per change and not on every tick.
void GoodsItemManager::UpdateFreeDiamonds() {
    const bool waiting = SecondsToHaveFreeDiamonds() > 0;
    if (waiting && _freeDiamondsState != FreeDiamondsState::CoolDown) {
        _freeDiamondsState = FreeDiamondsState::CoolDown;
        Neighbours().SetPermanentStateHint(kFreeDiamondHintId, false);
    } else if (!waiting && _freeDiamondsState != FreeDiamondsState::Avaliable) {
        _freeDiamondsState = FreeDiamondsState::Avaliable;
        Neighbours().SetPermanentStateHint(kFreeDiamondHintId, true);
    }
}

void GoodsItemManager::TakeFreeDiamonds() {
    // The wait is checked here as well, so an early or repeated call gives nothing, whatever the
    // caller has shown.
    if (SecondsToHaveFreeDiamonds() > 0) return;
    const int diamonds = freeDiamondConfig_ ? freeDiamondConfig_->first : 0;
    {
        // The take time rides in the grant's save, so a kill between the two cannot grant twice.
        RecordTransaction transaction(ETransactionName::CollectShopDiamond);
        if (auto *account = AccountManager::Instance())
            account->AddCurrency(GameCurrencyType::Diamond, std::int32_t{diamonds}, false, false);
        _freeDiamondTakeTime = Neighbours().TimeStampNow();
    }
    engine::logInfo("analytics: gem get 商城每日免费获取 " + std::to_string(diamonds));
}

// --- Pushes.

GoodsItemPushArchive &GoodsItemManager::PushArchive(int goodsId) {
    auto it = _pushArchiveIndex.find(goodsId);
    if (it == _pushArchiveIndex.end()) {
        it = _pushArchiveIndex.emplace(goodsId, _pushArchives.size()).first;
        GoodsItemPushArchive archive;
        archive.GoodsItemId = goodsId;
        _pushArchives.push_back(archive);
    }
    return _pushArchives[it->second];
}

bool GoodsItemManager::TryGetGoodsItemPushRecord(int packId, GoodsItemPushArchive *&archive) {
    auto it = _pushArchiveIndex.find(packId);
    archive = it == _pushArchiveIndex.end() ? nullptr : &_pushArchives[it->second];
    return archive != nullptr;
}

// The push limit is tested before the cooldown, so a pack with no pushes left is RunOut even while
// cooling down. PushTimes 3 with 3 pushes leaves 0 and runs out; a PushCoolDown of 30 blocks the
// next push for 1800 seconds.
GoodsItemPushPhase GoodsItemManager::GetGoodsItemPushPhase(int packId) const {
    const auto *row = FindRow(packId);
    if (!row || !row->NeedPackPush) return GoodsItemPushPhase::None;
    auto it = _pushArchiveIndex.find(packId);
    if (it == _pushArchiveIndex.end()) return GoodsItemPushPhase::WaitingTrigger;
    const auto &archive = _pushArchives[it->second];
    if (row->PushTimes - archive.PushedTimes < 1) return GoodsItemPushPhase::RunOut;
    if (Neighbours().Now() < archive.LastPushTimeStamp + row->PushCoolDown * 60.0) return GoodsItemPushPhase::CoolingDown;
    return GoodsItemPushPhase::WaitingTrigger;
}

bool GoodsItemManager::CheckIsInPushQueue(int id) const {
    return std::any_of(_triggeredEventShopPackPushQueue.begin(), _triggeredEventShopPackPushQueue.end(),
                       [id](const auto &e) { return e->GoodItemId == id; });
}

Nerith::LightWeightUI::UIPageId GoodsItemManager::TryGetPushPageByPack(int goodsId) {
    using P = Nerith::LightWeightUI::UIPageId;
    switch (goodsId) {
    case kOneTimeGiftId: return P::OnlyOneGiftPage;
    case kNovicePackId: return P::NoviceThreeDaySignInNewPage;
    case kNovicePetPackId: return P::NovicePetThreeDaySignInPage;
    default: return P::GoodsItemPopCommomPage;
    }
}

void GoodsItemManager::TriggerShopPackPushTiming(int pushTimingTypeId) {
    // The event returns through the subscription made in RegisterListeners and ends in
    // OnShopPackPushTiming, so nothing is pushed before Init has run.
    EventBus::Global().Publish(ShopPackPushTimingEvent{{}, pushTimingTypeId});
}

void GoodsItemManager::OnTrigger_Login() { TriggerShopPackPushTiming(ShopPackPushTiming_OnLogin::kTypeId); }
void GoodsItemManager::OnTrigger_MainPage() { TriggerShopPackPushTiming(ShopPackPushTiming_MainPage::kTypeId); }

void GoodsItemManager::CountAndFire(
    int typeId, const std::function<void(GoodsItemPushArchive &, const ShopPackPushTiming &)> &count) {
    // Counting comes before firing, so the check that follows sees the new number. Packs that are
    // not available do not count; a null function means the timing has nothing to count.
    if (count)
        for (auto &model : _allGoodsItemModels) {
            if (!model->Info->NeedPackPush || !model->IsRealAvailable()) continue;
            for (const auto &timing : model->Info->PresetPushTiming)
                if (timing && timing->GetTypeId() == typeId) count(PushArchive(model->Id), *timing);
        }
    TriggerShopPackPushTiming(typeId);
}

void GoodsItemManager::OnGlobalRatingChanged() {
    // Unlocking comes first, so the containers redraw with the new packs and those packs can be
    // pushed by this same level change.
    UpdateLockedGoodsItem();
    EventBus::Global().Publish(ExtPackContainerUpdateEvent{{}, 0});
    CountAndFire(ShopPackPushTiming_ReachPlayerLevel::kTypeId, nullptr);
}
void GoodsItemManager::OnGuideComplete() {
    UpdateLockedGoodsItem();
    EventBus::Global().Publish(ExtPackContainerUpdateEvent{{}, 0});
}
void GoodsItemManager::OnChapterTaskCompleteEvent() { EventBus::Global().Publish(ExtPackContainerUpdateEvent{{}, 0}); }
void GoodsItemManager::OnGuideEndEvent(const std::string &guideId) {
    // The id is kept in the archive until CheckPushTiming compares it and AfterPush clears it.
    // Capturing guideId by reference is fine because the lambda is used only during this call.
    CountAndFire(ShopPackPushTiming_GuideEndEvent::kTypeId,
                 [&guideId](GoodsItemPushArchive &a, const ShopPackPushTiming &) { a.GuideEndEventId = guideId; });
}
void GoodsItemManager::OnAdWatched() {
    CountAndFire(ShopPackPushTiming_AdsWatch::kTypeId,
                 [](GoodsItemPushArchive &a, const ShopPackPushTiming &) { ++a.AdsPushTimes; });
}
void GoodsItemManager::OnFacilityUpgradeEvent() {
    CountAndFire(ShopPackPushTiming_FacilityBuildTimes::kTypeId,
                 [](GoodsItemPushArchive &a, const ShopPackPushTiming &) { ++a.FacilityBuildTimes; });
}
void GoodsItemManager::OnCloseExpAndCashPageEvent() {
    CountAndFire(ShopPackPushTiming_CloseExpAndCashAdsCount::kTypeId,
                 [](GoodsItemPushArchive &a, const ShopPackPushTiming &) { ++a.CloseExpAndCashAdsCount; });
}
void GoodsItemManager::OnEntryLevelPostEvent() { CountAndFire(ShopPackPushTiming_EnterNewLevel::kTypeId, nullptr); }
void GoodsItemManager::OnQuickDiamondCloseEvent() {
    CountAndFire(ShopPackPushTiming_RefuseQuickGems::kTypeId,
                 [](GoodsItemPushArchive &a, const ShopPackPushTiming &) { ++a.RefuseQuickGemsTimes; });
}
void GoodsItemManager::OnPetGachaEvent() { CountAndFire(ShopPackPushTiming_PetFirstGacha::kTypeId, nullptr); }

// The first preset timing of the fired type decides. Targets are compared with counters in the
// archive or with the current level, so the counting must have happened before the timing is
// fired.
bool GoodsItemManager::CheckPushTiming(const GoodsItemModel &model, int typeId, const GoodsItemPushArchive &a) const {
    for (const auto &timing : model.Info->PresetPushTiming) {
        if (!timing || timing->GetTypeId() != typeId) continue;
        const auto &t = *timing;
        if (IsKind<ShopPackPushTiming_EnterNewLevel>(t))
            return static_cast<const ShopPackPushTiming_EnterNewLevel &>(t).LevelId == Neighbours().TargetLevelId();
        if (IsKind<ShopPackPushTiming_ReachPlayerLevel>(t))
            return !a.IsLevelPush &&
                   Neighbours().GlobalPlayerLevel() >= static_cast<const ShopPackPushTiming_ReachPlayerLevel &>(t).TargetLevel;
        // Reached or passed: an ad watched while the pack could not be pushed still leaves the timing met.
        if (IsKind<ShopPackPushTiming_AdsWatch>(t))
            return a.AdsPushTimes >= static_cast<const ShopPackPushTiming_AdsWatch &>(t).TargetTimes;
        if (IsKind<ShopPackPushTiming_RefuseQuickGems>(t))
            return a.RefuseQuickGemsTimes == static_cast<const ShopPackPushTiming_RefuseQuickGems &>(t).TargetTimes;
        if (IsKind<ShopPackPushTiming_GuideEndEvent>(t))
            return a.GuideEndEventId == static_cast<const ShopPackPushTiming_GuideEndEvent &>(t).GuideEndEventId;
        if (IsKind<ShopPackPushTiming_FacilityBuildTimes>(t))
            return a.FacilityBuildTimes >= static_cast<const ShopPackPushTiming_FacilityBuildTimes &>(t).BuildTimes;
        if (IsKind<ShopPackPushTiming_CloseExpAndCashAdsCount>(t))
            return a.CloseExpAndCashAdsCount >= static_cast<const ShopPackPushTiming_CloseExpAndCashAdsCount &>(t).CountTimes;
        // The counter rises by one per tick and the target is in minutes, so a target of 5 is met
        // at 300 counted seconds.
        if (IsKind<ShopPackPushTiming_OnLineTimeCount>(t))
            return a.OnLineTimeCount >= static_cast<const ShopPackPushTiming_OnLineTimeCount &>(t).OnLineTimeCount * 60;
        if (IsKind<ShopPackPushTiming_PetFirstGacha>(t)) return !a.IsPetFirstGachaPush;
        // Timings with no test of their own, such as login and the main page, are met by the mere
        // fact that they were fired.
        return true;
    }
    return false;
}

// Uses up what made the timing true: counters return to 0 so the next push needs a full new count,
// and the two flags stop the level and first-gacha pushes from repeating.
void GoodsItemManager::AfterPush(int typeId, const GoodsItemModel &, GoodsItemPushArchive &a) {
    if (typeId == ShopPackPushTiming_ReachPlayerLevel::kTypeId) a.IsLevelPush = true;
    else if (typeId == ShopPackPushTiming_AdsWatch::kTypeId) a.AdsPushTimes = 0;
    else if (typeId == ShopPackPushTiming_GuideEndEvent::kTypeId) a.GuideEndEventId.clear();
    else if (typeId == ShopPackPushTiming_FacilityBuildTimes::kTypeId) a.FacilityBuildTimes = 0;
    else if (typeId == ShopPackPushTiming_CloseExpAndCashAdsCount::kTypeId) a.CloseExpAndCashAdsCount = 0;
    else if (typeId == ShopPackPushTiming_OnLineTimeCount::kTypeId) a.OnLineTimeCount = 0;
    else if (typeId == ShopPackPushTiming_PetFirstGacha::kTypeId) a.IsPetFirstGachaPush = true;
    a.CustomParameter = 0;
}

void GoodsItemManager::OnShopPackPushTiming(int typeId) {
    auto &queue = _needPushPackGroupByTiming[typeId];
    if (!queue.empty()) {
        ShopPackPushData first = queue.front();
        queue.pop_front();
        PushShopPack(first);
        return;
    }
    // Due packs are collected before any is pushed. A pack must be available, have pushes left, be
    // out of its cooldown, meet its display conditions and meet the timing itself.
    std::vector<ShopPackPushData> due;
    for (GoodsItemModel *model : _allNeedToPushPackList) {
        if (!model->IsAvailablePushPack() || !model->Info->NeedExternalDisplay || !model->Info->NeedPackPush) continue;
        // Refreshed on the spot because a cooldown ends through the passing of time alone, with no
        // event to update the cached phase.
        model->UpdatePushPhase();
        if (model->CurrentPushPhase != GoodsItemPushPhase::WaitingTrigger ||
            !AllHold(model->Info->ExternalDisplayTriggerCondition))
            continue;
        GoodsItemPushArchive &archive = PushArchive(model->Id);
        // Must come before AfterPush, which clears the very values read here: three watched ads
        // meet a target of 3, and the counter is then back at 0.
        if (!CheckPushTiming(*model, typeId, archive)) continue;
        due.push_back({typeId, model});
        AfterPush(typeId, *model, archive);
    }
    auto &target = _needPushPackGroupByTiming[typeId];
    if (target.empty()) target.assign(due.begin(), due.end());
    while (!target.empty()) {
        ShopPackPushData data = target.front();
        target.pop_front();
        PushShopPack(data);
    }
}

// Queues the popup event and counts the push at once, before the player sees it. With PushTimes 2
// the second push leaves 0, and the refreshed phase becomes RunOut.
void GoodsItemManager::PushShopPack(const ShopPackPushData &data) {
    GoodsItemModel &model = *data.PackModel;
    (void)TryGetPushPageByPack(model.Id); // the push event chooses its page again when it shows
    _triggeredEventShopPackPushQueue.push_back(TriggeredEventShopPackPush::New(model));
    {
        RecordTransaction transaction(ETransactionName::ShopPackChange);
        GoodsItemPushArchive &archive = PushArchive(model.Id);
        ++archive.PushedTimes;
        archive.LastPushTimeStamp = Neighbours().Now();
        model.UpdatePushPhase();
    }
}

void GoodsItemManager::UpdateShopPackPush() {
    // The online time counts for packs whose push is not already waiting.
    for (auto &model : _allGoodsItemModels) {
        if (!model->Info->NeedPackPush || !model->IsRealAvailable() || model->CheckIsInPushQueue()) continue;
        for (const auto &timing : model->Info->PresetPushTiming)
            if (timing && IsKind<ShopPackPushTiming_OnLineTimeCount>(*timing)) ++PushArchive(model->Id).OnLineTimeCount;
    }
    TriggerShopPackPushTiming(ShopPackPushTiming_OnLineTimeCount::kTypeId);
    // While the main page is busy the events stay queued and are tried again on the next tick.
    // Their pushes are already counted, so waiting does not push them twice.
    if (!Neighbours().IsMainPageFree()) return;
    while (!_triggeredEventShopPackPushQueue.empty()) {
        // The event is moved out before the entry is popped; popping first would destroy it.
        std::unique_ptr<ITriggeredEvent> event = std::move(_triggeredEventShopPackPushQueue.front());
        _triggeredEventShopPackPushQueue.pop_front();
        Neighbours().AddTriggeredEvent(std::move(event));
    }
}

} // namespace AppLogic
