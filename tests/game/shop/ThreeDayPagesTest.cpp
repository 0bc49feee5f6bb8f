// The three-day claim pages over the sample rows (novice: 20 diamonds, 1000 cash, a tenant; pet: 5 and 2 pet
// coins, a pet), built from a small hand-made template: which button shows, which row a claim takes, and the
// close after the last row.
#include "../messages/RewardFixture.h"

#include "cfg/rows/GameItemTenantExp.h"
#include "cfg/rows/ThreeDaySignInInfo.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/AccountEvents.h"
#include "game/framework/assets/GameAssetHelper.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/LiveOpsPageServices.h"
#include "game/liveops/NovicePetThreeDaySignInManager.h"
#include "game/liveops/NoviceThreeDaySignInManager.h"
#include "game/liveops/ThreeDaySignIn.h"
#include "game/liveops/ThreeDaySignInPages.h"
#include "game/ui/framework/UIPageId.h"

// The function has C linkage, so this declaration has to say so as well, or the linker would look
// for a C++ name.
extern "C" void hh_game_liveops_register();

using AppLogic::SignInRewardState;
using Nerith::Framework::RecordHelper::GameRecord;
using Nerith::LightWeightUI::UIPageId;

namespace {

// Takes the place of the app's page states and notes the id of each closed page, so a test can see
// a close without a real page stack.
struct PageNotes final : NxGame::GameApp::IPageStates {
    std::vector<int> closed;
    void OpenPage(int) override {}
    void ClosePage(int id, bool) override { closed.push_back(id); }
};

// Both packs are loaded and initialised in the constructor with their goods unlocked, so each test
// begins with an unbought pack and brings it to the stage it needs before or after building the
// page.
class ThreeDayPages : public messagetest::RewardTest {
protected:
    AppLogic::NoviceThreeDaySignInManager novice;
    AppLogic::NovicePetThreeDaySignInManager pet;
    std::vector<std::string> purchases;
    PageNotes pages;

    ThreeDayPages() {
        // The cells are copied from their template: their types must be known.
        hh_game_liveops_register();
        if (!Nerith::Framework::GameAssetHelper::IsInit())
            Nerith::Framework::GameAssetHelper::Init(); // the cells' sprites
        for (AppLogic::ThreeDaySignInManagerBase *pack : {static_cast<AppLogic::ThreeDaySignInManagerBase *>(&novice),
                                                          static_cast<AppLogic::ThreeDaySignInManagerBase *>(&pet)}) {
            // A purchase is only noted, never delivered. A test that needs a bought pack calls
            // UnlockPurchaseReward itself.
            pack->SetSources({[](int) { return true; },
                              [this](int goodsId, std::function<void()>, const std::string &showType) {
                                  purchases.push_back(std::to_string(goodsId) + " " + showType);
                                  return true;
                              },
                              [](int, bool) {}, [] { return std::int64_t{1767225600}; }});
            pack->Load(GameRecord{});
            pack->Init();
        }
        // The app keeps a plain pointer to this member. The destructor body clears it before the
        // members are destroyed, so it never outlives pages.
        NxGame::GameApp::SetPageStates(&pages);
    }
    ~ThreeDayPages() override { NxGame::GameApp::SetPageStates(nullptr); }

    static engine::GameObject *obj(const char *name, engine::GameObject *parent) {
        return engine::world().createUiObject(name, &parent->transform());
    }
    static engine::Button *button(const char *name, engine::GameObject *parent) {
        return obj(name, parent)->addComponent<engine::Button>();
    }
    static engine::Text *textOf(engine::GameObject *parent, const char *name) {
        return obj(name, parent)->addComponent<engine::Text>();
    }

