/*
 * Lets tests of the build pages run without the real game around them. FakeServices and FakeAds
 * stand in for what the pages reach through global pointers, and BuildPagesTest installs both
 * before a test builds its widgets and removes them afterwards. The fake answers from public
 * fields that a test sets, and writes most actions as short text lines into one list, so a test
 * can check both what happened and in which order. The remaining helpers make widget trees by path
 * and zones that are part-way through an upgrade.
 */
#pragma once
// The build pages made in code on the sim model fixture, with a recording fake of their neighbours. The
// price and acceleration rules come from a real sim (its lookups read only the sim settings).
#include "tests/game/sim/SimModelFixture.h"

#include "engine/anim/scene/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/format/FormatUtility.h"
#include "game/sim/SimConfig.h"
#include "game/sim/SimManager.h"
#include "game/sim/build/AdEventBtnDevZoneUpgradeAcc.h"
#include "game/sim/build/BuildPagesServices.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace buildtest {

using namespace simtest;
using AppLogic::AdEventState;
using AppLogic::BuildPagesServices;

// A loop that makes no noise and writes its changes into the list it was given. It holds only a
// pointer to that list, so it must not outlive the FakeServices that made it.
struct FakeSound final : AppLogic::LoopingSound {
    std::vector<std::string> *log;
    std::string name;
    // A sound starts out silent: making one records a start line, but IsPlaying stays false until
    // Play is called.
    bool playing = false;
    FakeSound(std::vector<std::string> *l, std::string n) : log(l), name(std::move(n)) {}
    void Play() override { playing = true, log->push_back("play " + name); }
    void Pause() override { playing = false, log->push_back("pause " + name); }
    void Stop() override { playing = false, log->push_back("stop " + name); }
    bool IsPlaying() const override { return playing; }
    void SetVolume(float) override {}
};

// The neighbours as the pages see them. By default there are no diamonds, no goods and no zones
// under way, and the build queue has room for 2.
struct FakeServices : BuildPagesServices {
    std::vector<std::string> calls;
    AppLogic::SimManager rules; // the sim's price and acceleration lookups
    AppLogic::BuildPagesTuning tuning{120, 2, 3, 0.1f, 100};
    // What a build attempt does in this test. It gets the costs by reference and can fill them in;
    // while it is empty, each attempt is recorded and fails.
    std::function<bool(DevZoneModel &, CostList &)> build;
    std::map<int, DevZoneModel *> zones;
    std::map<int, FacilityModel *> facilities;
    std::vector<DevZoneModel *> upgrading;
    int capacity = 2, buildActions = 0, playerLevel = 0;
    bool soundOn = true, noAds = false, bought = false;
    AppLogic::GoodsItemModel *goods = nullptr;
    std::int64_t diamonds = 0;
    AppLogic::OfflineEarningsInfo offline;
    int employeeAll = 0;
    float employeeOwned = 0;
    // The reward of the last ad asked for. Nothing calls it until the test does, so the time
    // between asking for an ad and its end can be examined.
    std::function<void()> pendingAd;

