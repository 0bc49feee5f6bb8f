/*
 * Stands in for the game's features, so that a HUD test can set a field, let a page read it and
 * look at the result. FakeHud answers the queries from plain fields and counts or lists the
 * actions a page asks for. HudTest installs it and gives the page manager two factories, which
 * build each page's objects and fill its fields by hand. The pages exist once openBoth() has
 * opened them; until then main and top are null. Objects made on the way are kept in obj under
 * their path.
 */
#pragma once
// The HUD pages made in code under a page manager, with a fake of the features they read.
#include "tests/game/ui/widgets/PageFixture.h"

#include "engine/anim/scene/TweenPlayer.h"
#include "game/account/AccountManager.h"
#include "game/hud/HudNeighbours.h"
#include "game/hud/MainPage.h"
#include "game/hud/TopInfoPage.h"
#include "game/ui/framework/RedDotSystem.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace hudtest {

using namespace engine;
using AppLogic::UI::DayNightType;
using AppLogic::UI::HudQueries;
using AppLogic::UI::MainPage;
using AppLogic::UI::TopInfoPage;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Starts as a quiet game: it is 8:00 by day on the main page, with the task system on and nearly
// every other flag off. A test changes just the fields it is about.
struct FakeHud : HudQueries {
    int hour = 8, minute = 0;
    DayNightType dayNight = DayNightType::Day;
    std::int64_t income = 0, consumption = 0, generation = 0;
    float buff = 0, progress = 0;
    bool inMainPage = true, cashMax = false, monthSignUnlocked = false, monthSignDot = false;
    bool tenantTask = false, tenantStory = false, hoodbook = false, help = false, cards = false, chat = false,
         wealth = false;
    int chatChecks = 0, powerRoomSelects = 0;
    // Mutable because the query that counts it is const.
    mutable int taskFingerTries = 0;
    bool taskSystem = true, coreGuide = false, buildGuide = false, taskClaimable = false, taskFinger = false;
    int taskPageOpens = 0;
    std::vector<std::string> mainGuides;
    bool storyNeedShow = false;
    bool managerDot = false;
    int panelOpens = 0, storyOpens = 0;
    std::vector<QuickPage> quickPages;
    // An id in goods has a model; one that is also in available can be had.
    std::set<int> goods, available;
    // Pack ids by slot. Slots 1 to 5 have their own key and every other slot shares key 6.
    std::map<int, std::vector<int>> packCandidates;
    // Pack views: made by the test's own maker; given back views are counted.
    std::function<GameObject*(int, Transform&)> makePackView;
    int packViewsGivenBack = 0;
    double giftStamp = 0, giftLeft = 0;
    // The key is the pet flag: holding true means the pet pack, holding false the other one.
    std::set<bool> threeDayOpenable, threeDayBought;
    int fundSeason = 1;
    bool growthFundUnlocked = false;
    bool onlineClaim = false;

