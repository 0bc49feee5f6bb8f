// The ad offers on the main page's edge: they slide in and out with their offer, the pet draw joins the
// column only with draws left, and the main page asks them all, then the map, when it comes back.
#include "HudFixture.h"

#include "engine/ui/Layout.h"
#include "game/hud/AdditionalFeatureButtons.h"

#include <vector>

namespace hudtest {
namespace {

using namespace AppLogic::UI;
using Offer = HudQueries::IntervalOffer;

// Answers from its fields and logs each question under a short name. The log is mutable because
// the queries are const. The two draw counts are not logged, so the pet draw leaves just its
// "pets" entry.
struct OfferFake : FakeHud {
    bool cash = false, exp = false, offline = false, pets = false;
    int left = 0, max = 5;
    mutable std::vector<std::string> asked;
    bool AdditionalFeatureIsWaitTrigger(Offer o) const override {
        asked.push_back(o == Offer::ExtraCash ? "cash" : "exp");
        return o == Offer::ExtraCash ? cash : exp;
    }
    // The comma logs the question first and then returns the field.
    bool OfflineEarningNeedShow() const override { return asked.push_back("offline"), offline; }
    bool PetIsUnlock() const override { return asked.push_back("pets"), pets; }
    int PetGachaAdLeftCount() const override { return left; }
    int PetGachaAdMaxCount() const override { return max; }
    bool IsMapEntryUnlocked() const override { return asked.push_back("map"), false; }
};

struct AdOffers : HudTest {
    OfferFake offers;
    // The base constructor has already installed its own fake; this one takes its place for the
    // queries.
    AdOffers() { HudQueries::Install(&offers); }

    // Makes an entry with a Btn child and wires it by hand. The child is both the button and the
    // part that slides, so the entry itself stays where it is.
    template <class B> B* make(const std::string& name) {
        GameObject* entry = engine::world().createUiObject(name);
        auto* b = entry->addComponent<B>();
        GameObject* btn = path(entry, "Btn");
        btn->addComponent<Image>();
        b->_btn = btn->addComponent<Button>();
        b->_moveRoot = btn->rectTransform();
        return b;
    }
    // 0 is the entry's place in the column and 300 is out of sight at the side.
    static float x(AdditionalFeatureBtnBase* b) { return b->_moveRoot->anchoredPosition.x; }
    static bool on(AdditionalFeatureBtnBase* b) { return b->_moveRoot->gameObject().activeSelf(); }
};

TEST_F(AdOffers, AnIntervalOfferSlidesInWithItsTriggerAndOutOfSightWithout) {
    auto* cash = make<AdditionalFeatureBtnInterval>("AdExtraCash");
    cash->UpdateState(); // nothing to offer: out to the side, then hidden
    h().stepFor(0.35);
    EXPECT_FLOAT_EQ(x(cash), 300);
    EXPECT_FALSE(on(cash));
    EXPECT_FALSE(cash->_btn->interactable());

    offers.cash = true;
    cash->UpdateState();
    EXPECT_TRUE(on(cash));
    EXPECT_TRUE(cash->_btn->interactable());
    // Part of the way in, so x lies strictly between 300 and 0.
    h().stepFor(0.15);
    EXPECT_GT(x(cash), 0);
    EXPECT_LT(x(cash), 300);
    cash->UpdateState(); // the same answer mid-slide restarts nothing
    // 0.15 s and 0.2 s make the 0.35 s that a whole slide fits into. Had the second update started
    // it afresh, it would have had only 0.2 s and stopped short of 0.
    h().stepFor(0.2);
    EXPECT_FLOAT_EQ(x(cash), 0);

    offers.cash = false;
    cash->UpdateState();
    // Clicks are refused at once, while the object stays active until it has slid out.
    EXPECT_FALSE(cash->_btn->interactable());
    EXPECT_TRUE(on(cash)); // still sliding away
    h().stepFor(0.35);
    EXPECT_FLOAT_EQ(x(cash), 300);
    EXPECT_FALSE(on(cash));
}

TEST_F(AdOffers, ThePetDrawJoinsTheColumnOnlyWithPetsAndDrawsLeft) {
    auto* gacha = make<AdditionalFeatureBtnPetGacha>("AdPetGacha");
    // Sits on the entry and not on the sliding child, because it is the entry that takes up room
    // in the column.
    gacha->_layoutElement = gacha->gameObject().addComponent<engine::LayoutElement>();
    gacha->_countText = comp<Text>(&gacha->gameObject(), "Btn/Count");
    struct Case {
        bool pets;
        int left;
        // Draws without pets, pets without draws, then both; only the last shows the entry.
        bool shown;
    } cases[] = {{false, 3, false}, {true, 0, false}, {true, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pets) + " " + std::to_string(c.left));
        offers.pets = c.pets;
        offers.left = c.left;
        gacha->UpdateUI();
        EXPECT_EQ(on(gacha), c.shown);
        EXPECT_EQ(gacha->_layoutElement->ignoreLayout, !c.shown);
        // The count is written for a hidden entry too: "3/5", "0/5", then "2/5", with the 5 coming
        // from the fake's max.
        EXPECT_EQ(gacha->_countText->text, std::to_string(c.left) + "/5");
    }
    // Shown just now: it moves to its place over half a second.
    h().stepFor(0.25);
    EXPECT_GT(x(gacha), 0);
    // 0.55 s in all, just past the half second of the move.
    h().stepFor(0.3);
    EXPECT_FLOAT_EQ(x(gacha), 0);
}

TEST_F(AdOffers, TheMainPageAsksTheOffersInOrderThenTheMap) {
    // main is null until the page has been opened, so this comes before its fields are filled.
    openBoth();
    main->_addtionalExtraCash = make<AdditionalFeatureBtnInterval>("AdExtraCash");
    main->_addtionalExtraExp = make<AdditionalFeatureBtnInterval>("AdExtraExp");
    // Only this one is set; the other entry asks for the cash offer without being told.
    main->_addtionalExtraExp->_offer = Offer::ExtraExp;
    main->_additionalOfflineEarning = make<AdditionalFeatureBtnOfflineEarning>("AdOffLine");
    main->_additionalPetGacha = make<AdditionalFeatureBtnPetGacha>("AdPetGacha");
    GameObject* map = engine::world().createUiObject("MapEntry");
    main->_globalMapEntry = map->addComponent<GlobalMapEntry>();
    offers.exp = offers.offline = true;
    // Drops whatever was asked while the page and the entries were being made, so the list holds
    // this one refresh.
    offers.asked.clear();
    main->RefreshAdditionalFeatureState();
    // Compares the whole list, so an offer asked twice or out of turn fails as well. The map comes
    // last.
    EXPECT_EQ(offers.asked, (std::vector<std::string>{"cash", "exp", "offline", "pets", "map"}));
    EXPECT_FALSE(main->_addtionalExtraCash->IsShown);
    EXPECT_TRUE(main->_addtionalExtraExp->IsShown);
    EXPECT_TRUE(main->_additionalOfflineEarning->IsShown);
    EXPECT_FALSE(main->_additionalPetGacha->IsShown);
}

} // namespace
} // namespace hudtest