    void Add(std::string s) { calls.push_back(std::move(s)); }
    // Counts the lines that begin with prefix, since a search starting at 0 can match only there.
    // Mind the loose end: "build 1" also counts "build 12", and "close" also counts "closepage 3".
    // Has compares whole lines.
    int Count(const std::string &prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
    bool Has(const std::string &line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }

    AppLogic::BuildPagesTuning Tuning() const override { return tuning; }
    bool TryStartUpgradeDevZone(DevZoneModel &z, CostList &costs) override {
        Add("build " + std::to_string(z.Id()));
        return build ? build(z, costs) : false;
    }
    // Both ways of shortening an upgrade report success without touching the zone. A test that
    // needs the zone to move on has to change it itself.
    bool TryAccelerateDevZoneUpgrade(int id) override { return Add("accelerate " + std::to_string(id)), true; }
    bool CompleteDevZoneUpgradeAtOnce(int id) override { return Add("complete " + std::to_string(id)), true; }
    // Costs and reduced times come from the real rules, so the tests compare the pages with the
    // same numbers the sim would give.
    int EvaluateDevZoneUpgradeCompleteAtOnceCost(float remain) const override {
        return rules.EvaluateDevZoneUpgradeCompleteAtOnceCost(remain);
    }
    float GetDevZoneUpgradeAccelerateTime(float t) const override { return rules.GetDevZoneUpgradeAccelerateTime(t); }
    int BuildActionCount() const override { return buildActions; }
    std::vector<DevZoneModel *> GetUpgradingDevZones() const override { return upgrading; }
    // Follows from the upgrading list, so a test fills the queue by adding zones there and the two
    // can't disagree.
    int GetCurrentBuildQueueCount() const override { return static_cast<int>(upgrading.size()); }
    int BuildQueueCapacity() const override { return capacity; }
    void FocusCameraAtSimObject(DevZoneModel &z, engine::RectTransform *) override {
        Add("focus " + std::to_string(z.Id()));
    }
    // The flag is written as a word: "close initial" for a return to the initial view, "close pop"
    // for a return to the saved one.
    void CloseDevZoneFocusPage(bool back) override { Add(std::string("close ") + (back ? "initial" : "pop")); }
    void SetCameraState() override { Add("camera pop"); }
    // No zone has a neighbour here, so a page finds nothing to switch to on either side.
    DevZoneModel *TryGetAdjoinDevZoneModel(DevZoneModel &, bool) const override { return nullptr; }
    void SwitchSelectedDevZone(DevZoneModel &z) override { Add("switch " + std::to_string(z.Id())); }
    // An id that was not registered gives null, where at alone would throw.
    FacilityModel *FindFacility(int id) const override { return facilities.count(id) ? facilities.at(id) : nullptr; }
    DevZoneModel *FindDevZone(int id) const override { return zones.count(id) ? zones.at(id) : nullptr; }
    DevZoneModel *FirstPowerRoom() const override { return nullptr; }
    void SelectDevZone(DevZoneModel &z, int f) override {
        Add("select " + std::to_string(z.Id()) + " " + std::to_string(f));
    }
    void OnCurrencyRequirementGoTo(GameCurrencyType t) override { Add("goto " + std::to_string(static_cast<int>(t))); }
    int GlobalPlayerLevel() const override { return playerLevel; }
    std::optional<int> ApartmentStarLevel(int) const override { return 1; }
    bool IsNoAds() const override { return noAds; }
    bool HasDiamonds(std::int64_t n) const override { return diamonds >= n; }
    // Takes the amount without looking at the balance: paying 8 out of 5 leaves -3. A page has to
    // ask HasDiamonds first, and the recorded payment shows whether it went ahead.
    void CostDiamonds(std::int64_t n) override { diamonds -= n, Add("pay " + std::to_string(n)); }
    void OnGemConsume(const std::string &s, std::int64_t n) override { Add("gem " + s + " " + std::to_string(n)); }
    // Confirms at once, as if the player had agreed, so whatever the page does next has already
    // happened when this returns.
    void TryPopCashLimitMessagePage(std::int64_t cash, std::function<void()> ok) override {
        Add("cash limit " + std::to_string(cash));
        ok();
    }
    AppLogic::GoodsItemModel *FindGoodsItem(int) const override { return goods; }
    bool IsGoodsItemBuyOnce(int) const override { return bought; }
    void StartPurchaseGoodsItem(int id, std::function<void()> ok, const std::string &type) override {
        Add("purchase " + std::to_string(id) + " " + type);
        // The purchase succeeds on the spot. The flag and the extra queue place, 2 becoming 3, are
        // set before the callback runs, so a page that refreshes inside it sees the new state.
        bought = true;
        ++capacity;
        ok();
    }
    void TriggerShopPackPushTiming(int id) override { Add("push " + std::to_string(id)); }
    void OnIAPExposure(const std::string &t, const std::string &id, const std::string &n) override {
        Add("exposure " + t + " " + id + " " + n);
    }
    std::string BuildQueuePriceText() const override { return "$0.99"; }
    int EmployeeOfflineMaxTimeAll() const override { return employeeAll; }
    float EmployeeOfflineMaxTimeOwned() const override { return employeeOwned; }
    AppLogic::OfflineEarningsInfo GetGlobalSimOfflineEarningsInfo() const override { return offline; }
    // The multiplier loses its fraction in the record: 1.5 is written as "settle 1".
    void SettlementOfflineEarnings(float m, engine::Transform *) override { Add("settle " + std::to_string(static_cast<int>(m))); }
    void SetDelayTakeOfflineEarnings(bool d) override { Add(std::string("delay ") + (d ? "1" : "0")); }
    void SetOfflineEarningTriggeredEvtComplete() override { Add("popup complete"); }
    void PublishOfflineEarningsPageOperation(bool c) override { Add(std::string("operation ") + (c ? "1" : "0")); }
    void TryCallOfflineRewardAd(std::function<void()> onReward) override {
        Add("ad OfflineReward");
        // A second request replaces the first one's reward.
        pendingAd = std::move(onReward);
    }
    std::string Text(const std::string &key) const override {
        // Most keys come back as they are, so a test can expect the key itself. These few get
        // placeholders, to show which values the page put in and in what order: levels 3 and 5
        // would give "General_Req_Building_Level(3,5)".
        if (key == "Build_Queue_Title") return "Queue {0}";
        if (key == "General_Req_Building_Level" || key == "General_Req_Facility_Level") return key + "({0},{1})";
        if (key == "General_Build_Tips_Ad_Loading" || key == "General_Build_Tips_Ad_CD") return key + "({0})";
        return key;
    }
    engine::Sprite *FindSprite(const std::string &) const override { return nullptr; }
    engine::Sprite *CurrencySprite(GameCurrencyType t) const override {
        // The method is const but the request should still be recorded, so the cast opens the
        // object for writing; that is valid because the fixture's fake is not a const object. The
        // sprite is null, which leaves the record as the only sign of which currency was asked
        // for.
        const_cast<FakeServices *>(this)->Add("sprite " + std::to_string(static_cast<int>(t)));
        return nullptr;
    }
    void ShowHintToast(const std::string &t, int id) override { Add("toast " + t + " " + std::to_string(id)); }
    void OpenQuickDiamondPage(std::int64_t n) override { Add("quick diamond " + std::to_string(n)); }
    void OpenPage(int id) override { Add("open " + std::to_string(id)); }
    void ClosePage(int id) override { Add("closepage " + std::to_string(id)); }
    void CloseAndOpenPage(int a, int b) override { Add("closeopen " + std::to_string(a) + " " + std::to_string(b)); }
    // One-off sounds are dropped, unlike looping ones, so they don't get in between the lines a
    // test compares.
    void PlaySound(const std::string &) override {}
    bool IsSoundEnabled() const override { return soundOn; }
    std::unique_ptr<AppLogic::LoopingSound> StartLoopingSound(const std::string &name) override {
        Add("start " + name);
        // The sound writes into the same list, which puts its play, pause and stop lines in order
        // with the service calls.
        return std::make_unique<FakeSound>(&calls, name);
    }
    void StartBuildPageBuildBtnWeakGuide() override { Add("guide build"); }
    int BuildBtnTriggerCountLimit() const override { return 3; }
};

// The ad state every button reads.
struct FakeAds final : AppLogic::IAdEventService {
    // One state for all ad events. Changing it notifies nobody, because the registrations below
    // are ignored; a button shows the new state when it next asks.
    AdEventState state = AdEventState::Ready;
    AdEventState GetAdEventState(cfg::Hearthold::AdEventId) override { return state; }
    void RegisterAdEventBtnInDisplay(AppLogic::AdEventBtnCtrl *) override {}
    void UnRegisterAdEventBtnInDisplay(AppLogic::AdEventBtnCtrl *) override {}
};

// Holds the fakes as members, so they exist before the constructor body installs them and are
// destroyed only after the destructor body has removed them.
class BuildPagesTest : public SimModelTest {
public:
    BuildPagesTest() {
        BuildPagesServices::Install(&fake);
        // The ad service is a shared global, so the one found here is kept and put back for
        // whatever runs next.
        savedService = AppLogic::AdEventBtnCtrl::Service();
        AppLogic::AdEventBtnCtrl::Service() = &ads;
        root = engine::world().createUiObject("TestRoot");
    }
    ~BuildPagesTest() override {
        // The widgets are switched off while both fakes are still installed, so anything they do
        // on being hidden, such as leaving the ad service, still finds its service.
        root->setActive(false);
        AppLogic::AdEventBtnCtrl::Service() = savedService;
        BuildPagesServices::Install(nullptr);
    }