    int SimTimeHour() const override { return hour; }
    int SimTimeMinute() const override { return minute; }
    DayNightType CurrentDayNightType() const override { return dayNight; }
    std::int64_t GetPlayerIncomeTotalWithBuff() const override { return income; }
    float SimIncomeProgress() const override { return progress; }
    bool OnlineTimeRewardHasRewardClaim() const override { return onlineClaim; }
    float GetIncomeBuffValueUITips() const override { return buff; }
    std::int64_t TotalElectricityConsumptionCache() const override { return consumption; }
    std::int64_t TotalPowerGenerationCache() const override { return generation; }
    // Counts the request and reports success every time.
    bool SelectPowerRoom() override { return ++powerRoomSelects, true; }
    bool IsZevedizAdozEntryNeedShow() const override { return storyNeedShow; }
    bool GameManagerIsEnterRedPoint() const override { return managerDot; }
    void OpenManagementPanel() override { ++panelOpens; }
    void OpenStoryEventPage() override { ++storyOpens; }
    // The task entry's finger asks the first guide first.
    bool IsTaskSystemEnabled() const override { return taskSystem; }
    // Counts the call before answering. As the finger's check asks this first, the count tells how
    // often that check got going.
    bool IsCoreGameplayGuideCompleted() const override { return ++taskFingerTries, coreGuide; }
    bool IsBuildRoomGuideCompleted() const override { return buildGuide; }
    bool TaskHasAnyTaskCanClaimed() const override { return taskClaimable; }
    bool TaskHasAnyTaskCanShowFinger() const override { return taskFinger; }
    void OpenTaskPage() override { ++taskPageOpens; }
    // Keeps the names in call order, so a repeated guide shows up twice.
    void StartMainPageWeakGuide(const std::string& which) override { mainGuides.push_back(which); }
    bool IsInMainPageState() const override { return inMainPage; }
    bool PhoneBankCashIsMax() const override { return cashMax; }
    bool MonthSignInUnlocked() const override { return monthSignUnlocked; }
    bool MonthSignInNeedShowRedDot() const override { return monthSignDot; }
    bool TenantHasAnyTaskCanTakeReward() const override { return tenantTask; }
    bool TenantHasAnyWatchStoryCanWatch() const override { return tenantStory; }
    bool TenantCheckHoodbookUnlock() const override { return hoodbook; }
    bool GameHelpHasRedPoint() const override { return help; }
    bool CardCollectionHasRewardUnClaim() const override { return cards; }
    void PhoneChatCheckRedPoint() override { ++chatChecks; }
    bool PhoneChatHasPhoneRedPoint() const override { return chat; }
    bool WealthRankHasRedPoint() const override { return wealth; }
    bool HasGoodsItemModel(int id) const override { return goods.count(id) > 0; }
    // Being listed in available is not enough: an id missing from goods is still not available.
    bool GoodsItemIsAvailable(int id) const override { return goods.count(id) && available.count(id); }
    std::vector<int> ShopPackSlotCandidates(int slotId) const override {
        // Slot 3 looks up key 3, while slots 0 and 9 both look up key 6. A key without an entry
        // gives an empty list.
        auto it = packCandidates.find(slotId >= 1 && slotId <= 5 ? slotId : 6);
        return it == packCandidates.end() ? std::vector<int>{} : it->second;
    }
    GameObject* SpawnPackView(int id, Transform& parent) override {
        // Without a maker from the test there is no view, and the caller gets null.
        return makePackView ? makePackView(id, parent) : nullptr;
    }
    // The view is hidden and counted but not destroyed, so a test can still look at it afterwards.
    void DespawnPackView(GameObject& view) override {
        ++packViewsGivenBack;
        view.setActive(false);
    }
    double OneTimeGiftUnlockTimeStamp() const override { return giftStamp; }
    double OneTimeGiftTimeLeft() const override { return giftLeft; }
    bool ThreeDayPackOpenable(bool pet) const override { return threeDayOpenable.count(pet) > 0; }
    bool ThreeDayPackBought(bool pet) const override { return threeDayBought.count(pet) > 0; }
    int GrowthFundCurrentSeasonId() const override { return fundSeason; }
    bool GrowthFundIsSystemUnlock() const override { return growthFundUnlocked; }
    std::string Text(const std::string& key) const override {
        // The one text with a place for a number, so the value a page puts in can be read back.
        // Any other key comes back in angle brackets: "Foo" gives "<Foo>", which shows which key
        // was asked for.
        if (key == "Common_Main_IncomeBuff") return "{0}%";
        return "<" + key + ">";
    }
    // The cast cuts off the fraction: 59.9 gives "59s".
    std::string FormatTimeLocalize(double seconds) const override { return std::to_string(static_cast<int>(seconds)) + "s"; }
    void OpenQuickPage(QuickPage p, int required) override {
        // The amount is checked here on each call, so a test has only to compare quickPages.
        EXPECT_EQ(required, 2147483647);
        quickPages.push_back(p);
    }
};

