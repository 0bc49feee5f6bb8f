#pragma once
// GoodsItemManager: every offer of the game is a goods item of TbGameGoods. The manager unlocks, prices,
// sells (through the store or for game currency), grants and refills them, ends timed packs, keeps the
// shop's free diamonds and turns moments of play into pushes of gift packs that wait for a free main page.
#include "cfg/Enums.h"
#include "game/account/GoodsStore.h"
#include "game/framework/events/Event.h"
#include "game/messages/MessageNeighbours.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class GoodsItemInfo;
class GoodsContentInfo;
class GameCurrencyNum;
class ShopPackPushTiming;
} // namespace cfg::Hearthold

namespace AppLogic {

class ITriggeredEvent;
class TriggeredEventShopPackPush;
struct RewardsDisplayData;
class GoodsItemManager;

enum class GoodsItemLockPhase { None = 0, Locked = 1, Unlocked = 2, Expired = 3 };
enum class GoodsItemPushPhase { None = 0, WaitingTrigger = 1, CoolingDown = 2, RunOut = 3 };
enum class FreeDiamondsState { None = 0, Avaliable = 1, CoolDown = 2 };

// What goods ask of the features around them. The defaults are the game's services where they exist and
// "not available" for the ones not built yet; tests override what they need.
class GoodsItemNeighbours {
public:
    virtual ~GoodsItemNeighbours() = default;
    virtual double Now() const;                 // game clock, Unix seconds
    virtual std::int64_t TimeStampNow() const;  // device clock, Unix seconds
    virtual int GlobalPlayerLevel() const;
    virtual int TargetLevelId() const;
    virtual bool OnlyOneGiftIsAvailable() const { return false; }
    virtual int OnlyOneGiftState() const { return 0; }
    virtual bool OnlyOneGiftIsAvailablePushPack() { return false; }
    virtual bool NovicePetIsAvailable() const { return false; }
    virtual bool NovicePetIsAvailablePushPack() { return false; }
    // The novice pack once bought: it stays on offer (its entry leads to the claims) while a row is left.
    virtual bool NovicePackBought() const { return false; }
    virtual bool NovicePackHasRowLeft() const { return false; }
    virtual void BuildUpShopModels() {}
    // The main page is current with no guide, pop-up blocker or star-level animation in the way.
    virtual bool IsMainPageFree() const;
    virtual void AddTriggeredEvent(std::unique_ptr<ITriggeredEvent> event);
    virtual bool IsShopPackInPopupQueue(int goodsId) const;
    virtual void SetPermanentStateHint(int hintId, bool isActive);
    virtual void ShowRewards(const RewardsDisplayData &data, std::function<void()> onDone);
};

struct GoodsItemUnlockArchive {
    int GoodsItemId = 0;
    double UnlockTimeStamp = 0;
};
struct GoodsItemPurchaseArchive {
    int GoodsItemId = 0;
    int PurchasedTimes = 0;
};
struct GoodsItemPushArchive {
    int GoodsItemId = 0;
    int PushedTimes = 0;
    double LastPushTimeStamp = 0;
    std::int64_t OnLineTimeCount = 0;
    int CustomParameter = 0;
    int AdsPushTimes = 0, RefuseQuickGemsTimes = 0, FacilityBuildTimes = 0, CloseExpAndCashAdsCount = 0;
    std::string GuideEndEventId;
    bool IsLevelPush = false, IsPetFirstGachaPush = false;
};

class GoodsItemModel final : public IShopPackGoods {
public:
    static constexpr const char *DefaultIAPPriceStr = "---";

    GoodsItemModel(GoodsItemManager &manager, const cfg::Hearthold::GoodsItemInfo &info);

    int Id = 0;
    const cfg::Hearthold::GoodsItemInfo *Info = nullptr;
    GoodsItemLockPhase CurrentLockPhase = GoodsItemLockPhase::None;
    int QuantityLeft = 0;
    bool HasFirstPurchaseGift = false;
    const cfg::Hearthold::GoodsContentInfo *CurrentGoodsContent = nullptr;
    std::optional<double> UnlockTimeStamp;
    GoodsItemPushPhase CurrentPushPhase = GoodsItemPushPhase::None;
    int PushedTimes = 0;
    double LastPushTimeStamp = 0;

    bool IsQuantityInfinite() const;
    bool HasMultipleContent() const;
    bool IsRealAvailable() const;
    bool IsAvailable() const { return IsRealAvailable(); }
    bool IsAvailablePushPack();
    double UnlockTimeLeft() const;
    bool CheckIsInPushQueue() const;
    bool IsInPushQueue() const { return CheckIsInPushQueue(); }