    // Three day groups with an empty cell root and an inactive cell to copy, and the page's three buttons.
    template <class Page, class Group, class Cell> Page *make() {
        auto *root = engine::world().createUiObject("ThreeDayPage");
        auto *page = root->addComponent<Page>();
        // The page gets its buttons and texts by hand, as there is no prefab to supply them. All
        // of them are in place before OnCreate and SetData run at the end.
        page->_btnClose = button("Close", root);
        page->_btnPurchase = button("Purchase", root);
        page->_btnClaim = button("Claim", root);
        page->_objClaimCD = obj("ClaimCD", root);
        page->_textClaimCD = textOf(page->_objClaimCD.get(), "Text");
        page->_textPurchase = textOf(root, "Price");
        page->_textPurchaseOFF = textOf(root, "Off");
        // One group for each of the pack's three rows; a group's place in the list is the index of
        // its row.
        for (int i = 0; i < 3; ++i) {
            auto *g = obj("Group", root);
            auto *group = g->addComponent<Group>();
            group->_transCellRoot = &obj("Cells", g)->transform();
            auto *cell = obj("Cell", g);
            auto *c = cell->addComponent<Cell>();
            c->_textRewardValue = textOf(cell, "Value");
            // The cell is only a pattern to copy from. It stays inactive and outside the Cells
            // root, so it is not mistaken for a cell showing a reward.
            cell->setActive(false);
            group->_rewardCell = cell;
            group->TMP_DayTitle_UnLock = textOf(g, "Title");
            group->_objCanClaimed = obj("CanClaim", g);
            group->_objClaimedMask = obj("Claimed", g);
            // The button is a child of the can-claim object, so it disappears along with it when
            // the row cannot be claimed.
            group->_btnClaim = button("Claim", group->_objCanClaimed.get());
            // Called by hand once the group's fields are filled, since adding the component came
            // before any of them were set.
            group->awake();
            page->_noviceThreeDaySignInRewardGroupList.emplace_back(group);
        }
        // OnCreate comes before SetData, and both wait until the list holds all three groups, so
        // the page sees the full set when it first fills them.
        page->OnCreate();
        page->SetData();
        return page;
    }
    // Names the visible controls in a fixed order, each button with a trailing space. Comparing
    // the whole string also proves the others hidden: "claim " means neither purchase nor
    // countdown shows.
    static std::string buttons(const AppLogic::UI::ThreeDaySignInPageBase &page) {
        std::string out;
        if (page._btnPurchase->gameObject().activeSelf()) out += "purchase ";
        if (page._btnClaim->gameObject().activeSelf()) out += "claim ";
        if (page._objClaimCD->activeSelf()) out += "countdown";
        return out;
    }
};

} // namespace

TEST_F(ThreeDayPages, TheButtonsFollowThePackFromOfferToTheLastRowWhichClosesThePage) {
    auto *page = make<AppLogic::UI::NoviceThreeDaySignInPage, AppLogic::UI::NoviceThreeDaySignInRewardGroup,
                      AppLogic::UI::NoviceThreeDaySignInRewardCell>();
    EXPECT_EQ(buttons(*page), "purchase ");
    page->OnBtnPurchaseClick();
    EXPECT_EQ(purchases, std::vector<std::string>{"53 1"});

    novice.UnlockPurchaseReward();
    // The pack was delivered behind the page's back, so the page has to be told to redraw.
    page->Refresh();
    EXPECT_EQ(buttons(*page), "claim ");
    const auto diamonds = Held(GameCurrencyType::Diamond);
    // No Refresh follows the click: the claim itself has to redraw the page. Day 2 is not open
    // yet, so the button gives way to the countdown.
    page->OnBtnClaimClick();
    EXPECT_EQ(Held(GameCurrencyType::Diamond), diamonds + 20);
    EXPECT_EQ(buttons(*page), "countdown");
    EXPECT_FALSE(page->_textClaimCD->text.empty()) << "the time to the next UTC day";
    auto *day1 = page->_noviceThreeDaySignInRewardGroupList[0].get();
    EXPECT_TRUE(day1->_objClaimedMask->activeSelf());
    EXPECT_FALSE(day1->_objCanClaimed->activeSelf());

    // Across midnight the open page shows the next row without reopening.
    novice.ResetOnDayPass();
    Nerith::Framework::EventBus::Global().Publish(AppLogic::CrossingMidnightEvent{});
    EXPECT_EQ(buttons(*page), "claim ");
    page->OnBtnClaimClick();
    novice.ResetOnDayPass();
    page->Refresh();
    // Two rows are claimed or claimable at most so far and the third is still unclaimed, so the
    // page has to be open.
    EXPECT_TRUE(pages.closed.empty());
    page->OnBtnClaimClick();
    EXPECT_TRUE(novice.AllRewardIsClaimed());
    EXPECT_EQ(pages.closed, std::vector<int>{static_cast<int>(UIPageId::NoviceThreeDaySignInPage)})
        << "the last claim closes the page";
    // Filling the page for a finished pack brings up the countdown object but no time, as no
    // further row is coming.
    page->SetData();
    EXPECT_EQ(buttons(*page), "countdown");
    EXPECT_TRUE(page->_textClaimCD->text.empty()) << "opened again with every row claimed";
}

