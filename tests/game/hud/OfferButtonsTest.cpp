// The ad offers on the main page's edge: they slide in and out with their offer, the pet draw joins the
// column only with draws left, and the main page asks them all, then the map, when it comes back.
#include "HudFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/AdditionalFeatureButtons.h"
#include "game/pet/PetEvents.h"
#include "game/sim/build/BuildPageEvents.h"
#include "game/ui/framework/UIManager.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

namespace hudtest {
namespace {

using namespace AppLogic::UI;
using AppLogic::GameAdditionalFeatureId;
using AppLogic::GameAdditionalFeatureState;

// An offer whose state the test sets.
struct FakeOffer final : AppLogic::GameAdditionalFeatureControllerBase {
    using GameAdditionalFeatureControllerBase::GameAdditionalFeatureControllerBase;
    // Stays true even while CurrentState is Locked, so the state is the only thing that differs
    // between cases.
    bool IsFeatureUnlock() const override { return true; }
    // Hands out the plain field. Setting it announces nothing, so a test publishes the matching
    // event or calls UpdateState afterwards.
    GameAdditionalFeatureState GetCurrentState() const override { return CurrentState; }
    bool TriggerFeature() override { return false; }
    void PostponeFeature() override {}
};

// Three answers also write their name to asked: the comma operator pushes the name first and then
// yields the flag. The list thus holds the order of the questions, and it is mutable because the
// queries are const.
struct OfferFake : FakeHud {
    bool offline = false, pets = false;
    int left = 0, max = 5;
    mutable std::vector<std::string> asked;
    bool OfflineEarningNeedShow() const override { return asked.push_back("offline"), offline; }
    bool PetIsUnlock() const override { return asked.push_back("pets"), pets; }
    int PetGachaAdLeftCount() const override { return left; }
    int PetGachaAdMaxCount() const override { return max; }
    bool IsMapEntryUnlocked() const override { return asked.push_back("map"), false; }
    // Kept apart from offline, so that a test can give the level's answer and the global one
    // opposite values.
    bool levelOffline = false, luckUnlocked = false;
    int luckLeft = 0;
    int opened = 0;
    bool OfflineEarningLevelTimeReached() const override { return levelOffline; }
    void TryOpenOfflineEarningsPage() override { ++opened; }
    bool LuckDropAdIsUnlock() const override { return luckUnlocked; }
    int LuckDropAdLeftCount() const override { return luckLeft; }
    int LuckDropAdMaxCount() const override { return 3; }
};

// Both timed offers start Locked, so a slot stays out at the side until a test changes its state.
struct OfferButtons : HudTest {
    OfferFake offers;
    FakeOffer cashOffer{GameAdditionalFeatureId::ExtraCash}, expOffer{GameAdditionalFeatureId::ExtraExp};
    OfferButtons() {
        HudQueries::Install(&offers);
        cashOffer.CurrentState = expOffer.CurrentState = GameAdditionalFeatureState::Locked;
    }

