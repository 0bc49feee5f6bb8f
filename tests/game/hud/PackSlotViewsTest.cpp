// The main page's pack slots with their spawned views, the standard pack view, the three-day entries and the
// fixed-list host, over goods rows made here: 3 on offer for three days, 17 the one-time gift (given a
// duration here so it counts), 40 with a discount, 53 the novice pack.
#include "HudFixture.h"

#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "engine/core/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/GoodsItemEvents.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/GrowFundEntry.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/hud/ShopPackSlots.h"
#include "game/hud/ShopPackViews.h"
#include "game/record/GameRecord.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "engine/testing/BuildPaths.h"
#include "game/config/TableManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace hudtest {
namespace {

using namespace AppLogic::UI;
using Nerith::Framework::EventBus;

// A view that notes each InitData.
class NoteView final : public ExternalDisplayShopPackItemBase {
public:
    // Not owned. A view without it records nothing; the fixture's factory points it at its own
    // inits, so the notes outlast a view that is given back.
    std::vector<int>* log = nullptr;
    void InitData(AppLogic::GoodsItemModel* model) override {
        // The model is kept before GoodsId() is read, so the note carries the pack just handed in
        // rather than the one before it.
        KeepModel(model);
        if (log) log->push_back(GoodsId());
    }
};

// Time stands still at 1'000'000 unless a test writes now, so the remaining times below come out
// as exact numbers.
struct ClockNeighbours final : AppLogic::GoodsItemNeighbours {
    double now = 1'000'000;
    double Now() const override { return now; }
    int GlobalPlayerLevel() const override { return 5; }
};

// Records page openings in call order and tells the two ways of opening apart by sign: id 7 is
// noted as 7 with its animation and as -7 without.
struct PageNotes final : NxGame::GameApp::IPageStates {
    std::vector<int> opened;
    void OpenPage(int id) override { opened.push_back(id); }
    // Negative: opened without its animation.
    void OpenPageWithoutAnim(int id) override { opened.push_back(-id); }
    // Closings leave no note, so opened holds openings alone.
    void ClosePage(int, bool) override {}
};

// The goods manager works on raw pointers into rows, content and clock, so these members have to
// outlive goods.
struct PackSlots : HudTest {
    std::vector<std::shared_ptr<cfg::Hearthold::GoodsItemInfo>> rows;
    // One content row serves every goods row; the rows refer to it by raw pointer and do not keep
    // it alive.
    std::shared_ptr<cfg::Hearthold::GoodsContentInfo> content = std::make_shared<cfg::Hearthold::GoodsContentInfo>();
    ClockNeighbours clock;
    std::unique_ptr<AppLogic::GoodsItemManager> goods;
    PageNotes pages;
    std::vector<int> inits;
    int spawned = 0;

