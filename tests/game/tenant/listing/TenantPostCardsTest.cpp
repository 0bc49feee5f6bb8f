// The listing's cards on the sample template: where the row opens, the dots, swipes, the special tenant's
// reveal, and what a card shows of its tenant.
#include "ListingFixture.h"

#include "cfg/rows/TenantBuffInfo.h"
#include "cfg/rows/TenantBuffTypeData.h"
#include "cfg/rows/TenantRoomRequireInfo.h"
#include "engine/assets/AssetTypes.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace listingtest {
namespace {

using AppLogic::TenantPostItem;

// Tenant 2 has a purple sign-cost buff.
void BuffTenantTwo(ListingWorld &w) {
    auto info = std::make_shared<cfg::Hearthold::TenantBuffInfo>();
    info->Type = cfg::Hearthold::TenantBuffType::SignRenewCost;
    w.buffs(2, {{info}});
    auto typeRow = std::make_shared<cfg::Hearthold::TenantBuffTypeData>();
    // The purple quality is what the card test below looks for in the second icon background and
    // the second quality block.
    typeRow->Quality = cfg::Hearthold::TenantBuffQuality::Purple;
    typeRow->BuffIcon = "sign";
    // The table is keyed by the number of the buff type, so this key has to match the Type given
    // to the buff above.
    w.tables->BuffTypes[static_cast<int>(cfg::Hearthold::TenantBuffType::SignRenewCost)] = typeRow;
}

// Opens the listing with marked dot sprites and works the row through its scroller. The helpers
// find a card by its data index and its parts by their path in the template.
class TenantPostCardsTest : public ::testing::Test {
public:
    ListingWorld w{BuffTenantTwo};
    // Two blank sprites told apart only by address; comparing a dot's sprite pointer with them
    // shows whether the dot is lit.
    std::unique_ptr<engine::Sprite> on = std::make_unique<engine::Sprite>(), off = std::make_unique<engine::Sprite>();

    ListPage *Open() {
        auto *page = w.Open();
        auto *cards = page->TenantApplicationScrollItemRef.get();
        cards->_indexPointActiveImage = on.get();
        cards->_indexPointInActiveImage = off.get();
        // The sprites are put in after the page has opened, so the page is filled again to build
        // its dots with them.
        page->SetData(w.room, TenantGridPageFrom::Normal);
        return page;
    }
    AppLogic::TenantPostScroller *Scroller(ListPage *p) { return p->TenantApplicationScrollItemRef->_scroller.get(); }
    // Tests ask for the card again after a reload or a jump instead of keeping the earlier
    // pointer.
    TenantPostItem *Card(ListPage *p, int index) {
        w.h.step(1); // the list lays its cards out in the late update
        return dynamic_cast<TenantPostItem *>(Scroller(p)->List()->cellAtDataIndex(index));
    }
    // The path starts at the card's root. A null card or a missing path gives false, and so does a
    // part under a hidden parent.
    static bool On(TenantPostItem *c, const std::string &path) {
        auto *t = c ? c->transform().find(path) : nullptr;
        return t && t->gameObject().activeInHierarchy();
    }
    // Sends only the begin and the end of a drag, with no moves between. A negative dx goes to the
    // next card: -80 ends at x 420 after a start at 500. A positive dx goes to the previous one.
    void Swipe(ListPage *p, float dx) {
        engine::PointerEventData e;
        e.position = {500, 500};
        Scroller(p)->onBeginDrag(e);
        e.position.x += dx;
        Scroller(p)->onEndDrag(e);
    }
};
using TenantPostCards = TenantPostCardsTest;

TEST_F(TenantPostCards, WithTheFirstOfThreeSignedTheRowOpensOnTheSecondCardAndDot) {
    w.List({1, 2, 3});
    auto &other = w.zone(2001);
    // Tenant 1 is signed to another room before the page opens, so index 0 is taken and the row
    // has to start at the first unsigned tenant, index 1.
    w.sign(1, other);
    auto *page = Open();
    EXPECT_EQ(Scroller(page)->CurrentIndex(), 1);
    EXPECT_EQ(page->CurrentTenantPostIndex(), 1);
    const auto &dots = page->TenantApplicationScrollItemRef->IndexPoints();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0]->sprite.get(), off.get());
    EXPECT_EQ(dots[1]->sprite.get(), on.get());
    EXPECT_EQ(dots[2]->sprite.get(), off.get());
    auto *card = Card(page, 1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Tenant(), &w.model(2));
    EXPECT_EQ(card->TutorialAnchor, "签约按钮1");
    EXPECT_TRUE(On(Card(page, 0), "@_rectSignIcon")) << "the signed tenant's mark";

    // Going from three tenants to two shows that old dots are dropped: adding to them would give
    // five.
    w.List({1, 2});
    page->SetData(w.room, TenantGridPageFrom::Normal);
    EXPECT_EQ(page->TenantApplicationScrollItemRef->IndexPoints().size(), 2u) << "the dots are rebuilt on each reload";
}

