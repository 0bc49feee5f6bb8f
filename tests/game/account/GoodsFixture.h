/*
 * Builds a working goods manager around rows made in code, with a store, a clock and neighbours
 * that the test controls. A test adds rows first and then calls Start, which hands them to a fresh
 * manager with the fakes, loads a record and initialises it. Purchases are queued in the fake
 * store until the test answers them, and rewards finish at once unless they are held. Rows and
 * contents are owned by the fixture and passed on as bare pointers, so they have to outlive the
 * manager. A save probe watches what is recorded along the way.
 */
#pragma once
// Goods items on the account fixture: rows made here, a scripted store, a clock and neighbours of the test's own.
#include "AccountFixture.h"

#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "game/account/GoodsItemEvents.h"
#include "game/account/GoodsItemManager.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"

#include <memory>
#include <set>

namespace goodstest {

using namespace accounttest;
using namespace cfg::Hearthold;
using AppLogic::GoodsItemLockPhase;
using AppLogic::GoodsItemManager;
using AppLogic::GoodsItemPushArchive;
using AppLogic::GoodsItemPushPhase;

// Every product id is "sku.<IAPID>"; ids in `missing` have no TbIAP row. Purchases wait for the test to answer.
struct FakeStore final : AppLogic::IGoodsStore {
    struct Call {
        IAPID id;
        std::function<void(const std::string &, const std::string &)> answer;
        // The verified product under an order of its own.
        void ok(const std::string &product) { answer(product, "order-" + std::to_string(++orders())); }
        // Shared by all calls in the process, so no two replies carry the same order id. The
        // numbers run on from test to test, and a test should not expect a particular one.
        static int &orders() {
            static int n = 0;
            return n;
        }
        std::function<void()> fail;
    };
    std::vector<Call> calls;
    std::map<IAPID, std::string> prices;
    std::set<IAPID> missing;
    static std::string Sku(IAPID id) { return "sku." + std::to_string(static_cast<int>(id)); }
    // An id in `missing` fails inside the call and leaves no entry in calls. Any other id is
    // queued with both callbacks and nothing happens until the test runs one.
    void Purchase(IAPID id, std::function<void(const std::string &, const std::string &)> ok,
                  std::function<void()> fail, const std::string &) override {
        if (missing.count(id)) {
            fail();
            return;
        }
        calls.push_back({id, std::move(ok), std::move(fail)});
    }
    // An id without a set price gives an empty string, which the cards treat as having no store
    // price.
    std::string GetPriceStr(IAPID id) override { return prices[id]; }
    std::optional<std::string> ProductId(IAPID id) override {
        if (missing.count(id)) return std::nullopt;
        return Sku(id);
    }
};

struct FakeNeighbours final : AppLogic::GoodsItemNeighbours {
    double now = 1'000'000;
    std::int64_t device = 2'000'000'000;
    bool mainFree = true, giftAvailable = false, realPopupQueue = false, noviceBought = false, noviceRowLeft = false;
    int giftState = 0, level = 0;
    std::vector<std::pair<int, bool>> hints;
    std::vector<int> handedOver; // goods ids given to the pop-up queue
    double Now() const override { return now; }
    std::int64_t TimeStampNow() const override { return device; }
    int GlobalPlayerLevel() const override { return level; }
    bool OnlyOneGiftIsAvailable() const override { return giftAvailable; }
    bool NovicePackBought() const override { return noviceBought; }
    bool NovicePackHasRowLeft() const override { return noviceRowLeft; }
    int OnlyOneGiftState() const override { return giftState; }
    bool IsMainPageFree() const override { return mainFree; }
    // The goods id is noted before the event is moved on, since the pointer is empty afterwards.
    // With realPopupQueue off the event is dropped on return and only the id remains.
    void AddTriggeredEvent(std::unique_ptr<AppLogic::ITriggeredEvent> event) override {
        if (auto *push = dynamic_cast<AppLogic::TriggeredEventShopPackPush *>(event.get()))
            handedOver.push_back(push->GoodItemId);
        if (realPopupQueue) GoodsItemNeighbours::AddTriggeredEvent(std::move(event));
    }
    bool IsShopPackInPopupQueue(int id) const override {
        return realPopupQueue && GoodsItemNeighbours::IsShopPackInPopupQueue(id);
    }
    void SetPermanentStateHint(int id, bool on) override { hints.emplace_back(id, on); }
    // When held, only the latest callback is kept, so a second reward page would replace the first
    // one's. Otherwise the callback runs before this returns, and an empty one is skipped.
    void ShowRewards(const AppLogic::RewardsDisplayData &, std::function<void()> onDone) override {
        ++rewardPages;
        if (holdRewards) heldRewardsDone = std::move(onDone);
        else if (onDone) onDone();
    }
    int rewardPages = 0;
    // Held: the reward pages stay up until the test runs heldRewardsDone.
    bool holdRewards = false;
    std::function<void()> heldRewardsDone;
};

// What each save held of the goods and the diamonds.
struct SaveProbe final : IRecorderHandler {
    AppLogic::AccountManager *account = nullptr;
    // Points at the fixture's owning pointer and not at the manager, because Start replaces the
    // manager. It is empty until the first Start, which Save checks for.
    std::unique_ptr<GoodsItemManager> *goods = nullptr;
    std::vector<std::pair<std::int64_t, std::int32_t>> saves; // FreeDiamondTakeTime, diamonds
    GoodsItemSystemRecord last;
    void Load(const GameRecord &) override {}
    // The goods write into the record first, since the lines below read their fields back from it.
    // Each entry pairs the free-diamond time with the balance at that moment, which shows whether
    // the two were saved in step.
    void Save(GameRecord &r) override {
        if (*goods) (*goods)->Save(r);
        saves.emplace_back(r.GoodsItemSystemRecord.FreeDiamondTakeTime,
                           account->GetCurrency<std::int32_t>(GameCurrencyType::Diamond));
        last = r.GoodsItemSystemRecord;
    }
    bool IsAllowSave() override { return true; }
    bool Validate(const GameRecord &) override { return true; }
};

class GoodsTest : public AccountTest {
public:
    GoodsTest() {
        sim.levelValid = true;
        RecordManager::AddRecorderHandler(&probe);
        probe.account = &account;
        probe.goods = &goods;
    }

