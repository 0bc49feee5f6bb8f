/*
 * Opens the main page and checks how it answers as a whole: which entry groups show, which event
 * redraws which widget, when weak guides are checked and when the deferred refresh runs. Input
 * comes from the fake installed in HudQueries, from events on the global bus and from counts in
 * the red-dot tree. A changed fake has no effect until an event or a call makes the page ask, so
 * the tests set the fake first and publish after. Most results are read with no step in between,
 * since the handlers act at once; the deferred refresh needs the next frame.
 */
#include "HudFixture.h"

#include "game/account/AccountEvents.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/hud/ManagementEntries.h"
#include "game/tenant/TenantTypes.h"

#include <functional>

namespace hudtest {
namespace {

using E = AppLogic::UI::TutorialMainPageShowEntryType;
using Nerith::Framework::EventBus;
using GCT = cfg::Hearthold::GameCurrencyType;

struct MainPageTest : HudTest {
    // The order here gives the indexes used by the shown lists: DoubleIncome is 0, Shop 1, Pet 5,
    // TowerEvent 17, ActivePackage 19, and the two gift packs come last as 20 and 21. Inserting or
    // moving a group changes what those numbers mean.
    std::vector<float> alphas() const {
        std::vector<float> a;
        for (auto* g : {main->_canvasGroupDoubleIncome.get(), main->_canvasGroupShopEntry.get(), main->_canvasGroupBattlePass.get(),
                        main->_canvasGroupGrowFund.get(), main->_canvasGroupTask.get(), main->_canvasGroupPet.get(),
                        main->_canvasGroupMap.get(), main->_canvasGroupPhone.get(), main->_canvasGroupExtraCash.get(),
                        main->_canvasGroupExtraExp.get(), main->_canvasGroupOffLine.get(), main->_canvasGroupPetGacha.get(),
                        main->_canvasGroupToDoList.get(), main->_canvasGroupLuckDrop.get(), main->_canvasGroupZevedizAdoz.get(),
                        main->_canvasGroupIAAChallenge.get(), main->_canvasGroupPigBank.get(),
                        main->_canvasGroupTowerEvent.get(), main->_canvasGroupActiveGrpup.get(),
                        main->_canvasGroupActivePackage.get(), main->_canvasGroupLeftButtonGiftPack.get(),
                        main->_canvasGroupLeftTopGiftPack.get()})
            a.push_back(g->alpha);
        return a;
    }
};

// Showing some entries also hides the rest: a group that the list doesn't name goes to alpha 0, so
// the empty list hides all 22.
TEST_F(MainPageTest, OnlyShowSomeEntryShowsExactlyTheListedGroupsAndNeverTheGiftPacks) {
    openBoth();
    struct Case {
        std::vector<E> list;
        std::vector<int> shown;   // indexes in the 22 groups
    } cases[] = {
        {{}, {}},
        {{E::Shop, E::Pet}, {1, 5}},
        {{static_cast<E>(5), static_cast<E>(21), E::TowerEvent}, {17}},   // values naming nothing change nothing
        {{E::ActivePackage, E::DoubleIncome}, {19, 0}},
    };
    for (const auto& c : cases) {
        // Puts all groups back to 1 first, so a 0 found below was set by this call and not left
        // over from the case before.
        main->SetEntryShowState(true);
        main->OnlyShowSomeEntry(c.list);
        auto a = alphas();
        for (int i = 0; i < 22; ++i) {
            // Looked up by value, so the order of a list does not matter: {19, 0} expects the same
            // as {0, 19}.
            const bool want = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(a[i], want ? 1.f : 0.f) << "group " << i << " for a list of " << c.list.size();
        }
    }
    main->SetEntryShowState(true);
    for (float v : alphas()) EXPECT_EQ(v, 1.f) << "showing all includes the gift packs";
}

TEST_F(MainPageTest, EachSubscribedEventChangesTheWidgetsOfItsRow) {
    openBoth();
    struct Row {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> publish;
        std::function<bool()> changed;
    };
    auto& bus = EventBus::Global();
    // The rows' lambdas capture these pointers by reference, so they have to stay in scope until
    // the loop is done.
    GameObject* phone = main->_btnPhoneEntry.get();
    GameObject* tenant = main->_tenantRedPoint.get();
    GameObject* bubble = main->PetGachaBubble.get();
    // The red-dot rows turn on an answer and expect a widget to appear; several also require the
    // other widget to stay off, so that an event doesn't redraw too much. The pet rows go the
    // other way: the bubble is put on first, and the event has to take it off, as a fresh fake
    // gives no reason for it.
    std::vector<Row> rows = {
        {"tenant task red dot", [&] { fake.tenantTask = true; },
         [&] { bus.Publish(AppLogic::TenantTaskRedPointDataEvent{}); }, [&] { return shown(tenant) && !shown(phone); }},
        {"tenant story red dot, phone through the handbook", [&] { fake.tenantStory = fake.hoodbook = true; },
         [&] { bus.Publish(AppLogic::TenantWatchStoryRedPointDataEvent{}); }, [&] { return shown(tenant) && shown(phone); }},
        {"game help", [&] { fake.help = true; }, [&] { bus.Publish(AppLogic::GameHelpRedPointChangedEvent{}); },
         [&] { return shown(phone) && !shown(tenant); }},
        {"phone chat", [&] { fake.chat = true; }, [&] { bus.Publish(AppLogic::MainPagePhoneChatHasRedPointChangedEvent{}); },
         [&] { return shown(phone) && !shown(tenant); }},
        {"wealth rank", [&] { fake.wealth = true; }, [&] { bus.Publish(AppLogic::WealthRankRedPointChangedEvent{}); },
         [&] { return shown(phone); }},
        {"card pack", [&] { fake.cards = true; }, [&] { bus.Publish(AppLogic::OpenCardPackEvent{}); }, [&] { return shown(phone); }},
        {"theme reward", [&] { fake.cards = true; }, [&] { bus.Publish(AppLogic::ClaimThemeCollectionRewardEvent{}); },
         [&] { return shown(phone); }},
        {"pet coin", [&] { bubble->setActive(true); },
         [&] { bus.Publish(AppLogic::CurrencyChangedEvent{{}, GCT::NormalPetCoin, true}); }, [&] { return !shown(bubble); }},
        {"advanced pet coin", [&] { bubble->setActive(true); },
         [&] { bus.Publish(AppLogic::CurrencyChangedEvent{{}, GCT::AdvancePetCoin, true}); }, [&] { return !shown(bubble); }},
        {"pet draw", [&] { bubble->setActive(true); }, [&] { bus.Publish(AppLogic::PetGachaEvent{}); },
         [&] { return !shown(bubble); }},
    };
    for (const auto& r : rows) {
        // Clears the answers of the row before. This assigns into the same object, so the address
        // held by HudQueries stays good.
        fake = FakeHud{};
        phone->setActive(false);
        tenant->setActive(false);
        bubble->setActive(false);
        r.arrange();
        r.publish();
        EXPECT_TRUE(r.changed()) << r.name;
    }
    // A cash change is no pet currency: the bubble stays as it is.
    bubble->setActive(true);
    // The fake is the same as in the pet rows, so asking about the bubble would hide it. A bubble
    // that stays on shows that the currency was looked at first.
    bus.Publish(AppLogic::CurrencyChangedEvent{{}, GCT::Cash, true});
    EXPECT_TRUE(shown(bubble));
}

TEST_F(MainPageTest, WeakGuideEventsCheckOnlyOnTheMainPageState) {
    openBoth();
    main->_taskEntry = main->gameObject().addComponent<AppLogic::UI::TaskEntry>();
    // The page may have run checks while opening, so the fake's counter starts from the page's
    // own. From here on both must grow by the same amount.
    fake.taskFingerTries = main->WeakGuideChecks;
    const int before = main->WeakGuideChecks;
    auto& bus = EventBus::Global();
    bus.Publish(AppLogic::DoubleIncomeActiveStateChangeEvent{});
    bus.Publish(AppLogic::AreaUnlockedEvent{});
    bus.Publish(AppLogic::LevelUnlockedEvent{});
    bus.Publish(AppLogic::GuideEndEvent{});
    // Four events, one check each.
    EXPECT_EQ(main->WeakGuideChecks, before + 4);
    fake.inMainPage = false;
    bus.Publish(AppLogic::DoubleIncomeActiveStateChangeEvent{});
    EXPECT_EQ(main->WeakGuideChecks, before + 4) << "another UI state starts no weak guide";
    // The UI state is still not the main page; the true argument is what lets this check run.
    main->TryTriggerWeakGuide(true);
    EXPECT_EQ(main->WeakGuideChecks, before + 5) << "a forced check runs anywhere";
    EXPECT_EQ(fake.taskFingerTries, main->WeakGuideChecks) << "every check asks the task entry too";
}

// Two sources meet here: storyNeedShow decides whether the entry appears, and the count of its
// red-dot node decides its dot.
TEST_F(MainPageTest, TheStoryEntryShowsWhileItsEventWaitsWithTheDotOfItsNode) {
    GameObject* entry = engine::world().createUiObject("ZevedizAdozEntry");
    auto* story = entry->addComponent<AppLogic::UI::ZevedizAdozEntry>();
    story->redPoint = path(entry, "RedPoint");
    openBoth();
    main->ZevedizAdozEntry = entry;
    auto& bus = EventBus::Global();
    bus.Publish(AppLogic::ZevedizAdozUnlockEventData{});
    EXPECT_FALSE(entry->activeSelf()) << "a new game has no story event";
    fake.storyNeedShow = true;
    // The entry is still off at this point. The event below makes the page turn it on, and its dot
    // is then drawn from this count.
    redDots.Set(AppLogic::UI::ZevedizAdozEntry::kRedDotPath, 1);
    bus.Publish(AppLogic::ZevedizAdozUnlockEventData{});
    EXPECT_TRUE(entry->activeSelf());
    EXPECT_TRUE(story->redPoint->activeSelf());
    redDots.Set(AppLogic::UI::ZevedizAdozEntry::kRedDotPath, 0);
    EXPECT_FALSE(story->redPoint->activeSelf()) << "the dot follows its node";
    // Sets the dot wrong by hand while the node stays at 0. No count changes, so only a new look
    // at the node can put it right.
    story->redPoint->setActive(true);
    ui->ClosePage(UIPageId::MainPage, false);
    ui->OpenPage(UIPageId::MainPage, false);
    EXPECT_FALSE(story->redPoint->activeSelf()) << "opening the page asks the dot again";
}

// A show only asks for a refresh on the next frame, and a second request before that frame joins
// the first.
TEST_F(MainPageTest, TwoShowsInOneFrameRunTheDeferredRefreshOnceOnTheNextFrame) {
    openBoth();
    // Lets a refresh still due from opening run first, so that the number taken below is settled.
    h().step(2);
    const int before = main->DeferredRefreshCount;
    main->PlayFunctionAreaAnim(false);
    main->PlayFunctionAreaAnim(false);
    EXPECT_EQ(main->DeferredRefreshCount, before);
    h().step();
    EXPECT_EQ(main->DeferredRefreshCount, before + 1);
    // Three more frames show that no second refresh was left waiting.
    h().step(3);
    EXPECT_EQ(main->DeferredRefreshCount, before + 1);
}

// The phone path counts its card-pack leaf.
TEST_F(MainPageTest, ThePhoneMarkerFollowsACountOnThePhonePathAlone) {
    openBoth();
    EXPECT_FALSE(shown(main->_btnPhoneEntry.get()));
    // The count is set two levels below PhoneEntry, so it has to travel up the tree before the
    // marker can see it.
    redDots.Set("Root.Main.PhoneEntry.CardCollection.CardPack", 2);
    EXPECT_TRUE(shown(main->_btnPhoneEntry.get())) << "every manager flag is false";
    redDots.Set("Root.Main.PhoneEntry.CardCollection.CardPack", 0);
    EXPECT_FALSE(shown(main->_btnPhoneEntry.get()));
    ui->ClosePage(UIPageId::MainPage, false);
    h().step();
    // The count goes from 0 to 1, a real change, so a callback kept by the closed page would light
    // the marker here.
    redDots.Set("Root.Main.PhoneEntry.CardCollection.CardPack", 1);
    EXPECT_FALSE(shown(main->_btnPhoneEntry.get())) << "a closed page gave its callback back";
}

// With preview true the entry would be allowed to show, so over is the answer that has to hold it
// back.
struct PassFake : FakeHud {
    bool preview = true, over = true;
    bool BattlePassIsSystemPreview() const override { return preview; }
    bool BattlePassIsOver() const override { return over; }
};

TEST_F(MainPageTest, AnEndedBattlePassDoesNotComeBackWithALevel) {
    PassFake pass;
    // Installed before the page opens, so that opening already meets an ended pass.
    HudQueries::Install(&pass);
    openBoth();
    EXPECT_FALSE(shown(main->BattlePassRoot.get()));
    // From here the page works on a root that starts off, so only a level event can turn it on.
    main->BattlePassRoot = add(&main->gameObject(), "bg/BattlePassRoot");
    main->BattlePassRoot->setActive(false);
    EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_FALSE(shown(main->BattlePassRoot.get()));
    pass.over = false;
    EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_TRUE(shown(main->BattlePassRoot.get()));
    // pass.over is still false, so the flag carried by the event must hide the root by itself.
    EventBus::Global().Publish(AppLogic::BattlePassOverEvent{{}, true});
    EXPECT_FALSE(shown(main->BattlePassRoot.get()));
    // pass is a local, so the fixture's fake is installed again before it is destroyed.
    HudQueries::Install(&fake);
}

// The page hands its state on to the top bar: hiding clears showBtns and turns the settings button
// off, and showing brings both back.
TEST_F(MainPageTest, HidingTheFunctionAreaCentresTheTopBarAndHidesItsButtons) {
    openBoth();
    top->_btnSetting = comp<Button>(&top->gameObject(), "InfoArea_right/BtnGroup/@_btnSetting");
    main->PlayFunctionAreaAnim(true);
    EXPECT_TRUE(main->FunctionAreasHidden);
    EXPECT_FALSE(top->showBtns);
    EXPECT_FALSE(shown(&top->_btnSetting->gameObject()));
    main->PlayFunctionAreaAnim(false);
    EXPECT_TRUE(top->showBtns);
    EXPECT_TRUE(shown(&top->_btnSetting->gameObject()));
    ui->ClosePage(UIPageId::TopInfoPage, false);
    h().step();
    main->PlayFunctionAreaAnim(true);   // a closed top bar only skips its steps
    // Hiding clears showBtns on an open bar, so a value still true shows that the closed one was
    // left alone.
    EXPECT_TRUE(top->showBtns);
}

} // namespace
} // namespace hudtest