// Base of the HUD tests. A test sets fake, opens the pages and reads main, top or obj.
struct HudTest : widgettest::PageTest {
    FakeHud fake;
    AppLogic::AccountManager account;
    Hearthold::RedDotSystem redDots;
    MainPage* main = nullptr;
    TopInfoPage* top = nullptr;
    // The key is the path inside the page, without the page's name. The same path on both pages
    // would leave only the one made later.
    std::map<std::string, GameObject*> obj;

    HudTest()
        : PageTest({{"AudioConfig", "{}"}, {"LocalizationStringConfig", "{}"}, {"LocalizationConfig", "{}"}, {"LocalizationTmpConfig", "{}"}}) {
        // Done before any page can open, since the factories below run only when the manager asks
        // for a page.
        HudQueries::Install(&fake);
        redDots.Init();
        source.factories[UIPageId::MainPage] = [this](Transform* parent) { return makeMain(parent); };
        source.factories[UIPageId::TopInfoPage] = [this](Transform* parent) { return makeTop(parent); };
    }
    ~HudTest() override {
        // The world's teardown runs no hooks: let the pages give their subscriptions back first.
        for (UIPage* p : {static_cast<UIPage*>(main), static_cast<UIPage*>(top)})
            if (p) p->gameObject().setActive(false);
        // The queries are reached through a global pointer and fake ends with this fixture, so the
        // pointer is cleared once the pages are off.
        HudQueries::Install(nullptr);
    }

    // Gets the object at a path below the page and notes it in obj, so a test can find it again by
    // the same string.
    GameObject* add(GameObject* page, const std::string& p) {
        GameObject* g = path(page, p);
        obj[p] = g;
        return g;
    }
    // Returns the component already there or adds one. It can therefore be called several times
    // for one path, as the power button does for its image and its button.
    template <class C> C* comp(GameObject* page, const std::string& p) {
        GameObject* g = add(page, p);
        C* c = g->getComponent<C>();
        return c ? c : g->addComponent<C>();
    }

    // Run by the page manager when it opens the main page. The fields are assigned here in code,
    // so one that is not set below keeps its default.
    UIPage* makeMain(Transform* parent) {
        main = makePage<MainPage>(parent, "MainPage");
        main->LayerName = "Normal";
        GameObject* p = &main->gameObject();
        const char* groups[] = {"DoubleIncome", "ShopEntry", "BattlePass", "GrowFund", "Task", "Pet", "Map", "Phone",
                                "ExtraCash", "ExtraExp", "OffLine", "PetGacha", "ToDoList", "LuckDrop", "ZevedizAdoz",
                                "IAAChallenge", "PigBank", "TowerEvent", "ActiveGrpup", "ActivePackage",
                                "LeftButtonGiftPack", "LeftTopGiftPack"};
        // Runs parallel to groups: entry i here takes the canvas group made for name i there. A
        // new group has to go into both lists at the same position, and the 22 in the loop must
        // grow with them.
        engine::Ref<CanvasGroup>* fields[] = {
            &main->_canvasGroupDoubleIncome, &main->_canvasGroupShopEntry, &main->_canvasGroupBattlePass,
            &main->_canvasGroupGrowFund, &main->_canvasGroupTask, &main->_canvasGroupPet, &main->_canvasGroupMap,
            &main->_canvasGroupPhone, &main->_canvasGroupExtraCash, &main->_canvasGroupExtraExp,
            &main->_canvasGroupOffLine, &main->_canvasGroupPetGacha, &main->_canvasGroupToDoList,
            &main->_canvasGroupLuckDrop, &main->_canvasGroupZevedizAdoz, &main->_canvasGroupIAAChallenge,
            &main->_canvasGroupPigBank, &main->_canvasGroupTowerEvent, &main->_canvasGroupActiveGrpup,
            &main->_canvasGroupActivePackage, &main->_canvasGroupLeftButtonGiftPack, &main->_canvasGroupLeftTopGiftPack};
        for (int i = 0; i < 22; ++i) *fields[i] = comp<CanvasGroup>(p, std::string("bg/") + groups[i]);
        main->_btnPhoneEntry = add(p, "bg/Phone/@_btnPhoneEntry");
        // Tenant is not among the groups above, so its parent gets no canvas group here.
        main->_tenantRedPoint = add(p, "bg/Tenant/@_tenantRedPoint");
        main->PetGachaBubble = add(p, "bg/Pet/PetGachaBubble");
        // Both players sit on the same bg object. They are added outright because comp() would
        // hand back the first one for the second field.
        main->functionAreaInAnimation = add(p, "bg")->addComponent<TweenPlayer>();
        // Relies on the line above having put bg into obj; an unknown key would give null here.
        main->functionAreaOutAnimation = obj["bg"]->addComponent<TweenPlayer>();
        return main;
    }

