/*
 * Checks how a slot manager hands packs out to its slots. The fake HUD supplies the ordered
 * candidates per slot and the set of packs on offer; a refresh walks the slots in order, and each
 * takes its first available pack that no earlier slot holds. Refreshes come from direct calls,
 * goods events on the global bus or the main page, and a slot that gets a new pack publishes a
 * layout event, which the fixture counts. Slots have to be made with make() before anything is
 * refreshed.
 */
#include "HudFixture.h"

#include "engine/core/Engine.h"
#include "game/account/GoodsItemEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/hud/ShopPackSlots.h"

namespace hudtest {
namespace {

using namespace AppLogic::UI;
using Nerith::Framework::EventBus;

struct ShopPackSlots : HudTest {
    GameObject* host = nullptr;
    ExternalDisplayShopPackSlotManager* packs = nullptr;
    std::vector<ExternalDisplayShopPackSlot*> slots;
    int layoutPasses = 0;
    // Subscribed while the members are initialised, after layoutPasses, which the handler counts
    // in. It captures this, so the destructor has to dispose it.
    Nerith::Framework::SubscriptionToken layoutToken =
        EventBus::Global().Subscribe<AppLogic::MainPageActivityRefreshEvent>([this](auto&) { ++layoutPasses; });

    ShopPackSlots() {
        fake.goods = {5, 7, 9};
        fake.available = {5, 7, 9};
        // List 6 serves as the fallback for a slot id that has no list of its own, such as 7. Its
        // id 3 is not among the goods, so only 9 can come from it.
        fake.packCandidates = {{1, {5, 9}}, {2, {5, 7}}, {6, {3, 9}}};
    }
    ~ShopPackSlots() override {
        layoutToken.Dispose();
        if (host) host->setActive(false);
    }
    // The order of slotIds is the order in which slots are served, and so decides who gets a pack
    // that two slots list.
    void make(std::vector<int> slotIds) {
        host = engine::world().createUiObject("Packs");
        for (int id : slotIds) {
            auto* s = engine::world().createUiObject("Slot" + std::to_string(id), &host->transform())
                          ->addComponent<ExternalDisplayShopPackSlot>();
            s->slotId = id;
            slots.push_back(s);
        }
        packs = host->addComponent<ExternalDisplayShopPackSlotManager>();
        for (auto* s : slots) packs->_ShopPackSlots.emplace_back(s);
    }
    // Gives one entry per slot in serving order, with -1 for a hidden slot whatever id it still
    // holds.
    std::vector<int> shown() const {
        std::vector<int> ids;
        for (auto* s : slots) ids.push_back(s->gameObject().activeSelf() ? s->GoodsItemId() : -1);
        return ids;
    }
};

TEST_F(ShopPackSlots, APackStandsOnlyInTheEarliestSlotThatListsIt) {
    struct Case {
        std::set<int> available;
        std::vector<int> expected;
    } cases[] = {
        {{5, 7, 9}, {5, 7, 9}},   // slot 2 skips 5, the slot with id 7 falls back to the sixth list
        {{7, 9}, {9, 7, -1}},     // the sixth list's only id is already placed
        {{}, {-1, -1, -1}},
    };
    make({1, 2, 7});
    for (const auto& c : cases) {
        // With 7 and 9 left, slot 1 passes over 5 and takes 9, slot 2 takes 7, and slot 7 finds 9
        // already placed and stays empty.
        fake.available = c.available;
        packs->RefreshData();
        EXPECT_EQ(shown(), c.expected);
        for (auto* s : slots) EXPECT_EQ(s->IsShow(), s->GoodsItemId() > 0);
    }
}

TEST_F(ShopPackSlots, AGrantMovesTheSlotOnAndOnlyANewPackAsksForALayoutPass) {
    make({1, 2});
    packs->Init();
    EXPECT_EQ(shown(), (std::vector<int>{5, 7}));
    EXPECT_EQ(layoutPasses, 2);
    packs->RefreshData();   // nothing changed: the slots keep their packs without a layout pass
    EXPECT_EQ(layoutPasses, 2);

    // Only slot 1 moves on, from 5 to 9; slot 2 keeps 7, so the count rises by one and not by two.
    fake.available.erase(5);   // bought
    EventBus::Global().Publish(AppLogic::ExtPackContainerUpdateEvent{});
    EXPECT_EQ(shown(), (std::vector<int>{9, 7}));
    EXPECT_EQ(layoutPasses, 3);

    fake.available.insert(5);
    host->setActive(false);   // a disabled manager ignores the goods events
    EventBus::Global().Publish(AppLogic::GoodsItemUnlockEvent{});
    EXPECT_EQ(shown(), (std::vector<int>{9, 7}));
    host->setActive(true);
    // A different event from the two above, yet it leads to the same refresh: slot 1 goes back to
    // 5, its first choice.
    EventBus::Global().Publish(AppLogic::NovicePetThreeDaySignInClaimRewardEvent{});
    EXPECT_EQ(shown(), (std::vector<int>{5, 7}));
}

TEST_F(ShopPackSlots, AMissingGoodsItemIsLoggedAndLeavesTheSlotEmpty) {
    make({1});
    testing::internal::CaptureStderr();
    slots[0]->SetData(42);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[ExternalDisplayShopPackSlot] 未找到礼包: 42"), std::string::npos) << err;
    EXPECT_FALSE(slots[0]->IsShow());
    EXPECT_EQ(layoutPasses, 0);
    slots[0]->SetData(5);
    EXPECT_TRUE(slots[0]->IsShow());
    // Zero stands for no pack and empties a filled slot.
    slots[0]->SetData(0);
    EXPECT_FALSE(slots[0]->IsShow());
}

TEST_F(ShopPackSlots, TheMainPageRefreshesItsPacksWhenItOpensAndWhenItsAreaComesBack) {
    make({1});
    fake.available.clear();
    main = nullptr;
    source.factories[UIPageId::MainPage] = [this](Transform* parent) {
        UIPage* page = makeMain(parent);
        main->CoreShopPackContainer = packs;
        return page;
    };
    ui->OpenPage(UIPageId::MainPage, false);
    h().step();
    EXPECT_EQ(shown(), (std::vector<int>{-1}));
    fake.available = {9};
    ui->ClosePage(UIPageId::MainPage, false);
    h().step();
    ui->OpenPage(UIPageId::MainPage, false);
    h().step();
    EXPECT_EQ(shown(), (std::vector<int>{9}));
    // Pack 5 comes before 9 in the list of slot 1, so a real refresh must change the shown pack.
    fake.available = {5, 9};
    main->PlayFunctionAreaAnim(false);
    EXPECT_EQ(shown(), (std::vector<int>{5}));
}

} // namespace
} // namespace hudtest