// Over the whole test the index runs 0, 0, 1, 2, 2 for the five-step mix of right and left swipes,
// then stays at 2 and ends at 1.
TEST_F(TenantPostCards, ASwipePastEitherEndDoesNothing) {
    w.List({1, 2, 3});
    auto *page = Open();
    Swipe(page, 80);
    EXPECT_EQ(Scroller(page)->CurrentIndex(), 0) << "right on the first card";
    Swipe(page, -80);
    EXPECT_EQ(Scroller(page)->CurrentIndex(), 1);
    EXPECT_EQ(page->CurrentTenantPostIndex(), 1) << "the single view follows";
    Swipe(page, -80);
    Swipe(page, -80);
    EXPECT_EQ(Scroller(page)->CurrentIndex(), 2) << "left on the last card";
    Swipe(page, 0);
    engine::PointerEventData e;
    Scroller(page)->onEndDrag(e);
    EXPECT_EQ(Scroller(page)->CurrentIndex(), 2) << "no move, and an end without a begin is ignored";
    // True steps back one card, here from 2 to 1.
    Scroller(page)->OnJumpBtnPressed(true);
    EXPECT_EQ(Scroller(page)->CurrentIndex(), 1);
}

TEST_F(TenantPostCards, TheRevealPlaysOnceAndStaysClearedAfterAReload) {
    w.List({1, 9});
    w.archive(9).IsNeedShowSpecialAnime = true;
    auto *page = Open();
    // Called for its frame step, which lays the cards out before the jump.
    Card(page, 1);
    Scroller(page)->TryJumpTo(1);
    EXPECT_EQ(w.fake.soundCount("sfx_ui_refresh_vip_tenant"), 1);
    EXPECT_FALSE(w.archive(9).IsNeedShowSpecialAnime);
    auto *card = Card(page, 1);
    EXPECT_FALSE(card->BG_A->activeSelf());
    EXPECT_TRUE(card->FX_BG_Dissolve->activeSelf());

    // The cleared flag has to pass through the saved record. If it came back set, the second jump
    // would play the reveal again and the sound count below would be 2.
    Nerith::Framework::RecordHelper::GameRecord record;
    w.tm.Save(record);
    w.tm.Load(record);
    page->SetData(w.room, TenantGridPageFrom::Normal);
    Card(page, 1);
    Scroller(page)->TryJumpTo(1);
    card = Card(page, 1);
    EXPECT_EQ(w.fake.soundCount("sfx_ui_refresh_vip_tenant"), 1);
    EXPECT_FALSE(card->BG_A->activeSelf()) << "the special background at once";
    Scroller(page)->TryJumpTo(0);
    EXPECT_TRUE(Card(page, 0)->BG_A->activeSelf()) << "an ordinary tenant keeps the ordinary background";
}

