// The album's small pieces in the complete game on the sample content: reward cells by reward kind, the row of
// result cards, the pack-type information button and the help page's back key.
#include "PageCheck.h"

#include "cfg/Enums.h"
#include "cfg/rows/CardCollectionCardInfo.h"
#include "cfg/rows/CardPackInfo.h"
#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/UIStateMachine.h"
#include "game/features/CardAlbumPages.h"
#include "game/features/CardCollectionManager.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/CommonRewardCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pages {
namespace albumcells {
namespace {

namespace H = cfg::Hearthold;
using AppLogic::CardCollectionRewardClaimState;

engine::GameObject *child(engine::GameObject &parent, const std::string &name) {
    return engine::world().createUiObject(name, &parent.transform());
}

// A reward cell as the album's templates lay it out: icon, value, claimed mask, and the luck-drop box with its stars.
struct RewardCellFixture {
    AppLogic::CardCollectionRewardCell *cell = nullptr;
    std::vector<engine::GameObject *> stars;
    engine::Image *luckImage = nullptr;
    // Wires by hand the references that SetData works on, so a cell can be tested without loading
    // a page. They have to be in place before SetData is called.
    RewardCellFixture() {
        auto *root = engine::world().createUiObject("RewardCell");
        cell = root->addComponent<AppLogic::CardCollectionRewardCell>();
        cell->_imgIcon = child(*root, "Icon")->addComponent<engine::Image>();
        cell->_textValue = child(*root, "Value")->addComponent<engine::Text>();
        // A marker and not a real value: if it is still there after SetData, the cell left the
        // text alone, as the pet case expects.
        cell->_textValue->text = "template";
        cell->_objCalimedMask = child(*root, "Mask");
        auto *luck = child(*root, "LuckDrop");
        luckImage = luck->addComponent<engine::Image>();
        cell->_objLuckDrop = luck;
        auto *starRoot = child(*luck, "Stars");
        // More stars than the two that the luck-drop case expects, so a cell that showed them all
        // would be caught.
        for (int i = 0; i < 5; ++i)
            stars.push_back(child(*starRoot, "Star" + std::to_string(i)));
        auto *tenant = child(*root, "TenantIcon");
        cell->_imgAircraftIcon = tenant->addComponent<engine::Image>();
        cell->_imgAircraftType = child(*tenant, "TenantFrame")->addComponent<engine::Image>();
        cell->_imgTenantExp = child(*root, "TenantExp")->addComponent<engine::Image>();
        cell->_textDynMin = child(*root, "Minutes")->addComponent<engine::Text>();
        // The minutes text starts with a marker too, so the empty string expected for a tenant or
        // tenant experience means that SetData cleared it.
        cell->_textDynMin->text = "template";
    }
    // Reads each star's own flag, so the result does not depend on whether the box around them is
    // shown.
    int starsShown() const {
        int n = 0;
        for (auto *s : stars)
            n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

// Fills in the currency and leaves the item unset; item() below does the reverse, so a test reward
// has exactly one kind.
H::CommonRewardInfo money(H::GameCurrencyType type, int num) {
    H::CommonRewardInfo r;
    r.GameCurrencyReward = H::GameCurrencyNum{};
    r.GameCurrencyReward->Type = type;
    r.GameCurrencyReward->Num = num;
    return r;
}

// Works for each item type that GameItemReward can be assigned from. The item is shared with the
// caller's pointer, not copied, so changing it later would change the reward as well.
template <class Item> H::CommonRewardInfo item(std::shared_ptr<Item> i) {
    H::CommonRewardInfo r;
    r.GameItemReward = std::move(i);
    return r;
}

// Each case in a fresh cell, unclaimed and then claimed.
template <class Case, std::size_t N, class Check> void inBothStates(const Case (&cases)[N], Check check) {
    // Runs each case twice with a new cell each time, so a tint, mask or text from one run cannot
    // leak into the next. check is called after SetData and gets the fixture to look into. The
    // array's length is deduced, so a new row is picked up by itself.
    for (const auto &c : cases)
        for (auto state : {CardCollectionRewardClaimState::UnClaimed, CardCollectionRewardClaimState::Claimed}) {
            const bool claimed = state == CardCollectionRewardClaimState::Claimed;
            // The cases share the same check lines, so without this trace a failure would not tell
            // which reward and state it belongs to.
            SCOPED_TRACE(std::string(c.name) + (claimed ? ", claimed" : ""));
            RewardCellFixture f;
            f.cell->SetData(c.reward, state);
            check(c, f, claimed);
        }
}

// Money shows its amount with separators, a luck-drop box one star per level above its type and its count, other
// items keep the template's text; a claimed reward greys its icon and masks itself, the luck-drop box never greys.
TEST(CardAlbumPages, RewardCellsShowTheirKindAndGreyOnlyTheIconOnceClaimed) {
    Game game;
    auto box = std::make_shared<H::GameItemLuckDrop>();
    // Two stars but a count of 3: the different numbers keep a cell that mixes up stars and count
    // from passing.
    box->LuckDropType = H::LuckDropType::TwoStarBox;
    box->Count = 3;
    auto pet = std::make_shared<H::GameItemPet>();
    struct Case {
        const char *name;
        H::CommonRewardInfo reward;
        // icon and luck tell which picture must be visible; a pet shows neither of them.
        bool icon, luck;
        int stars;
        std::string value;
    };
    const Case cases[] = {
        {"diamonds", money(H::GameCurrencyType::Diamond, 20), true, false, 0, "20"},
        {"cash", money(H::GameCurrencyType::Cash, 2000), true, false, 0, "2,000"},
        {"luck-drop box", item(box), false, true, 2, "3"},
        {"pet", item(pet), false, false, 0, "template"},
    };
    inBothStates(cases, [&](const Case &c, RewardCellFixture &f, bool claimed) {
        EXPECT_EQ(f.cell->_imgIcon->gameObject().activeSelf(), c.icon);
        EXPECT_EQ(f.cell->_objLuckDrop->activeSelf(), c.luck);
        // Stars are checked just for the box. In the other rows the 0 is a filler and is not
        // compared.
        if (c.luck)
            EXPECT_EQ(f.starsShown(), c.stars);
        EXPECT_EQ(f.cell->_textValue->text, c.value);
        EXPECT_EQ(f.cell->_objCalimedMask->activeSelf(), claimed);
        // Checked for each row, even where the icon is hidden: the tint follows the claimed state
        // alone. 150 / 255 is about 0.59.
        EXPECT_FLOAT_EQ(f.cell->_imgIcon->color.r, claimed ? 150.f / 255.f : 1.f);
        EXPECT_FLOAT_EQ(f.luckImage->color.r, 1.f);
    });
}

// A tenant shows its portrait in its frame and "1"; tenant experience and timed cash show what the minutes are worth
// now, the cash with its minutes; claimed, each greys its own picture.
TEST(CardAlbumPages, TenantAndTimedRewardsShowTheirPictureAndWhatTheirMinutesAreWorth) {
    Game game;
    // Services() hands out a reference to shared state, so the original functions are saved here
    // and put back at the end. Otherwise later tests in the same process would run on the fakes.
    auto &services = AppLogic::CommonRewardCell::Services();
    const auto saved = services;
    // Knows tenant 7, the id used below; another id yields no look at all.
    services.GetTenantModelById = [](int id) -> std::optional<AppLogic::CommonRewardCellServices::TenantLook> {
        if (id != 7)
            return std::nullopt;
        return AppLogic::CommonRewardCellServices::TenantLook{"Assets/Diduzodiz/UI/Sprites/Addressable/Common/钻石中量.png",
                                                              "Assets/Diduzodiz/UI/Sprites/Addressable/Common/箱子1.png"};
    };
    // Simple rates make the expected texts easy to derive. Experience is asked for in seconds: 10
    // minutes are 600 seconds, and 600 * 3 gives "1,800". Cash is asked for in minutes: 30 * 1000
    // gives "30,000".
    services.GetActiveTenantTotalExpByAds = [](int seconds) -> std::int64_t { return seconds * 3; };
    services.EvaluateDynamicCashByRealTime = [](float minutes) -> std::int64_t { return static_cast<std::int64_t>(minutes * 1000); };
    auto tenant = std::make_shared<H::GameItemTenant>();
    tenant->TenantId = 7;
    auto exp = std::make_shared<H::GameItemTenantExp>();
    exp->RewardMinutes = 10;
    auto cash = std::make_shared<H::GameItemDynamicCash>();
    cash->RewardMinutes = 30;
    struct Case {
        const char *name;
        H::CommonRewardInfo reward;
        int picture; // 0 icon, 1 tenant, 2 experience
        std::string value, minutes;
    };
    const Case cases[] = {
        {"tenant", item(tenant), 1, "1", ""},
        {"tenant experience", item(exp), 2, "1,800", ""},
        {"timed cash", item(cash), 0, "30,000", "30 min"},
    };
    inBothStates(cases, [&](const Case &c, RewardCellFixture &f, bool claimed) {
        // In the order of Case::picture, so the loop can demand that the picture with the case's
        // index is active and the other two are hidden.
        engine::Image *pictures[] = {f.cell->_imgIcon.get(), f.cell->_imgAircraftIcon.get(), f.cell->_imgTenantExp.get()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pictures[i]->gameObject().activeSelf(), i == c.picture) << i;
        EXPECT_FLOAT_EQ(pictures[c.picture]->color.r, claimed ? 150.f / 255.f : 1.f);
        EXPECT_EQ(f.cell->_textValue->text, c.value);
        EXPECT_EQ(f.cell->_textDynMin->text, c.minutes);
        if (c.picture == 1) {
            // A failing ASSERT leaves this lambda and not the whole test, so the services are
            // still restored below.
            ASSERT_TRUE(f.cell->_imgAircraftIcon->sprite);
            ASSERT_TRUE(f.cell->_imgAircraftType->sprite) << "the tenant's frame";
        }
    });
    services = saved;
}

// The theme page's reward cell opens the item tip of its reward.
TEST(CardAlbumPages, ARewardCellsTapOpensItsItemTip) {
    Game game;
    // The unlock flag is set directly, without playing up to it, and before the album is opened.
    AppLogic::CardCollectionManager::Instance()->IsUnlock = true;
    ASSERT_TRUE(AppLogic::OpenCardAlbum());
    game.step(60);
    auto *page = dynamic_cast<AppLogic::CardCollectionThemePage *>(game.page(UIPageId::CardCollectionThemePage));
    ASSERT_NE(page, nullptr);
    AppLogic::CardCollectionRewardCell *shownCell = nullptr;
    // activeInHierarchy passes over a cell that is switched on itself but sits under a hidden
    // parent. If several cells are visible, the last one found is used.
    for (auto *c : page->gameObject().getComponentsInChildren<AppLogic::CardCollectionRewardCell>())
        if (c->gameObject().activeInHierarchy())
            shownCell = c;
    ASSERT_NE(shownCell, nullptr) << "the theme shows its reward";
    ASSERT_NE(shownCell->_btnDetail.get(), nullptr);
    // Invokes the click handler itself, so neither the cell's position nor anything lying over it
    // matters. The steps that follow give the tip page time to open.
    shownCell->_btnDetail->onClick.invoke();
    game.step(30);
    EXPECT_TRUE(game.isOpen(UIPageId::ItemsTipsPage));
}

// A row container spawns one result cell per card in order and reuses them on the next fill.
TEST(CardAlbumPages, ARowOfResultCardsReusesItsCells) {
    Game game;
    auto *root = engine::world().createUiObject("Row");
    auto *row = root->addComponent<AppLogic::CardRowContainer>();
    auto *tmpl = child(*root, "Template");
    auto *cell = tmpl->addComponent<AppLogic::CardCollectionResultCardCell>();
    cell->_textUnLockCardName = child(*tmpl, "Name")->addComponent<engine::Text>();
    row->_cellTemplate = cell;
    auto &album = *AppLogic::CardCollectionManager::Instance();
    // Card ids in cell order, with -1 for a cell that is listed but inactive, so one comparison
    // checks number, order and visibility.
    auto names = [&] {
        std::vector<int> ids;
        for (auto *c : row->Cells())
            ids.push_back(c->gameObject().activeSelf() ? c->Model()->Info.ID : -1);
        return ids;
    };
    // The ids are out of numeric order, so a row that sorted its cards would fail.
    row->SetData({album.TryGetTargetCardModel(103), album.TryGetTargetCardModel(101), album.TryGetTargetCardModel(105)});
    EXPECT_EQ(names(), (std::vector<int>{103, 101, 105}));
    EXPECT_FALSE(tmpl->activeSelf());
    // A copy of the cell pointers, taken before the second fill changes the list.
    const auto first = row->Cells();
    // One card after three: two cells must drop out of Cells() but stay as children of the row,
    // which gives 1 + 3 = 4 below.
    row->SetData({album.TryGetTargetCardModel(102)});
    EXPECT_EQ(names(), (std::vector<int>{102}));
    EXPECT_EQ(root->transform().childCount(), 4) << "the template and the three cells, none made anew";
    // Any of the first three cells will do; the test does not fix which one is reused.
    EXPECT_TRUE(std::find(first.begin(), first.end(), row->Cells().front()) != first.end());
}

// The information button of a pack type opens the phone's variant exactly while the phone's home page is open.
TEST(CardPackPages, TheTypesInformationButtonOpensThePhonesVariantOnlyOverThePhoneHome) {
    Game game;
    // The button's component is created on its own, outside a page, and is given just the pack
    // type.
    auto *root = engine::world().createUiObject("GiftInfo");
    auto *info = root->addComponent<AppLogic::CardPackGiftCardPackInfo>();
    info->CardPackType = H::CardPackType::Rare;
    // Looked up in the current theme, so the card count expected at the end follows the content
    // and is not a fixed number.
    const auto *rare = AppLogic::CardCollectionManager::Instance()->GetCurrThemeCardPackInfo(H::CardPackType::Rare);
    ASSERT_NE(rare, nullptr);

    info->OnClickInfo();
    game.step(60);
    EXPECT_TRUE(game.isOpen(UIPageId::CardCollectionCardPackInfoPage));
    EXPECT_FALSE(game.isOpen(UIPageId::CardCollectionCardPackInfoPage2));
    // Closes the first page, so that finding it closed after the second click says something about
    // that click.
    game.backToMain();

    ASSERT_NE(game.open(UIPageId::IPonePage), nullptr);
    info->OnClickInfo();
    game.step(60);
    EXPECT_TRUE(game.isOpen(UIPageId::CardCollectionCardPackInfoPage2));
    EXPECT_FALSE(game.isOpen(UIPageId::CardCollectionCardPackInfoPage));
    // The phone's variant is a CardCollectionCardPackInfoPage too, reached under its own page id.
    auto *page = dynamic_cast<AppLogic::CardCollectionCardPackInfoPage *>(game.page(UIPageId::CardCollectionCardPackInfoPage2));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_textCardCount->text, std::to_string(rare->CardCount)) << "the rare pack's contents";
}

// The help page swallows the back key while its steps fade in, and closes on it afterwards.
TEST(CardAlbumPages, TheHelpPageIgnoresTheBackKeyUntilItsStepsHaveFadedIn) {
    Game game;
    AppLogic::CardCollectionManager::Instance()->IsUnlock = true;
    ASSERT_TRUE(AppLogic::OpenCardAlbum());
    game.step(60);
    // Escape comes 15 frames after the tap, while the steps are still fading in. The 10 frames
    // after it leave time for a wrongly accepted key to take effect.
    game.script("tap _btnHelp\nframes 15\nkey escape\nframes 10\n");
    auto *help = dynamic_cast<AppLogic::CardCollectionHelpPage *>(game.page(UIPageId::CardCollectionHelpPage));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(game.isOpen(UIPageId::CardCollectionHelpPage)) << "still fading in";
    EXPECT_FALSE(help->CanClosePage());
    // Waits for the page's own signal and not for a fixed time, with 300 steps as the upper limit,
    // so the key below is sent when the page can accept it.
    ASSERT_TRUE(game.stepUntil([&] { return help->CanClosePage(); }, 300));
    game.script("key escape\nframes 60\n");
    EXPECT_FALSE(game.isOpen(UIPageId::CardCollectionHelpPage));
    EXPECT_TRUE(game.isOpen(UIPageId::CardCollectionThemePage)) << "the key closed only the help page";
}

} // namespace
} // namespace albumcells
} // namespace pages