    PackSlots() {
        // The sample tables of the build, which the goods layer reads.
        cfg::TableManager::Unload();
        // Maps a table name to its .bytes file under the data directory and reads it whole, in
        // binary mode so that no byte is translated. A file that cannot be opened yields an empty
        // buffer instead of an error here.
        cfg::TableManager::SetLoader([](const std::string& file) {
            std::ifstream in(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Data" / (file + ".bytes"),
                             std::ios::binary);
            return cfg::ByteBuf(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                                          std::istreambuf_iterator<char>()));
        });
        // The page states are a global pointer to a member of this fixture, which is why the
        // destructor sets it back to null.
        NxGame::GameApp::SetPageStates(&pages);
        for (int id : {3, 16, 17, 40, 53}) {
            auto r = std::make_shared<cfg::Hearthold::GoodsItemInfo>();
            r->Id = id;
            r->NameIdt = "Goods_" + std::to_string(id) + "_Name";
            r->Quantity = 1;
            r->PaymentType = cfg::Hearthold::GoodsPaymentType::IAP;
            r->GoodsContentList_Ref = {content.get()};
            // The duration is what makes a pack count down in the standard view. The expected
            // texts show its unit: 60 comes out as 3600s, so it is in minutes. The other rows keep
            // their default.
            if (id == 3 || id == 17) r->UnlockDuration = 60;
            rows.push_back(r);
        }
        goods = std::make_unique<AppLogic::GoodsItemManager>();
        AppLogic::GoodsItemManager::Rows ptrs;
        for (auto& r : rows) ptrs.push_back(r.get());
        // These are borrowed pointers; rows owns the objects and is not changed after this.
        goods->SetRows(ptrs);
        goods->SetNeighbours(&clock);
        // Rows and clock are in place before Load and Init run. The record is default-made, so no
        // saved goods state reaches a test.
        goods->Load(Nerith::Framework::RecordHelper::GameRecord{});
        goods->Init();
        // Goods 16 has a row, so model(16) finds it, but it is left out of what the HUD fake lists
        // and offers.
        fake.goods = fake.available = {3, 17, 40, 53};
        // Builds the same noting view whatever the id, under the parent it is given. The count
        // tells a newly built view from one that was only handed its data again.
        fake.makePackView = [this](int, Transform& parent) {
            ++spawned;
            auto* g = engine::world().createUiObject("View", &parent);
            g->addComponent<NoteView>()->log = &inits;
            return g;
        };
    }
    // Undoes the globals in an order that keeps pointers valid: the page states go while pages
    // still exists, and the manager goes while its rows, its clock and the tables are still there.
    ~PackSlots() override {
        NxGame::GameApp::SetPageStates(nullptr);
        goods.reset();
        cfg::TableManager::SetLoader({});
        cfg::TableManager::Unload();
    }

    AppLogic::GoodsItemModel* model(int id) {
        // Starts as null so that an id the manager does not know can come back as null.
        AppLogic::GoodsItemModel* m = nullptr;
        goods->TryGetGoodsItemModel(id, m);
        return m;
    }

    // The standard view with every object its template holds.
    struct Standard {
        ExternalDisplayShopPackItem* view;
        Text *name, *time, *discount;
        GameObject* timeGroup;
    };
    Standard standard() {
        auto* root = engine::world().createUiObject("Pack");
        auto text = [root](const char* n) {
            return engine::world().createUiObject(n, &root->transform())->addComponent<Text>();
        };
        // The time label and its group start as null because the label must be a child of the
        // group, which is made on the next line.
        Standard s{nullptr, text("Name"), nullptr, text("Discount"), nullptr};
        s.timeGroup = engine::world().createUiObject("TimeLeft", &root->transform());
        s.time = engine::world().createUiObject("Time", &s.timeGroup->transform())->addComponent<Text>();
        auto* button = root->addComponent<Button>();
        s.view = root->addComponent<ExternalDisplayShopPackItem>();
        s.view->_btnRedirect = button;
        s.view->TextPackName = s.name;
        s.view->_textTimeLeft = s.time;
        s.view->_textDiscount = s.discount;
        s.view->_objTimeLeft = s.timeGroup;
        // Called by hand once the button, labels and group are assigned, so whatever awake() reads
        // is already wired.
        s.view->awake();
        return s;
    }
};