TEST_F(TenantPostCards, ACardShowsItsTermsBuffAndRequirementBlocks) {
    w.List({1, 2});
    auto *page = Open();
    auto *plain = Card(page, 0);
    EXPECT_FALSE(On(plain, "@_rectBuffRoot"));
    EXPECT_FALSE(On(plain, "Tenant/@_rectVipTenantBg"));
    EXPECT_EQ(ListingWorld::Txt(plain->transform().find("Tenant/@_txtTimeDesc")->gameObject().getComponent<engine::Text>()),
              "<color=#61A579>" + std::to_string(w.model(1).ConTractDuration()) + "</color>h");
    EXPECT_EQ(ListingWorld::Txt(plain->transform().find("Tenant/@_txtRentDesc")->gameObject().getComponent<engine::Text>()),
              "<color=#61A579>" + std::to_string(w.model(1).TenantRent()) + "</color>") << "no period on the card";
    auto *buffed = Card(page, 1);
    EXPECT_TRUE(On(buffed, "@_rectBuffRoot"));
    EXPECT_TRUE(On(buffed, "Tenant/@_rectVipTenantBg"));
    // Purple lights the second icon background and leaves the first one dark.
    EXPECT_TRUE(On(buffed, "@_rectBuffRoot/@_imgBuffIconBg2"));
    EXPECT_FALSE(On(buffed, "@_rectBuffRoot/@_imgBuffIconBg1"));
    EXPECT_TRUE(On(buffed, "@_rectBuffRoot/@_rectBuffQuality2"));
    buffed->OnBuffDetailClick();
    EXPECT_EQ(w.fake.count("buff page 2"), 1);

    auto req = std::make_shared<cfg::Hearthold::TenantRoomRequireInfo>();
    req->Type = cfg::Hearthold::FacilityCategory{};
    req->Level = 2;
    w.room->facility(cfg::Hearthold::FacilityCategory{}, 1);
    // A block that stands alone is enlarged, the facility block to 1.2 and the star block to 1.4;
    // with both shown each stays at 1. The scale given for a hidden block is not checked.
    struct Case {
        bool facility;
        int stars;
        bool facilityShown, starShown;
        float facilityScale, starScale;
    };
    for (const Case &c : {Case{true, 0, true, false, 1.2f, 1.f}, Case{false, 3, false, true, 1.f, 1.4f},
                          Case{true, 3, true, true, 1.f, 1.f}}) {
        // The requirement is changed in the tenant's table row itself, which the model reaches
        // through a const pointer. The star requirement below sits on the model instead.
        const_cast<cfg::Hearthold::Tenant *>(w.model(1).Info)->SignRequire =
            c.facility ? std::vector<std::shared_ptr<cfg::Hearthold::TenantRoomRequireInfo>>{req}
                       : std::vector<std::shared_ptr<cfg::Hearthold::TenantRoomRequireInfo>>{};
        w.model(1).SignRequire = c.stars;
        page->SetData(w.room, TenantGridPageFrom::Normal);
        auto *card = Card(page, 0);
        auto *facility = card->transform().find("@_rectConditionRoot/@_rectFacilityRequireRoot");
        auto *star = card->transform().find("@_rectConditionRoot/@_rectStarRequireRoot");
        // The message joins the case's two inputs, so a failure in the first case prints 10 and in
        // the second 03.
        EXPECT_EQ(facility->gameObject().activeSelf(), c.facilityShown) << c.facility << c.stars;
        EXPECT_EQ(star->gameObject().activeSelf(), c.starShown) << c.facility << c.stars;
        if (c.facilityShown) {
            EXPECT_FLOAT_EQ(facility->localScale().x, c.facilityScale);
        }
        if (c.starShown) {
            EXPECT_FLOAT_EQ(star->localScale().x, c.starScale);
        }
        // The list holds at most one requirement, so only the first cell can be in use and the
        // second stays hidden in all three cases.
        EXPECT_EQ(card->DevZoneOperateRoomReqCellList[0]->gameObject().activeSelf(), c.facility);
        EXPECT_FALSE(card->DevZoneOperateRoomReqCellList[1]->gameObject().activeSelf());
        EXPECT_EQ(On(card, "@_rectConditionRoot/@_rectStarRequireRoot/@_tbnStarReqireBtn/@_rectArrowRoot"), c.stars > 0);
    }
}

TEST_F(TenantPostCards, ACardsStarButtonLeavesForAnUpgradeableFacilityOnlyWhenFameIsShort) {
    w.List({1});
    // The 1001 and the 5 come back in the recorded select call at the end of the test.
    w.fake.facilities[1001] = {{5, 1, true}};
    auto *page = Open();
    auto *card = Card(page, 0);
    card->OnStarRequireBtn();
    // The first tap comes before the requirement is raised to 3, so it must not leave the page.
    EXPECT_EQ(w.fake.count("select"), 0);
    w.model(1).SignRequire = 3;
    page->SetData(w.room, TenantGridPageFrom::Normal);
    Card(page, 0)->OnStarRequireBtn();
    EXPECT_EQ(w.fake.count("select 1001 5 force UI_Dummy"), 1);
}

} // namespace
} // namespace listingtest