    // Finds or creates each object along a slash-separated path under base and returns the last.
    // Asking for "Normal/Reduce" and later for "Normal" gives the parent of the first object, not
    // a second one.
    engine::GameObject *add(engine::GameObject *base, const std::string &path) {
        engine::GameObject *at = base;
        std::size_t start = 0;
        while (true) {
            const auto slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::Transform *found = at->transform().find(name);
            at = found ? &found->gameObject() : engine::world().createUiObject(name, &at->transform());
            if (slash == std::string::npos) return at;
            start = slash + 1;
        }
    }
    // Reuses a component that is already there, so asking twice for the same path gives the same
    // widget and not two on one object.
    template <class C> C *comp(engine::GameObject *base, const std::string &path) {
        auto *g = add(base, path);
        C *c = g->getComponent<C>();
        return c ? c : g->addComponent<C>();
    }
    // Looks only at the object's own switch: a part under a hidden parent still counts as shown. A
    // missing object, or an empty reference in the overload below, counts as hidden.
    static bool shown(const engine::GameObject *g) { return g && g->activeSelf(); }
    template <class C> static bool shown(const engine::Ref<C> &c) { return c && c->gameObject().activeSelf(); }

    // An acceleration button with every part, under base at path.
    AppLogic::AdEventBtnDevZoneUpgradeAcc *AccButton(engine::GameObject *base, const std::string &path) {
        // Wired when first awake: the parts are set before.
        auto *object = add(base, path);
        const bool wasActive = object->activeSelf();
        // Adding the component to an active object would wake it with its fields still empty.
        // Switched off, it wakes only when the old state is restored at the end; if the object was
        // inactive before, it stays so and the test wakes it later.
        object->setActive(false);
        auto *b = object->addComponent<AppLogic::AdEventBtnDevZoneUpgradeAcc>();
        b->btn = comp<engine::Button>(base, path + "/Click");
        b->btnCoolDown = comp<engine::Button>(base, path + "/CoolDown");
        b->txtCoolDown = comp<engine::Text>(base, path + "/CoolDown/Text");
        b->txtTimes = comp<engine::Text>(base, path + "/Times");
        b->txtAcceleratedTime = comp<engine::Text>(base, path + "/AccInfo/Time");
        b->txtReduce = comp<engine::Text>(base, path + "/Normal/Reduce");
        b->greyScale = add(base, path + "/Grey");
        b->adIcon = add(base, path + "/AdIcon");
        b->adIcon2 = add(base, path + "/AdIcon2");
        // The same object that already holds the Reduce text, so hiding the normal style takes
        // that text with it.
        b->normalStyle = add(base, path + "/Normal");
        b->reduceTimePart = add(base, path + "/Normal/ReduceTime");
        b->functionInfo = add(base, path + "/Function");
        b->accelerationInfo = add(base, path + "/AccInfo");
        b->instantCompleteMark = add(base, path + "/Instant");
        b->adTicketStyle = add(base, path + "/Ticket");
        b->adLoadingStyle = add(base, path + "/Loading");
        object->setActive(wasActive);
        return b;
    }