TEST_F(ThreeDayPages, AnyGroupsButtonClaimsTheFirstClaimableRowAndTheBackKeyStopsAtThePage) {
    auto *page = make<AppLogic::UI::NovicePetThreeDaySignInPage, AppLogic::UI::NovicePetThreeDaySignInRewardGroup,
                      AppLogic::UI::NovicePetThreeDaySignInRewardCell>();
    pet.UnlockPurchaseReward();
    // Delivery opens row 1 and each day passed opens one more, so all three rows wait. Claiming
    // row 2 then leaves a gap, with rows 1 and 3 still open.
    pet.ResetOnDayPass();
    pet.ResetOnDayPass();
    ASSERT_TRUE(pet.TryClaimReward(2));
    page->Refresh();
    // Read after row 2 was claimed, so the 5 coins found below belong to row 1 alone.
    const auto coins = Held(GameCurrencyType::NormalPetCoin);
    // The click comes from the third group although row 1 is the first still open, which tells
    // "first claimable" apart from "this group's own row".
    page->_noviceThreeDaySignInRewardGroupList[2]->OnBtnClaimClick();
    const auto &rows = pet.GetThreeDaySignInModel();
    EXPECT_EQ(rows[0]->RewardState, SignInRewardState::Claimed) << "day 3's button claims day 1";
    EXPECT_EQ(rows[2]->RewardState, SignInRewardState::UnClaimed);
    EXPECT_EQ(Held(GameCurrencyType::NormalPetCoin), coins + 5);

    // The back key closes the page through the page states and returns false.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_EQ(pages.closed, std::vector<int>{static_cast<int>(UIPageId::NovicePetThreeDaySignInPage)});
}

TEST_F(ThreeDayPages, APushedPetPageBuysWithShowTypeZeroAndAfterItsCloseWithOne) {
    auto *page = make<AppLogic::UI::NovicePetThreeDaySignInPage, AppLogic::UI::NovicePetThreeDaySignInRewardGroup,
                      AppLogic::UI::NovicePetThreeDaySignInRewardCell>();
    // False marks a page that was pushed rather than opened by a click, and the purchase passes
    // that on as show type 0.
    page->SetIsClickShow(false);
    page->OnBtnPurchaseClick();
    // The same page object is used again after its close, so the mark has to go back to its
    // default here; otherwise the second purchase would also be noted as 0.
    page->OnCloseAfter();
    page->OnBtnPurchaseClick();
    EXPECT_EQ(purchases, (std::vector<std::string>{"55 0", "55 1"}));
}

