/*
 * Drives the operate page's tenant panel with a real tenant manager behind it and recorded calls
 * around it. The fixture makes tenant 7 and room 1001; a test signs the tenant or leaves the room
 * empty, shows the room with SetData, then changes state and refreshes, taps or publishes an
 * event. Results are read from the widgets and from two call records, fake for sounds and toasts
 * and panels for opened pages and bound lists. Signing has two sides, the zone's archive and the
 * tenant's, and both must be written before the page is shown.
 */
#include "tests/game/sim/operate/OperateFixture.h"
#include "tests/game/sim/operate/TenantBox.h"

#include "game/sim/operate/OperatePageEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/tenant/TenantTypes.h"

#include <stdexcept>

namespace operatetest {
namespace {

class OperateTenantPanel : public OperatePageTest {
public:
    OperateTenantPanel() {
        // The row and the card value go in before init(), and the model can be looked up only
        // after it, so these four steps keep their order.
        box.tenant(7);
        box.tables->TenantExpCadCashMins = 10; // 600 experience a card; the first level takes 200000
        box.init();
        panels.tenants[7] = &box.model(7);
        room = &Zone(1001, DevZoneType::SimpleRoom, {ZoneLevel({})});
        // Two level rows, the second costing 100 cash, so the room's facility has a next level.
        Facility(*room, 10011, {FacilityLevel({}), FacilityLevel({}, {Cash(100)})});
    }
    // The sim's side of the signing (the zone's archive) and the roster's (the tenant's).
    void SignAt(int level) {
        SignTenant(*room, simTenant);
        box.sign(7, level);
    }
    engine::GameObject *at(const std::string &p) { return page->FindByPath(p); }
    bool tenantTabOn() const { return page->TenantTab->isOn(); }

    TenantBox box;
    FakeTenant simTenant;
    DevZoneModel *room = nullptr;
};

TEST_F(OperateTenantPanel, BeforeTheGuideThereIsNoTabBarAndATenantTabTapOnlyClicks) {
    fake.completed = false;
    SignAt(0);
    page->SetData(*room, false);
    EXPECT_FALSE(shown(page->TabRoot.get()));
    // Drops what SetData recorded, so the comparison below covers the taps alone.
    fake.calls.clear();
    // Through the tab itself (its switch runs the page's action), the mood icon and the photo alike.
    page->TenantTab->Set(true);
    page->OnMoodIconBtn();
    // One click sound a tap and nothing else: no toast and no other recorded call.
    EXPECT_EQ(fake.calls, (std::vector<std::string>(2, "sound sfx_ui_common_click")));
    EXPECT_EQ(page->pageIndex, AppLogic::DevZoneOperateTabType::Room);
    EXPECT_FALSE(tenantTabOn());
    EXPECT_TRUE(page->RoomTab->isOn());
    EXPECT_FALSE(shown(page->TenantMoodLayer.get()));
    EXPECT_FALSE(shown(page->UpArrow.get()) || shown(page->DownArrow.get()));
    EXPECT_FALSE(page->MoodIcon->gameObject().activeSelf());

    // SetData is not called again, so the tap itself must look at the guide's state.
    fake.completed = true;
    page->OnTenantTabClick();
    EXPECT_EQ(page->pageIndex, AppLogic::DevZoneOperateTabType::Tenant);
    EXPECT_TRUE(tenantTabOn());
    // One in the whole test, so the taps before the guide did not bind the requirement lists.
    EXPECT_EQ(panels.count("RoomReq.SetData 1001"), 1);
    EXPECT_EQ(panels.count("ServiceReq.SetData 1001"), 1);
    EXPECT_TRUE(shown(at("页面主内容/@_rectTenantBlackMask")));
    EXPECT_TRUE(shown(at("页面主内容/DevZoneOperateMainType/TenantTab/@_rectHaveTenantRoot")));
    // Back on the Room tab the hints are tried again and the mask goes.
    page->OnRoomTabClick();
    EXPECT_EQ(page->pageIndex, AppLogic::DevZoneOperateTabType::Room);
    EXPECT_FALSE(shown(at("页面主内容/@_rectTenantBlackMask")));
}

TEST_F(OperateTenantPanel, ATopLevelTenantOffersANewTenantAndNoCardButton) {
    SignAt(2); // the quality has levels 0..2
    // Guards the premise: with a fourth level row in the tables, level 2 would no longer be the
    // top.
    ASSERT_TRUE(box.model(7).IsMaxLevel());
    page->SetData(*room, false);
    EXPECT_TRUE(shown(page->SignTenantUnit.get()));
    EXPECT_FALSE(shown(page->NoSignTenantUnit.get()));
    EXPECT_TRUE(page->NewTenant->gameObject().activeSelf());
    EXPECT_FALSE(page->UnSignBtn->gameObject().activeSelf());
    EXPECT_FALSE(page->levelUpTenantExpBtn->gameObject().activeSelf());
    EXPECT_EQ(page->ExpAddValue->text, "Common_Guest_Info_Max");
    EXPECT_EQ(nameItem->TalentName->text, "Tenant_7");

    page->OnNewTenantClick();
    EXPECT_EQ(panels.count("open TenantUnSignPage 1001"), 1);
}

TEST_F(OperateTenantPanel, TroublesChangeTheExperienceLineAndPetTroublesHideTheMood) {
    SignAt(0);
    page->SetData(*room, false);
    auto *rect = page->ExpAddValue->gameObject().rectTransform();
    // The mood is taken from the model, not written as a number, because the model works it out
    // itself.
    EXPECT_EQ(page->ExpAddValue->text, "Exp_Desc_" + std::to_string(static_cast<int>(box.model(7).CurrentTalentMood)));
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 146);
    EXPECT_TRUE(shown(page->TenantMoodLayer.get()));