TEST_F(PackSlots, ASlotKeepsItsViewWhileItsPackStaysAndSwapsItWhenThePackGoes) {
    auto* host = engine::world().createUiObject("Packs");
    auto* slot = engine::world().createUiObject("Slot1", &host->transform())->addComponent<ExternalDisplayShopPackSlot>();
    slot->slotId = 1;
    auto* manager = host->addComponent<ExternalDisplayShopPackSlotManager>();
    manager->_ShopPackSlots.emplace_back(slot);
    // The order is the preference: 3 stands in the slot while it is available, and 53 is next in
    // line.
    fake.packCandidates = {{1, {3, 53}}};
    int layouts = 0;
    auto token = EventBus::Global().Subscribe<AppLogic::MainPageActivityRefreshEvent>([&](auto&) { ++layouts; });

    manager->RefreshData();
    // The pack has not changed, so the view gets InitData again but no new view is spawned and no
    // layout event goes out: two notes, one spawn, one layout.
    manager->RefreshData();
    EXPECT_EQ(inits, (std::vector<int>{3, 3})) << "the second pass only redraws the view";
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(layouts, 1);
    ASSERT_NE(slot->View(), nullptr);
    EXPECT_EQ(slot->View()->RefModel, model(3));

    fake.available.erase(3); // bought
    // The manager listens for this event and fills its slots anew. With 3 gone, 53 is the first
    // candidate left, which costs one more spawn and one more layout event.
    EventBus::Global().Publish(AppLogic::ExtPackContainerUpdateEvent{});
    EXPECT_EQ(slot->GoodsItemId(), 53);
    EXPECT_EQ(fake.packViewsGivenBack, 1) << "the old view goes back to its pool";
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(layouts, 2);
    // The handler refers to the local layouts and the bus is global, so the subscription must end
    // before the test returns.
    token.Dispose();
    // A disabled manager no longer reacts to the global bus, so later tests do not reach this one.
    host->setActive(false);
}

TEST_F(PackSlots, TheStandardViewCountsDownOnlyForPacksOnOfferForAWhile) {
    struct Case {
        int goods;
        bool ticking;
        std::string name, time;
    } cases[] = {
        {3, true, "", "3600s"},
        {53, false, "<Goods_53_Name>", ""},
    };
    for (const auto& c : cases) {
        Standard s = standard();
        // Must come before InitData, which works out the time left. Unlocked exactly now, pack 3
        // has its full 60 minutes: 60 * 60 = 3600s. Pack 53 has no duration, so its time stays
        // empty and its name is written instead.
        model(c.goods)->SetUnlockTimeStamp(clock.now);
        s.view->InitData(model(c.goods));
        EXPECT_EQ(s.view->IsTicking(), c.ticking) << c.goods;
        EXPECT_EQ(s.timeGroup->activeSelf(), c.ticking) << c.goods;
        EXPECT_FALSE(s.name->gameObject().activeSelf()) << "the name label stays hidden";
        EXPECT_EQ(s.name->text, c.name) << c.goods;
        EXPECT_EQ(s.time->text, c.time) << c.goods;
        GameObject* guide = nullptr;
        // The view registers its own object for the tutorial under a fixed prefix plus the goods
        // id, so pack 53 is found as 外显礼包53.
        EXPECT_TRUE(AppLogic::WeakGuideUiRef::TryFind("外显礼包" + std::to_string(c.goods), guide));
        EXPECT_EQ(guide, &s.view->gameObject());
    }
}

TEST_F(PackSlots, TheOneTimeGiftCountsWithTheGiftsOwnClockOnceASecond) {
    Standard s = standard();
    fake.giftStamp = clock.now - 600; // the gift unlocked ten minutes ago
    // Differs on purpose from what the stamp gives, 3600 - 600 = 3000, so each text shows which
    // source it came from: the model at InitData, the gift's own clock at a tick.
    fake.giftLeft = 500;
    s.view->InitData(model(17));
    EXPECT_EQ(s.time->text, "3000s") << "the model takes the gift's unlock time";
    s.view->_updateInterval = 0; // the next frame is past the interval
    h().step();
    EXPECT_EQ(s.time->text, "500s");
}