    // Counterpart of makeMain for the top bar, which goes on the layer "Top" instead of "Normal".
    UIPage* makeTop(Transform* parent) {
        top = makePage<TopInfoPage>(parent, "TopInfoPage");
        top->LayerName = "Top";
        GameObject* p = &top->gameObject();
        top->rectRank = add(p, "Rank")->rectTransform();
        top->rectInfoArea = add(p, "InfoArea_right")->rectTransform();
        // Gives the two areas distinct resting places, so a test can tell whether one has been
        // moved.
        top->rectInfoArea->anchoredPosition = {-26, -26};
        top->rectRank->anchoredPosition = {0, 40};
        top->timeText = comp<Text>(p, "Rank/Clock/@timeText");
        top->TimeIconScroller = &add(p, "Rank/Clock/TimeIconScroller")->transform();
        // Day is made before Night, which fixes their order as children of the scroller.
        add(p, "Rank/Clock/TimeIconScroller/Day");
        add(p, "Rank/Clock/TimeIconScroller/Night");
        top->textSimFrame = comp<Text>(p, "Rank/@textSimFrame");
        // Makes a number roller with its text in a child named Value: the roller at
        // ".../Power/cost" writes to ".../Power/cost/Value".
        auto roller = [&](const std::string& at) {
            auto* r = comp<AppLogic::NumberRoller>(p, at);
            r->valueText = comp<Text>(p, at + "/Value");
            return r;
        };
        top->powerCostText = roller("InfoArea_right/SecondLine/Power/cost");
        top->powerGeneratedText = roller("InfoArea_right/SecondLine/Power/generated");
        top->powerHaveText = roller("InfoArea_right/SecondLine/Power/have");
        // The image goes on before the button, so that the object has a graphic for a raycast to
        // hit.
        comp<Image>(p, "InfoArea_right/SecondLine/Power/powerAddBtn");
        top->powerAddBtn = comp<Button>(p, "InfoArea_right/SecondLine/Power/powerAddBtn");
        top->InComeText = comp<Text>(p, "InfoArea_right/SecondLine/IncomeInfo/@InComeText");
        top->DoubleIncomeValueLayer = add(p, "Buff");
        top->DoubleIncomeValueText = comp<Text>(p, "Buff/Text");
        top->IncomeCanvasGroup = comp<CanvasGroup>(p, "Settlement");
        top->IncomeValueText = comp<Text>(p, "Settlement/Text");
        top->resPanel = add(p, "resPanel");
        top->btnCloseResourcePanel = comp<Button>(p, "btnCloseResourcePanel");
        // The two red dots are tied to no field of the page here; a test reaches them through obj
        // under these paths.
        add(p, "InfoArea_right/BtnGroup/@_btnMonthSignIn/@redDot_MonthSignIn");
        add(p, "InfoArea_right/BtnGroup/@_btnOnlineTimeReward/@redDot_OnlineTime");
        return top;
    }

    // Opens the main page first and the top bar second, then runs one frame. main, top and their
    // fields can be used after this.
    void openBoth() {
        ui->OpenPage(UIPageId::MainPage, false);
        ui->OpenPage(UIPageId::TopInfoPage, false);
        h().step();
    }
    // A null object counts as not shown. Only the object's own switch is read, so one under a
    // hidden parent can still count as shown.
    static bool shown(GameObject* g) { return g && g->activeSelf(); }
};

} // namespace hudtest