    // A zone of one built level and a next level of that build time, being built (started so many
    // seconds ago) or not.
    DevZoneModel &BuildingZone(int id, DevZoneType type, int upgradeTime, double startedAgo, bool building = true) {
        // The first level is the built one; the second costs 10 cash and takes upgradeTime
        // seconds.
        auto &zone = Zone(id, type, {ZoneLevel({}), ZoneLevel({}, {}, {Cash(10)}, upgradeTime)});
        auto &archive = host.zoneArchives[id];
        archive.Level = 1;
        archive.State = building ? DevZoneState::Upgrading : DevZoneState::Operational;
        // Sets the start in the past: with a build time of 120 and startedAgo of 30, 90 seconds
        // remain. It is written for a zone that is not building too, where the state is
        // Operational.
        archive.LastStartUpgradeTimeStamp = host.now - startedAgo;
        // The host keeps the state separately from the archive, so both must be given the same
        // value.
        host.states[id] = archive.State;
        // The archive has to be complete before this, and the level change comes after it, so that
        // the model works out its level data from the archive just written.
        zone.UpdateArchiveRef();
        zone.UpdateModel_LevelChange();
        return zone;
    }
    static GameCurrencyNum Cash(std::int64_t n) { return GameCurrencyNum(GameCurrencyType::Cash, n); }
    static GameCurrencyNum Diamonds(std::int64_t n) { return GameCurrencyNum(GameCurrencyType::Diamond, n); }

    FakeServices fake;
    FakeAds ads;
    AppLogic::IAdEventService *savedService = nullptr;
    engine::GameObject *root = nullptr;
};

} // namespace buildtest