TEST_F(ThreeDayPages, CellsShowTheirRewardAndACellPastTheRewardsStaysBlank) {
    auto *page = make<AppLogic::UI::NoviceThreeDaySignInPage, AppLogic::UI::NoviceThreeDaySignInRewardGroup,
                      AppLogic::UI::NoviceThreeDaySignInRewardCell>();
    const auto &groups = page->_noviceThreeDaySignInRewardGroupList;
    // Day 1 has a single reward, so its group makes a single cell. The indexing below depends on
    // that.
    ASSERT_EQ(groups[0]->Cells().size(), 1u);
    EXPECT_EQ(groups[0]->Cells()[0]->_textRewardValue->text, "20");
    EXPECT_EQ(groups[1]->Cells()[0]->_textRewardValue->text, "1,000");
    auto *tenant = groups[2]->Cells()[0].get();
    EXPECT_EQ(tenant->ShownKind(), AppLogic::ShopItemType::GameItem);
    EXPECT_FALSE(tenant->_textRewardValue->gameObject().activeSelf()) << "the novice cell hides a tenant's amount";

    auto *spare = groups[0]->Cells()[0].get();
    // A marker text: if SetData wrote anything for index 4, past the row's single reward, the
    // marker would be gone.
    spare->_textRewardValue->text = "kept";
    spare->SetData(groups[0]->Model(), 4, {});
    EXPECT_EQ(spare->_textRewardValue->text, "kept") << "an index past the rewards writes nothing";
}

// A row paying tenant experience is claimed only while some tenant would gain it: otherwise the no-tenant hint
// shows and the row stays claimable, nothing granted.
TEST_F(ThreeDayPages, ATenantExperienceRowWaitsForATenantWhoCanGainIt) {
    // A service whose answer the test can switch. It notes the seconds it is asked about and
    // counts the hints shown.
    struct Tenants final : AppLogic::LiveOpsPageServices {
        bool someone = false;
        int hints = 0;
        std::vector<float> asked;
        bool HasTenantExpPreview(float seconds) const override {
            // The method is const by its interface but has to note the call. The cast is allowed
            // because tenants is not itself a const object.
            const_cast<Tenants *>(this)->asked.push_back(seconds);
            return someone;
        }
        void ShowNoTenantTips() override { ++hints; }
    } tenants;
    // Installed by address, and tenants is a local, so it is taken out again at the end of the
    // test.
    AppLogic::LiveOpsPageServices::Install(&tenants);
    auto *page = make<AppLogic::UI::NoviceThreeDaySignInPage, AppLogic::UI::NoviceThreeDaySignInRewardGroup,
                      AppLogic::UI::NoviceThreeDaySignInRewardCell>();
    novice.UnlockPurchaseReward();
    // A reference, so that changing Info below changes the pack's own row and the later state
    // checks read that same row.
    auto &row = *novice.GetThreeDaySignInModel()[0];
    auto exp = std::make_shared<cfg::Hearthold::GameItemTenantExp>();
    exp->RewardMinutes = 30;
    auto reward = std::make_shared<cfg::Hearthold::CommonRewardInfo>();
    reward->GameItemReward = exp;
    // A row of the test's own with the id and day of the real one, so that only the reward
    // differs. The model keeps its address, so info has to stay alive while the row is being
    // claimed.
    cfg::Hearthold::ThreeDaySignInInfo info;
    info.Id = row.Info->Id;
    info.Day = row.Info->Day;
    info.SignReward = {reward};
    row.Info = &info;
    page->Refresh();
    // The count so far is the baseline: the refused claim must leave it unchanged and the granted
    // one must add exactly one call.
    const auto granted = owners.calls.size();

    page->OnBtnClaimClick();
    EXPECT_EQ(tenants.hints, 1);
    // 30 minutes * 60 = 1800 seconds, the same figure that the grant below carries.
    EXPECT_EQ(tenants.asked, std::vector<float>{1800.0f}) << "the row's minutes in seconds";
    EXPECT_EQ(row.RewardState, SignInRewardState::UnClaimed);
    EXPECT_EQ(owners.calls.size(), granted) << "nothing granted";

    // Only the service's answer changes. The same click on the same row now grants the experience,
    // which shows that the refusal left the row as it was, and the hint is not shown again.
    tenants.someone = true;
    page->OnBtnClaimClick();
    EXPECT_EQ(row.RewardState, SignInRewardState::Claimed);
    ASSERT_EQ(owners.calls.size(), granted + 1);
    EXPECT_EQ(owners.calls.back(), "TenantExp 1800");
    EXPECT_EQ(tenants.hints, 1);
    AppLogic::LiveOpsPageServices::Install(nullptr);
}