    void UpdateWholeModel();
    void UpdateLockPhase();
    void UpdateQuantity();
    void UpdateHasFirstPurchaseGift();
    void UpdatePushPhase();
    void UpdateGoodsContent();
    void SetUnlockTimeStamp(double timeStamp) { UnlockTimeStamp = timeStamp; }

    std::string GetIAPPriceStr() const;
    bool IsGoodsContentContainAds() const;

    // IShopPackGoods
    int GoodsId() const override { return Id; }
    int PushPriority() const override;

private:
    GoodsItemManager &manager_;
};

class GoodsItemUtility {
public:
    // currencyNum is the first currency of the content (empty without one); true when its type is the one asked.
    static bool TryGetFirstCurrencyContent(const cfg::Hearthold::GoodsContentInfo *content,
                                           cfg::Hearthold::GameCurrencyType verifyCurrencyType,
                                           cfg::Hearthold::GameCurrencyNum &currencyNum);
};

class GoodsItemManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    using GameRecord = Nerith::Framework::RecordHelper::GameRecord;
    using Rows = std::vector<const cfg::Hearthold::GoodsItemInfo *>;

    GoodsItemManager();
    ~GoodsItemManager() override;
    GoodsItemManager(const GoodsItemManager &) = delete;
    GoodsItemManager &operator=(const GoodsItemManager &) = delete;

    // The one the game runs with (the last made); null when none lives.
    static GoodsItemManager *Instance();

    // --- Wiring (before Init). Not owned; null brings back the default. Rows default to TbGameGoods.
    void SetStore(IGoodsStore *store);
    void SetNeighbours(GoodsItemNeighbours *neighbours);
    void SetRows(Rows rows) { rows_ = std::move(rows); rowsSet_ = true; }
    // TbGlobalSystemConfig values unless set.
    void SetFreeDiamondConfig(int diamonds, int hours) { freeDiamondConfig_ = {diamonds, hours}; }
    IGoodsStore &Store() const;
    GoodsItemNeighbours &Neighbours() const;

    // --- Lifecycle.
    void Init();
    void Update();
    // The one-second tick on its own (Update calls it once a second).
    void Tick();
    void ResetOnDayPass();
    void OnTrigger_Login();
    void OnTrigger_MainPage();

    // --- Record handler.
    void Load(const GameRecord &record) override;
    void Save(GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }

    // --- Queries.
    bool TryGetGoodsItemModel(int goodsItemId, GoodsItemModel *&model) const;
    GoodsItemModel *FindModel(int goodsItemId) const;
    const cfg::Hearthold::GoodsItemInfo *FindRow(int goodsItemId) const;
    GoodsItemLockPhase GetGoodsItemLockPhase(int goodsItemId) const;
    int GetGoodsQuantityLeft(int goodsItemId) const;
    bool IsGoodsItemExpired(int goodsItemId) const {
        return GetGoodsItemLockPhase(goodsItemId) == GoodsItemLockPhase::Expired;
    }
    bool IsGoodsItemBuyOnce(int goodsItemId) const;
    bool IsGoodsFirstPurchaseGiftApply(int goodsItemId) const { return CheckIsFirstPurchaseGiftApplied(goodsItemId); }
    bool CheckIsFirstPurchaseGiftApplied(int goodsItemId) const;
    bool TryGetGoodsUnlockTimestamp(int goodsItemId, double &unlockTimeStamp) const;
    std::optional<int> ProcessingGoodsItemId() const { return _processingGoodsItemId; }
    const std::vector<std::unique_ptr<GoodsItemModel>> &AllModels() const { return _allGoodsItemModels; }

    // --- Actions.
    bool StartPurchaseGoodsItem(int goodsItemId, bool showRewardsDialog, std::function<void()> successAction,
                                const std::string &showType);
    void OnIAPPurchaseSuccess(const std::string &productId);
    void OnIAPPurchaseFailed();
    void ApplyGoodsItem(int goodsItemId, bool showRewardsDialog);
    // A paid order the store hands over (restored, deferred or sold for another product): delivered even when
    // the goods are no longer unlocked or in stock, so nothing paid is dropped.
    void ApplyRestoredGoodsItem(int goodsItemId);

    // --- Timed goods, free diamonds and pushes.
    std::int64_t SecondsToHaveFreeDiamonds() const;
    bool HaveFreeDiamonds() const { return SecondsToHaveFreeDiamonds() <= 0; }
    void TakeFreeDiamonds();
    FreeDiamondsState GetFreeDiamondsState() const { return _freeDiamondsState; }
    std::int64_t FreeDiamondTakeTime() const { return _freeDiamondTakeTime; }