    struct Case {
        TroubleType trouble;
        bool moodLayer;
    };
    // The power cut keeps the mood layer and the two pet troubles hide it; the remaining checks
    // are the same for the three.
    for (const Case c : {Case{TroubleType::PowerOutage, true}, Case{TroubleType::PetSick, false},
                         Case{TroubleType::NoPetProtest, false}}) {
        // Changes the room under a page already showing it; RefreshTalent alone has to pick the
        // trouble up.
        room->UpdateDevZoneTroubleType(c.trouble);
        page->RefreshTalent(false);
        // The three troubles share one text, the pet ones included, and the line widens from 146
        // to 230 for it.
        EXPECT_EQ(page->ExpAddValue->text, "Failure_Power_Text");
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, 230);
        EXPECT_FALSE(shown(page->ExpProgressRoot.get()));
        EXPECT_TRUE(page->ExpProgressFillTrouble->gameObject().activeSelf());
        EXPECT_EQ(shown(page->TenantMoodLayer.get()), c.moodLayer) << static_cast<int>(c.trouble);
    }
}

TEST_F(OperateTenantPanel, AMoodEventCrossfadesTheIconsOverOneSecond) {
    SignAt(0);
    page->SetData(*room, false);
    // At rest the old icon is fully transparent and the current one opaque.
    EXPECT_FLOAT_EQ(page->OldMoodIcon->color.a, 0);
    EXPECT_FLOAT_EQ(page->MoodIcon3->color.a, 1);
    AppLogic::TenantMoodChangeEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    // Read straight after Publish with no frame between: the handler has already run and swapped
    // the two alphas to the start of the fade.
    EXPECT_FLOAT_EQ(page->OldMoodIcon->color.a, 1);
    EXPECT_FLOAT_EQ(page->MoodIcon3->color.a, 0);
    EXPECT_TRUE(page->ObjTutorialAnimCell->UpgradeAnimRunning());
    h.stepFor(0.5);
    // Half of one second gives 0.5 on both icons; the tolerance leaves room for whole frames.
    EXPECT_NEAR(page->MoodIcon3->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(page->OldMoodIcon->color.a, 0.5f, 0.05f);
    // 0.5 and 0.6 s pass the one-second end, so the final alphas can be compared exactly.
    h.stepFor(0.6);
    EXPECT_FLOAT_EQ(page->MoodIcon3->color.a, 1);
    EXPECT_FLOAT_EQ(page->OldMoodIcon->color.a, 0);
}

TEST_F(OperateTenantPanel, TheCardBadgeTellsWhatTheHeldCardsReach) {
    SignAt(0);
    // Path of the plain badge; the animated one sits beside it under the same name with "Anime"
    // added.
    const std::string badge =
        "页面主内容/DevZoneOperateMainType/@_rectRoomTab/TenantUnit/SignTenantUnit/RoomTab/UnSignBtn/levelUp_btn_bg/"
        "@_canOneLevelUpTenant";
    struct Case {
        const char *name;
        bool open;
        std::int64_t cards;
        // Whether the card button is active, and whether the plain badge on it is shown.
        bool button, plain;
    };
    // Three cards are 1800 experience against the 200000 needed, so they earn the plain badge
    // only. A closed system hides the button even with cards held.
    const Case cases[] = {{"no cards", true, 0, true, false},
                          {"some cards", true, 3, true, true},
                          {"system closed", false, 3, false, false}};
    for (const auto &c : cases) {
        panels.expCardOpen = c.open;
        panels.expCards = c.cards;
        page->SetData(*room, false);
        EXPECT_EQ(page->levelUpTenantExpBtn->gameObject().activeSelf(), c.button) << c.name;
        EXPECT_EQ(shown(at(badge)), c.plain) << c.name;
        EXPECT_FALSE(shown(at(badge + "Anime"))) << c.name;
    }
    // Cards enough for a level: only the animated badge.
    box.account.wallet[GameCurrencyType::TenantExpCard] = 1000;
    panels.expCards = 1000;
    panels.expCardOpen = true;
    // Diagnostic output only; no check reads it.
    std::cerr << "per card " << box.model(7).GetCurrentExpAddValue(60) << " mood " << (int)box.model(7).CurrentTalentMood << " lvl " << box.model(7).CurrentLevel() << "\n";
    ASSERT_TRUE(box.model(7).CheckUseCardExpCanOneLevel());
    // Refreshes the button alone, without a new SetData, and the two badges must swap.
    page->RefreshUpTenantExpBtn();
    EXPECT_TRUE(shown(at(badge + "Anime")));
    EXPECT_FALSE(shown(at(badge)));
}

TEST_F(OperateTenantPanel, AnExperienceCardTapWhileALevelWaitsGivesOneToastIdTwice) {
    SignAt(0);
    page->SetData(*room, false);
    // Exactly the 200000 the first level takes, written into the archive without a refresh, so the
    // tap has to look at the model's present state.
    box.model(7).Archive()->Exp = 200'000;
    ASSERT_TRUE(box.model(7).IsCanLevelUp());
    page->OnLevelUpTenantExpBtnClick();
    page->OnLevelUpTenantExpBtnClick();
    ASSERT_EQ(fake.count("toast Exp_Card_Tips_Collect_Heart"), 2);
    // Both toasts carry one id of their key, so the message service drops the second.
    EXPECT_EQ(fake.calls[fake.calls.size() - 1], fake.calls[fake.calls.size() - 2]);
    // The id must be something other than 0; equal lines alone would also pass if both toasts went
    // out with id 0.
    EXPECT_NE(fake.calls.back(), "toast Exp_Card_Tips_Collect_Heart 0");
    EXPECT_EQ(panels.count("open TenantExpOperatePage"), 0);
    // With the experience gone no level waits, and the same tap opens the card page with the zone
    // and tenant ids.
    box.model(7).Archive()->Exp = 0;
    page->OnLevelUpTenantExpBtnClick();
    EXPECT_EQ(panels.count("open TenantExpOperatePage 1001 7"), 1);
}

TEST_F(OperateTenantPanel, AnEmptyRoomOffersTheSignButtonWithItsRequirementsAndProtestBanner) {
    // SignAt is left out, so the room has no tenant on either side.
    page->SetData(*room, false);
    EXPECT_TRUE(shown(page->NoSignTenantUnit.get()));
    EXPECT_FALSE(shown(page->SignTenantUnit.get()));
    EXPECT_TRUE(shown(page->SignBtnRoot.get()));
    EXPECT_FALSE(shown(page->RoomGradeUnreachBtn.get()));
    EXPECT_EQ(page->TenantMoodText->text, "Common_Guest_Info_Tips");
    EXPECT_FALSE(shown(page->MoodInfoRoot.get()));
    // At least one: how often a refresh binds the list is left open, only that it reaches this
    // room.
    EXPECT_GE(panels.count("TenantSignReq.SetData 1001"), 1);
    const std::string red =
        "页面主内容/DevZoneOperateMainType/@_rectRoomTab/TenantUnit/NoSignTenantUnit/RoomPage/SignBtn/"
        "@_rectNoSignTenantUnitRedPoint";
    EXPECT_FALSE(shown(at(red)));
    // Fame goes from nothing to 1, and the refresh must turn that into the red point on the sign
    // button.
    room->TotalFameValueIntegerPart = 1;
    page->RefreshRoomGradeUnreachPanel();
    EXPECT_TRUE(shown(at(red)));

    // Fires the button's own click event, so the page's wiring is covered along with the handler.
    page->SignBtn->onClick.invoke();
    EXPECT_EQ(panels.count("open TenantApplicationListPage 1001"), 1);
    // Called directly, as its button was hidden above; the tap shakes the requirement cells and
    // gives a toast.
    page->OnRoomGradeUnreachBtn();
    EXPECT_EQ(panels.count("TenantSignReq.PlayCellShakeAnim"), 1);
    EXPECT_EQ(fake.count("toast Tips_Buy_Furniture 2134123"), 1);

    EXPECT_FALSE(shown(at("页面主内容/@_rectTenantRoomReqProtestRoot")));
    // The trouble is set before the event is published. The event goes out with no field filled,
    // so the banner depends on the room's own state.
    room->UpdateDevZoneTroubleType(TroubleType::TenantReqProtest);
    AppLogic::RoomReqProtestEvent protest;
    Nerith::Framework::EventBus::Global().Publish(protest);
    EXPECT_TRUE(shown(at("页面主内容/@_rectTenantRoomReqProtestRoot")));
}

TEST_F(OperateTenantPanel, ASignedIdNamingNoTenantIsLoggedAndTheBlockKept) {
    SignAt(0);
    page->SetData(*room, false);
    // A marker text: if it survives the refresh, the block was not rewritten.
    page->TalentDesc->setText("kept");
    // The zone still names tenant 7, but the page's lookup now finds nobody under that id.
    panels.tenants.clear();
    page->RefreshTalent(false);
    EXPECT_TRUE(h.log().contains("未能找到 SignTalentId 7 对应的 TenantModel"));
    EXPECT_EQ(page->TalentDesc->text, "kept");
    EXPECT_TRUE(shown(page->SignTenantUnit.get()));
}

TEST_F(OperateTenantPanel, TheTutorialMoodAnimationRunsFourAndAQuarterSeconds) {
    // The animation plays on an empty room; no tenant is signed here.
    page->SetData(*room, false);
    page->TutorialMoodAnim();
    EXPECT_TRUE(page->ObjTutorialAnimLayer->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(page->ImgTutorialAfterIcon->color.a, 0);
    // At 3.25 s the new icon has fully appeared while the layer is still opaque.
    h.stepFor(3.25);
    EXPECT_NEAR(page->ImgTutorialAfterIcon->color.a, 1, 0.02f);
    EXPECT_NEAR(page->ObjTutorialAnimLayer->alpha, 1, 0.05f);
    // 3.25 and 1.1 s make 4.35, just past the 4.25 s end, where the layer switches itself off.
    h.stepFor(1.1);
    EXPECT_FALSE(page->ObjTutorialAnimLayer->gameObject().activeSelf());
}

} // namespace
} // namespace operatetest

namespace operatetest {
namespace {

TEST_F(OperateTenantPanel, AMoodThatChangesDuringARefreshCrossfades) {
    SignAt(0);
    page->SetData(*room, false);
    const auto mood = box.model(7).CurrentTalentMood;
    // Outside the guide every mood reads as anxious: the next refresh changes it and publishes the event.
    box.services.guideCompleted = false;
    box.services.guideRunning = false;
    // The test publishes nothing itself: the event comes from inside this refresh, and the icons
    // must be at the start of the fade when it returns.
    page->RefreshTalent(false);
    // Without a real change of mood the alphas below would prove nothing.
    ASSERT_NE(box.model(7).CurrentTalentMood, mood);
    EXPECT_FLOAT_EQ(page->OldMoodIcon->color.a, 1);
    EXPECT_FLOAT_EQ(page->MoodIcon3->color.a, 0);
}

} // namespace
} // namespace operatetest
