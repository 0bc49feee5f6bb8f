// The item and buff tooltips in the complete game, on the sample tenants: 1 has no buff, 9 a blue rent buff
// in three levels, 12 a gold offline buff.
#include "PageCheck.h"

#include "cfg/rows/GameCurrencyNum.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/messages/MessagePages.h"
#include "game/shop/ItemTipsPages.h"

#include <gtest/gtest.h>

namespace pages {
namespace {

using AppLogic::ItemsTipsPage;
using AppLogic::TenantBuffPage;
namespace H = cfg::Hearthold;

// Only the id is set; the other fields keep their defaults, so whatever the tooltip shows about
// the tenant has to be looked up by that id.
H::GameItemTenant tenant(int id) {
    H::GameItemTenant t;
    t.TenantId = id;
    return t;
}
// Null counts as not shown. This reads the object's own flag, not its parents', so a part under a
// hidden parent can still count as on.
bool on(engine::GameObject *o) { return o && o->activeSelf(); }

// One open page takes every item in turn, so each SetData also has to undo what the previous item
// left visible. The order of the calls is part of the test.
TEST(ItemTips, EachKindShowsItsPanelAndATenantItsBuffInItsQualitysColour) {
    Game game;
    auto *tips = dynamic_cast<ItemsTipsPage *>(game.open(UIPageId::ItemsTipsPage));
    ASSERT_NE(tips, nullptr);
    const engine::vec3 at(300, 700, 0);

    tips->SetData(H::GameCurrencyNum(H::GameCurrencyType::Diamond, 30), at);
    EXPECT_EQ(tips->ShownPanel(), "name");
    EXPECT_EQ(tips->tipsItemName->text, "Diamonds") << "the name, not the amount";
    // The comparison is exact, so the root must land on the given point with no offset or
    // clamping.
    EXPECT_EQ(tips->ItemTipsRoot->position(), at);

    tips->SetData(H::GameItemTenantExp{}, at);
    EXPECT_EQ(tips->ShownPanel(), "name");
    EXPECT_EQ(tips->tipsItemName->text, "Tenant experience");

    // Without a buff the quality and colour are never compared, so tenant 1's 0 and {} are only
    // fillers.
    struct Case {
        int tenantId;
        bool buff;
        int quality;
        engine::Color desc;
    } cases[] = {{1, false, 0, {}}, {9, true, 1, engine::Color::white()}, {12, true, 3, {99 / 255.f, 69 / 255.f, 53 / 255.f, 1}}};
    for (const auto &c : cases) {
        tips->SetData(tenant(c.tenantId), at);
        EXPECT_EQ(tips->ShownPanel(), "tenant") << c.tenantId;
        EXPECT_EQ(on(tips->m_rectBuffRoot()), c.buff) << c.tenantId;
        EXPECT_EQ(on(tips->m_rectVipTenantBg()), c.buff) << c.tenantId;
        EXPECT_EQ(on(tips->m_rectNormalTenantBg()), !c.buff) << c.tenantId;
        EXPECT_FALSE(tips->TenantName->text.empty());
        if (!c.buff) continue;
        // Exactly one frame and one icon background may be on. Tenant 12 (quality 3) follows
        // tenant 9 (quality 1), so k = 1 also fails if the earlier frame was not switched off.
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(on(tips->m_rectBuffQuality(k)), k == c.quality) << c.tenantId << " frame " << k;
            EXPECT_EQ(on(tips->m_imgBuffIconBg(k)), k == c.quality) << c.tenantId << " icon " << k;
        }
        EXPECT_EQ(tips->m_txtBuffDesc()->color, c.desc) << c.tenantId;
        EXPECT_FALSE(tips->m_txtBuffDesc()->text.empty());
    }