    void TriggerShopPackPushTiming(int pushTimingTypeId);
    GoodsItemPushPhase GetGoodsItemPushPhase(int packId) const;
    bool TryGetGoodsItemPushRecord(int packId, GoodsItemPushArchive *&archive);
    bool CheckIsInPushQueue(int id) const;
    // The page that shows a pack: 17 the one-time gift, 53 and 55 the sign-in packs, else the common pack page.
    static Nerith::LightWeightUI::UIPageId TryGetPushPageByPack(int goodsId);
    // Pushes made but not yet handed to the pop-up queue.
    std::size_t WaitingPushCount() const { return _triggeredEventShopPackPushQueue.size(); }

    // The moments owned by features not built yet; each calls these (events of their own when they exist).
    void OnGlobalRatingChanged();
    void OnGuideComplete();
    void OnGuideEndEvent(const std::string &guideId);
    void OnAdWatched();
    void OnChapterTaskCompleteEvent();
    void OnFacilityUpgradeEvent();
    void OnCloseExpAndCashPageEvent();
    void OnEntryLevelPostEvent();
    void OnQuickDiamondCloseEvent();
    void OnPetGachaEvent();

    void UpdateLockedGoodsItem();

private:
    friend class GoodsItemModel;
    struct ShopPackPushData {
        int PushTimingId = 0;
        GoodsItemModel *PackModel = nullptr;
    };

    void InitPushRecord();
    void BuildUpGoodsItemModels();
    void RegisterListeners();
    void UnlockGoodsItem(GoodsItemModel &model);
    void Grant(GoodsItemModel &model, bool showRewardsDialog);
    void DeliverOtherSale(const std::string &productId);
    void FinishGoodsItemUnlock(GoodsItemModel &model);
    void UpdateTimeLimitShopPackModels();
    void UpdateFreeDiamonds();
    void UpdateShopPackPush();
    void OnShopPackPushTiming(int typeId);
    // Counts a moment of one kind in the archives of the packs that may be pushed, then fires it.
    void CountAndFire(int typeId, const std::function<void(GoodsItemPushArchive &, const cfg::Hearthold::ShopPackPushTiming &)> &count);
    bool CheckPushTiming(const GoodsItemModel &model, int typeId, const GoodsItemPushArchive &archive) const;
    void AfterPush(int typeId, const GoodsItemModel &model, GoodsItemPushArchive &archive);
    void PushShopPack(const ShopPackPushData &data);
    GoodsItemPushArchive &PushArchive(int goodsId);

    Rows rows_;
    bool rowsSet_ = false;
    std::optional<std::pair<int, int>> freeDiamondConfig_;
    IGoodsStore *store_ = nullptr;
    GoodsItemNeighbours *neighbours_ = nullptr;

    std::vector<GoodsItemUnlockArchive> _unlockArchives;
    std::map<int, std::size_t> _unlockArchiveIndex;
    std::vector<GoodsItemPurchaseArchive> _purchaseArchives;
    std::map<int, std::size_t> _purchaseArchiveIndex;
    std::vector<GoodsItemPushArchive> _pushArchives;
    std::map<int, std::size_t> _pushArchiveIndex;
    std::vector<int> _appliedFirstPurchaseGiftGoodsItemId;

    std::vector<std::unique_ptr<GoodsItemModel>> _allGoodsItemModels;
    std::map<int, GoodsItemModel *> _allGoodsItemModelDict;
    std::vector<GoodsItemModel *> _lockedGoodsItemModels;
    std::vector<GoodsItemModel *> _timeLimitUnlockGoodsItemModels;
    std::vector<GoodsItemModel *> _allNeedToPushPackList;
    std::map<int, std::deque<ShopPackPushData>> _needPushPackGroupByTiming;
    std::deque<std::unique_ptr<TriggeredEventShopPackPush>> _triggeredEventShopPackPushQueue;

    std::optional<int> _processingGoodsItemId;
    std::set<std::string> grantedOrders_; // store orders granted this run
    std::uint64_t purchaseSerial_ = 0;
    bool _showRewardsDialog = false;
    std::function<void()> _customOnIAPPurchaseSuccess;

    FreeDiamondsState _freeDiamondsState = FreeDiamondsState::None;
    std::int64_t _freeDiamondTakeTime = 0;
    float _shopPackUpdateInterval = 1.0f;
    float _shopPackUpdateTimer = 0.0f;
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
};

} // namespace AppLogic