    // Ids count up from 1 in the order of creation. The shared pointer stored in contents is what
    // keeps the bare pointers in the rows valid.
    std::shared_ptr<GoodsContentInfo> Content(std::vector<GameCurrencyNum> currencies) {
        auto c = std::make_shared<GoodsContentInfo>();
        c->Id = static_cast<int>(contents.size()) + 1;
        c->CurrencyContent = std::move(currencies);
        contents.push_back(c);
        return c;
    }
    // A goods row granting `wealth` WealthValue; IAP rows sell product IAPID(id).
    GoodsItemInfo &Row(int id, GoodsPaymentType pay, int quantity, std::int64_t wealth = 10) {
        auto r = std::make_shared<GoodsItemInfo>();
        r->Id = id;
        r->PaymentType = pay;
        r->Quantity = quantity;
        r->GoodsContentList_Ref = {Content({{GameCurrencyType::WealthValue, wealth}}).get()};
        if (pay == GoodsPaymentType::IAP) r->IAPId = static_cast<IAPID>(id);
        rows.push_back(r);
        return *r;
    }
    template <class T> std::shared_ptr<T> Timing(std::function<void(T &)> set = {}) {
        auto t = std::make_shared<T>();
        if (set) set(*t);
        return t;
    }
    GoodsItemInfo &Pack(int id, std::vector<std::shared_ptr<ShopPackPushTiming>> timings, int pushTimes = 5,
                        int recovery = 0, int coolDownMinutes = 0) {
        auto &r = Row(id, GoodsPaymentType::IAP, -1);
        r.NeedExternalDisplay = r.NeedPackPush = true;
        r.PresetPushTiming = std::move(timings);
        r.PushTimes = pushTimes;
        r.PushTimesRecoveryType = recovery;
        r.PushCoolDown = coolDownMinutes;
        return r;
    }
    // The old manager is destroyed before the new one is made, so the two never exist together.
    // The rows are handed over as a list taken now, so a row added later needs another Start.
    // Rows, store, neighbours and settings all go in before Load and Init.
    GoodsItemManager &Start(const GameRecord *record = nullptr) {
        goods.reset();
        goods = std::make_unique<GoodsItemManager>();
        GoodsItemManager::Rows ptrs;
        for (auto &r : rows) ptrs.push_back(r.get());
        goods->SetRows(ptrs);
        goods->SetStore(&store);
        goods->SetNeighbours(&n);
        goods->SetFreeDiamondConfig(10, 4);
        goods->Load(record ? *record : GameRecord{});
        goods->Init();
        return *goods;
    }
    GameRecord Saved() {
        GameRecord r;
        goods->Save(r);
        return r;
    }
    std::int64_t Wealth() { return account.GetCurrencyLong(GameCurrencyType::WealthValue); }
    std::int32_t Diamonds() { return account.GetCurrency<std::int32_t>(GameCurrencyType::Diamond); }
    // Counts the info lines that equal the given text in full; a line that merely contains it is
    // not counted.
    int Count(const std::string &line) {
        auto infos = h.log().texts(engine::LogLevel::Info);
        return static_cast<int>(std::count(infos.begin(), infos.end(), line));
    }

    std::vector<std::shared_ptr<GoodsContentInfo>> contents;
    std::vector<std::shared_ptr<GoodsItemInfo>> rows;
    FakeStore store;
    FakeNeighbours n;
    SaveProbe probe;
    // Declared last and so destroyed first, while the rows, contents, store and neighbours it was
    // given still exist.
    std::unique_ptr<GoodsItemManager> goods;
};

} // namespace goodstest