    // An item kind without a panel: the empty page, noted once.
    game.harness().log().clear();
    tips->SetData(H::GameItemNoAd{}, at);
    tips->SetData(H::GameItemNoAd{}, at);
    EXPECT_EQ(tips->ShownPanel(), "none");
    // The log was emptied before the two identical calls, so a warning on each call would count 2
    // and fail. No warning at all also passes.
    EXPECT_LE(game.harness().log().count(engine::LogLevel::Warning), 1);
}

// The buff tooltip lists the levels after the first, opened from the item tooltip's details button.
TEST(ItemTips, TheBuffTooltipListsTheLevelsAfterTheFirst) {
    Game game;
    auto *tips = dynamic_cast<ItemsTipsPage *>(game.open(UIPageId::ItemsTipsPage));
    ASSERT_NE(tips, nullptr);
    tips->SetData(tenant(9), engine::vec3(0));
    tips->OnBuffDetailClick();
    game.step(60);
    auto *buff = dynamic_cast<TenantBuffPage *>(game.page(UIPageId::TenantBuffPage));
    ASSERT_TRUE(buff && game.isOpen(UIPageId::TenantBuffPage));
    // Fatal on a mismatch, because row 2 is indexed below.
    ASSERT_EQ(buff->TenantBuffDescItemList.size(), 4u);
    std::vector<bool> shown;
    for (auto &row : buff->TenantBuffDescItemList) shown.push_back(row->gameObject().activeSelf());
    // Row i stands for level i + 1: row 0 is the first level and stays hidden, rows 1 and 2 are
    // levels 2 and 3, and row 3 has no level to show for a three-level buff.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(buff->TenantBuffDescItemList[2]->TenantStarUnit->text, AppLogic::TipStars(3, 3));
    EXPECT_FALSE(buff->m_txtInfoTenantBuffDesc()->text.empty());
    // The back key closes it, then the item tooltip.
    EXPECT_FALSE(buff->OnMobileNativeBackEvent());
    // Closing may take several frames, so the test steps up to 120 of them instead of checking at
    // once.
    EXPECT_TRUE(game.stepUntil([&] { return !game.isOpen(UIPageId::TenantBuffPage); }, 120));
    EXPECT_TRUE(game.isOpen(UIPageId::ItemsTipsPage));
}

// A tap on an entry of a pack's contents shows its tooltip: the starter bundle's first entry is its diamonds.
TEST(ItemTips, ATapOnAPacksEntryShowsItsTooltip) {
    Game game;
    auto *pop = dynamic_cast<AppLogic::IGoodsItemPopPage *>(game.open(UIPageId::GoodsItemPopCommomPage));
    ASSERT_NE(pop, nullptr);
    pop->SetModelId(3, true);
    game.step(5);
    // The tap finds its target by object path, so renaming or moving any object along it breaks
    // this test. The callback lets the tap advance the game by frames.
    const auto tap = engine::ui::tap("UIRoot/Popup Layer/GoodsItemPopCommomPage/GoodsItemPopCommom/_rectCellContent/Cell0",
                                     [&] { game.step(); });
    EXPECT_TRUE(tap.clicked);
    // This must be fatal, since the page looked up next is dereferenced without a null check.
    ASSERT_TRUE(game.stepUntil([&] { return game.isOpen(UIPageId::ItemsTipsPage); }, 120));
    auto *tips = dynamic_cast<ItemsTipsPage *>(game.page(UIPageId::ItemsTipsPage));
    EXPECT_EQ(tips->ShownPanel(), "name");
    EXPECT_EQ(tips->tipsItemName->text, "Diamonds");
}

// The knot is assembled by hand, so both highlight fields have to be assigned before any call that
// switches them.
TEST(ItemTips, AKnotStartsUnmarkedAndAClickRunsItsActionWithItsIndex) {
    Game game;
    auto *object = engine::world().createObject("Knot", nullptr);
    auto *mark = engine::world().createObject("Selected", &object->transform());
    auto *claim = engine::world().createObject("Claim", &object->transform());
    auto *knot = object->addComponent<AppLogic::KnotUnit>();
    knot->_imgHighLight = mark;
    knot->_imgDiamondClaimHighLight = claim;
    std::vector<int> clicked;
    // Marked before Init on purpose: the check that the mark is off then proves that Init clears
    // an earlier selection.
    knot->SetSelectedState(true);
    knot->Init(2, [&](int i) { clicked.push_back(i); });
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(claim->activeSelf());
    knot->SetSelectedState(true);
    knot->SetDiamondClaimHighLight(true);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_TRUE(claim->activeSelf());
    knot->OnClick();
    // Comparing the whole list checks both the index given to Init and that one click runs the
    // action just once.
    EXPECT_EQ(clicked, std::vector<int>{2});
}

} // namespace
} // namespace pages