TEST_F(PackSlots, ATapOpensThePacksPageAndTheNoviceEntryWaitsForItsPack) {
    Standard s = standard();
    s.view->InitData(model(53));
    s.view->OnBtnRedirect();
    EXPECT_EQ(pages.opened, (std::vector<int>{static_cast<int>(UIPageId::NoviceThreeDaySignInNewPage)}));
    // Emptied so that the next comparison sees only the openings that follow.
    pages.opened.clear();
    s.view->InitData(model(16));
    s.view->OnBtnRedirect();
    EXPECT_EQ(pages.opened, (std::vector<int>{-static_cast<int>(UIPageId::GoodsItemPopCommomPage)}))
        << "goods 16 opens its page through the state machine, without the animation";

    auto* entry = engine::world().createUiObject("Novice")->addComponent<ExternalShopPackItem_ThreeDaySignIn>();
    entry->InitData(model(53));
    pages.opened.clear();
    EXPECT_FALSE(entry->OnBtnClick()) << "not unlocked, not bought";
    EXPECT_TRUE(pages.opened.empty());
    fake.threeDayOpenable = {false};
    EXPECT_TRUE(entry->OnBtnClick());
    EXPECT_EQ(pages.opened, (std::vector<int>{static_cast<int>(UIPageId::NoviceThreeDaySignInNewPage)}));
    // threeDayOpenable is still set here, so this also shows that bought takes precedence over
    // openable.
    fake.threeDayBought = {false};
    pages.opened.clear();
    EXPECT_TRUE(entry->OnBtnClick());
    EXPECT_EQ(pages.opened, (std::vector<int>{static_cast<int>(UIPageId::NoviceThreeDaySignInPage)}))
        << "once bought the entry leads to the claims";
}

TEST_F(PackSlots, TheFixedListHostBuildsOnEnableAndShowsWhatIsOnOffer) {
    auto* root = engine::world().createUiObject("Host");
    // Switched off before the component is added, so its enable step cannot run until the id list
    // is filled.
    root->setActive(false);
    auto* host = root->addComponent<ExternalDisplayShopPackContainer>();
    host->ExternalDisplayShopPackIds = {3, 999, 53};
    EventBus::Global().Publish(AppLogic::ExtPackContainerUpdateEvent{}); // nothing made yet: nothing touched
    root->setActive(true); // no Init ran: the host makes its list itself
    ASSERT_NE(host->ViewOf(3), nullptr);
    EXPECT_EQ(host->ViewOf(999), nullptr) << "an id without a goods row is skipped";
    // Three ids are listed but only 3 and 53 have goods rows, so two views are built.
    EXPECT_EQ(spawned, 2);
    // Compared with the model rather than a fixed value: the host builds a view either way and
    // availability only decides whether it is visible.
    EXPECT_EQ(host->ViewOf(3)->gameObject().activeSelf(), model(3)->IsAvailable());
    root->setActive(false);
}

} // namespace
} // namespace hudtest

namespace hudtest {
namespace {

struct GrowthFundConfirm : HudTest {};

// A bare page whose identity comes from InitPage, so a close event can name any page id without
// the real page.
class PageNotesPage final : public UIPage {
public:
    bool OnMobileNativeBackEvent() override { return true; }
};

TEST_F(GrowthFundConfirm, TheEntryArtFollowsTheGradeWhenTheFundPageCloses) {
    auto* root = engine::world().createUiObject("GrowFundEntry");
    root->addComponent<Image>();
    auto* entry = root->addComponent<AppLogic::UI::OpenGrowFundPage>();
    EXPECT_EQ(entry->seasonId, 1);
    // Changing the season alone does not reach the entry; it reads the value again when the right
    // page closes.
    fake.fundSeason = 2; // the grade advanced while the fund page was open
    auto* other = engine::world().createUiObject("Other")->addComponent<PageNotesPage>();
    other->InitPage(UIPageId::ShopPage);
    // The event is published directly, with no page opened through the UI. The entry has to tell
    // the pages apart by the id they carry.
    Nerith::Framework::EventBus::Global().Publish(Nerith::LightWeightUI::PageCloseEvent{{}, other});
    EXPECT_EQ(entry->seasonId, 1) << "another page's close leaves the art";
    auto* fundPage = engine::world().createUiObject("Fund")->addComponent<PageNotesPage>();
    fundPage->InitPage(UIPageId::GrowthFundPage);
    Nerith::Framework::EventBus::Global().Publish(Nerith::LightWeightUI::PageCloseEvent{{}, fundPage});
    EXPECT_EQ(entry->seasonId, 2);
    fake.growthFundUnlocked = true;
    EXPECT_TRUE(entry->IsShow());
    // Disables the entry so that it does not stay behind as a listener on the global bus.
    root->setActive(false);
}

} // namespace
} // namespace hudtest