    // The component is added to an object that is already active, so _btn and _moveRoot are set
    // only after it has been enabled. The tests that use this ask for the refresh themselves; side
    // and slot are for buttons whose enabling matters.
    template <class B> B* make(const std::string& name) {
        GameObject* entry = engine::world().createUiObject(name);
        auto* b = entry->addComponent<B>();
        GameObject* btn = path(entry, "Btn");
        btn->addComponent<Image>();
        b->_btn = btn->addComponent<Button>();
        b->_moveRoot = btn->rectTransform();
        return b;
    }
    // A timed offer's slot as the main page's template makes it: label, layout entry, sliding button.
    AdditionalFeatureBtnInterval* slot(const std::string& name, FakeOffer& offer) {
        GameObject* entry = engine::world().createUiObject(name);
        entry->setActive(false); // set up before it is enabled, as a template's fields are
        entry->addComponent<engine::LayoutElement>();
        GameObject* btn = path(entry, "Btn");
        btn->addComponent<Image>();
        auto* b = entry->addComponent<AdditionalFeatureBtnInterval>();
        // Taken from the offer itself, so the slot's id and its controller name the same feature.
        b->featureId = offer.FeatureId;
        b->btn = btn->addComponent<Button>();
        b->AnimRoot = btn->rectTransform();
        b->tmpInfo = comp<Text>(btn, "Label");
        b->GameAdditionalFeatureController = &offer;
        entry->setActive(true);
        return b;
    }
    // The position runs from 0, in place, to 300, out at the side. These helpers are overloaded
    // because the timed slot calls its sliding part AnimRoot and the others call it _moveRoot.
    // Only that part is switched off, so a hidden button's entry still hears events.
    static float x(AdditionalFeatureBtnBase* b) { return b->_moveRoot->anchoredPosition.x; }
    static bool on(AdditionalFeatureBtnBase* b) { return b->_moveRoot->gameObject().activeSelf(); }
    static float x(AdditionalFeatureBtnInterval* b) { return b->AnimRoot->anchoredPosition.x; }
    static bool on(AdditionalFeatureBtnInterval* b) { return b->AnimRoot->gameObject().activeSelf(); }
    // ignoreLayout takes the entry out of the column's layout without disabling it, so the others
    // can close the gap.
    static bool inColumn(AdditionalFeatureBtnInterval* b) {
        return !b->gameObject().getComponent<engine::LayoutElement>()->ignoreLayout;
    }
};

// Takes one slot through a full cycle. Coming in, it is visible, in the column and clickable
// before the slide begins; going out, it loses the click first and its place last.
TEST_F(OfferButtons, ATimedOfferSlidesInWhileItWaitsAndLeavesTheColumnOnceOut) {
    auto* cash = slot("AdExtraCash", cashOffer);
    auto* exp = slot("AdExtraExp", expOffer);
    h().step(1); // both start: locked offers go out to the side, then hide and leave the column
    h().stepFor(0.35);
    for (auto* b : {cash, exp}) {
        EXPECT_FLOAT_EQ(x(b), 300);
        EXPECT_FALSE(on(b));
        EXPECT_FALSE(inColumn(b));
        EXPECT_FALSE(b->btn->interactable());
    }

    // A ready event of extra experience moves only its slot.
    expOffer.CurrentState = GameAdditionalFeatureState::WaitingTrigger;
    AppLogic::GameAdditionalFeatureReadyEvent ready;
    ready.FeatureId = GameAdditionalFeatureId::ExtraExp;
    Nerith::Framework::EventBus::Global().Publish(ready);
    EXPECT_TRUE(on(exp));
    EXPECT_TRUE(inColumn(exp));
    EXPECT_TRUE(exp->btn->interactable());
    EXPECT_EQ(exp->tmpInfo->text, "<Ad_ExtraExp_Entry>");
    EXPECT_FALSE(on(cash));
    // Half of the 0.3 s slide, so the position must lie strictly between 300 and 0.
    h().stepFor(0.15);
    EXPECT_GT(x(exp), 0);
    EXPECT_LT(x(exp), 300);
    exp->UpdateState(); // the same answer mid-slide restarts nothing
    // 0.15 s and 0.2 s make 0.35 s, just past the slide's end. Had the call above restarted it,
    // only 0.2 s would have counted and the slot would not be in place yet.
    h().stepFor(0.2);
    EXPECT_FLOAT_EQ(x(exp), 0);

    // Taken: out over 0.3 s, and out of the column only once the slide is over.
    expOffer.CurrentState = GameAdditionalFeatureState::CoolingDown;
    AppLogic::GameAdditionalFeatureCoolDownEvent cooling;
    cooling.FeatureId = GameAdditionalFeatureId::ExtraExp;
    Nerith::Framework::EventBus::Global().Publish(cooling);
    // The click goes before the slide starts, so the offer cannot be taken again on its way out.
    EXPECT_FALSE(exp->btn->interactable());
    EXPECT_TRUE(on(exp));
    EXPECT_TRUE(inColumn(exp));
    h().stepFor(0.35);
    EXPECT_FLOAT_EQ(x(exp), 300);
    EXPECT_FALSE(on(exp));
    EXPECT_FALSE(inColumn(exp));

    // Disabled it misses events; the main page's next refresh brings it up to date.
    cash->gameObject().setActive(false);
    cashOffer.CurrentState = GameAdditionalFeatureState::WaitingTrigger;
    AppLogic::GameAdditionalFeatureReadyEvent cashReady;
    Nerith::Framework::EventBus::Global().Publish(cashReady);
    cash->gameObject().setActive(true);
    // Enabling the slot again does not ask the offer, although it is now waiting; that takes the
    // UpdateState call below.
    EXPECT_FALSE(cash->IsShown);
    cash->UpdateState();
    EXPECT_TRUE(cash->IsShown);
    EXPECT_EQ(cash->tmpInfo->text, "<Ad_ExtraCash_Entry>");
}

TEST_F(OfferButtons, TheExtraCashLabelIsRewrittenEveryFiveRealSeconds) {
    auto* cash = slot("AdExtraCash", cashOffer);
    auto* exp = slot("AdExtraExp", expOffer);
    h().step(1);
    // Emptied by hand so that a rewrite can be seen. Both offers are Locked, so the labels are
    // those of slots that are out.
    cash->tmpInfo->text = exp->tmpInfo->text = "";
    h().stepFor(4.9);
    EXPECT_EQ(cash->tmpInfo->text, "");
    // 4.9 s and 0.2 s make 5.1 s, which crosses the five-second mark once.
    h().stepFor(0.2);
    EXPECT_EQ(cash->tmpInfo->text, "<Ad_ExtraCash_Entry>");
    EXPECT_EQ(exp->tmpInfo->text, "") << "only the extra-cash slot refreshes by itself";
}

TEST_F(OfferButtons, ASlotOfAnotherOfferIsAnAuthoringFault) {
    AppLogic::GameAdditionalFeatureControllerBase* none = nullptr;
    // Built as a valid extra-cash slot and changed afterwards, so the exceptions come from the two
    // calls below and not from setting it up.
    auto* b = slot("AdShop", cashOffer);
    b->GameAdditionalFeatureController = none;
    b->featureId = GameAdditionalFeatureId::ShopDiamond;
    EXPECT_THROW(b->OnClick(), std::logic_error);
    EXPECT_THROW(b->SetData(), std::logic_error);
}

// Both conditions are needed: 3 draws with locked pets stay out, and so do unlocked pets with 0
// draws.
TEST_F(OfferButtons, ThePetDrawJoinsTheColumnOnlyWithPetsAndDrawsLeft) {
    auto* gacha = make<AdditionalFeatureBtnPetGacha>("AdPetGacha");
    // The layout element and the label are made after the button's component, so both references
    // are set by hand.
    gacha->_layoutElement = gacha->gameObject().addComponent<engine::LayoutElement>();
    gacha->_adGachaTimesText = comp<Text>(&gacha->gameObject(), "Btn/Count");
    struct Case {
        bool pets;
        int left;
        bool shown;
    } cases[] = {{false, 3, false}, {true, 0, false}, {true, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pets) + " " + std::to_string(c.left));
        offers.pets = c.pets;
        offers.left = c.left;
        gacha->UpdateUI();
        // Read before a step is run: this button changes its place in the column at the start of
        // the slide, while a timed slot leaves only at the end.
        EXPECT_EQ(gacha->_layoutElement->ignoreLayout, !c.shown) << "the column makes room at once";
        h().stepFor(0.55);
        EXPECT_EQ(on(gacha), c.shown);
        // The count is written even when the button is out, so the cases give 3/5, 0/5 and 2/5.
        EXPECT_EQ(gacha->_adGachaTimesText->text, std::to_string(c.left) + "/5");
    }
    // Both ways it slides over half a second of real time, also while the game is paused.
    engine::time().timeScale = 0;
    offers.left = 0;
    gacha->UpdateUI();
    // Half way through the half second. With the time scale at 0, a slide on game time would still
    // stand at 0.
    h().stepFor(0.25);
    EXPECT_GT(x(gacha), 0);
    EXPECT_LT(x(gacha), 300);
    h().stepFor(0.3);
    EXPECT_FALSE(on(gacha));
    offers.left = 1;
    gacha->UpdateUI();
    // Coming in starts from 300, so after 0.25 s the button is still on its way, and 0.3 s more
    // bring it to 0.
    h().stepFor(0.25);
    EXPECT_GT(x(gacha), 0);
    h().stepFor(0.3);
    EXPECT_FLOAT_EQ(x(gacha), 0);
    // The time scale is shared by the whole engine, so it is put back for whatever runs next.
    engine::time().timeScale = 1;
}

// The side column's offline, pet-draw and luck-drop buttons, set up before they are enabled as a template is.
struct SideButtons : OfferButtons {
    // Works like make, but the entry is off until the end, so its first enable already finds the
    // button, the sliding part and, where there is one, the count label.
    template <class B> B* side(const std::string& name) {
        GameObject* entry = engine::world().createUiObject(name);
        entry->setActive(false);
        // Added before the button's component, which has to find it by itself: nothing here sets
        // _layoutElement, yet the tests read it.
        entry->addComponent<engine::LayoutElement>();
        GameObject* btn = path(entry, "Btn");
        btn->addComponent<Image>();
        auto* b = entry->addComponent<B>();
        b->_btn = btn->addComponent<Button>();
        b->_moveRoot = btn->rectTransform();
        // The offline button gets no count label. With if constexpr the assignment is dropped for
        // that type, so it need not even have such a field.
        if constexpr (!std::is_same_v<B, AdditionalFeatureBtnOfflineEarning>)
            b->_adGachaTimesText = comp<Text>(btn, "Count");
        entry->setActive(true);
        return b;
    }
};

TEST_F(SideButtons, LockedPetsKeepTheDrawButtonOutWithItsStoredCount) {
    offers.pets = false;
    offers.left = 2;
    auto* gacha = side<AdditionalFeatureBtnPetGacha>("AdPetGacha");
    EXPECT_FALSE(gacha->IsShown);
    // No step has run since the entry was enabled, so the button was put at the side directly and
    // did not slide there.
    EXPECT_FLOAT_EQ(x(gacha), 300);
    EXPECT_EQ(gacha->_adGachaTimesText->text, "2/5");
    offers.pets = true;
    // The draws stay at 2, so the unlock alone brings the button in.
    Nerith::Framework::EventBus::Global().Publish(AppLogic::PetSystemUnlockEvent{});
    EXPECT_TRUE(gacha->IsShown) << "the unlock is followed";
}

TEST_F(SideButtons, TheOfflineButtonStartsFromTheLevelsTimeThenFollowsTheGlobalOne) {
    // The two sources give opposite answers, so IsShown tells which was asked: the level's at the
    // start, the global one after the first page event.
    offers.levelOffline = true;
    offers.offline = false;
    auto* offline = side<AdditionalFeatureBtnOfflineEarning>("AdOffLine");
    h().step(1);
    EXPECT_TRUE(offline->IsShown) << "the level's own offline time decides the first look";
    EXPECT_FLOAT_EQ(x(offline), 0);
    Nerith::Framework::EventBus::Global().Publish(AppLogic::OfflineEarningsPageOperation{});
    h().stepFor(0.35);
    EXPECT_FALSE(on(offline));
    EXPECT_TRUE(offline->_layoutElement->ignoreLayout) << "out of the column once the slide is over";
    // Enabled again, it still hears the page's use.
    offline->gameObject().setActive(false);
    offline->gameObject().setActive(true);
    offers.offline = true;
    Nerith::Framework::EventBus::Global().Publish(AppLogic::OfflineEarningsPageOperation{});
    EXPECT_TRUE(offline->IsShown);
    offline->_btn->onClick.invoke();
    // One opening after two enables, so the click listener was not added twice.
    EXPECT_EQ(offers.opened, 1);
}

TEST_F(SideButtons, AnyPageClosingRefreshesTheLuckDropButton) {
    auto* drop = side<AdditionalFeatureBtnLuckDrop>("LuckDropEntry");
    EXPECT_FALSE(drop->IsShown);
    EXPECT_EQ(drop->_adGachaTimesText->text, "0/3");
    // Ends the test if the button found no layout element, since the next line reads through it.
    ASSERT_TRUE(drop->_layoutElement);
    EXPECT_TRUE(drop->_layoutElement->ignoreLayout) << "out of the column, which would pin it back in place";
    EXPECT_FLOAT_EQ(x(drop), 300);
    offers.luckUnlocked = true;
    offers.luckLeft = 3;
    // No field of the event is filled in, so the button cannot be waiting for one particular page.
    Nerith::Framework::EventBus::Global().Publish(Nerith::LightWeightUI::PageCloseEvent{});
    EXPECT_TRUE(drop->IsShown);
    EXPECT_FALSE(drop->_layoutElement->ignoreLayout);
    EXPECT_EQ(drop->_adGachaTimesText->text, "3/3");
}

TEST_F(OfferButtons, TheMainPageAsksTheOffersInOrderThenTheMap) {
    openBoth();
    main->_addtionalExtraCash = slot("AdExtraCash", cashOffer);
    main->_addtionalExtraExp = slot("AdExtraExp", expOffer);
    main->_additionalOfflineEarning = make<AdditionalFeatureBtnOfflineEarning>("AdOffLine");
    main->_additionalPetGacha = make<AdditionalFeatureBtnPetGacha>("AdPetGacha");
    GameObject* map = engine::world().createUiObject("MapEntry");
    main->_globalMapEntry = map->addComponent<GlobalMapEntry>();
    // Gives the offers different answers: cash stays locked, experience waits, offline earnings
    // show and pets are locked. The four checks at the end expect false, true, true, false.
    expOffer.CurrentState = GameAdditionalFeatureState::WaitingTrigger;
    offers.offline = true;
    // Opening the page and making the buttons may ask questions too, so the list is emptied right
    // before the call being tested.
    offers.asked.clear();
    main->RefreshAdditionalFeatureState();
    // The timed slots ask their own controllers and not HudQueries, so they leave no name in this
    // list. It proves the order of the other three.
    EXPECT_EQ(offers.asked, (std::vector<std::string>{"offline", "pets", "map"}));
    EXPECT_FALSE(main->_addtionalExtraCash->IsShown);
    EXPECT_TRUE(main->_addtionalExtraExp->IsShown);
    EXPECT_TRUE(main->_additionalOfflineEarning->IsShown);
    EXPECT_FALSE(main->_additionalPetGacha->IsShown);
}

} // namespace
} // namespace hudtest
