/*
 * Builds a DevZoneOperatePage from bare engine objects and surrounds it with two recording fakes,
 * so a test can drive the page and read back what it asked of its neighbours. Outgoing calls
 * become text lines in a `calls` list, while queries are answered from public fields that a test
 * sets beforehand. The fixture installs the fakes first, wires the widget tree while the page
 * object is inactive, and activates it last. Tenant models are real ones: an adapter reads
 * straight through to them, and their changes arrive over the global event bus. Teardown runs the
 * other way, page first and fakes after.
 */
#pragma once
// The operate page made in code on the sim model fixture, with a recording fake of its neighbours.
#include "tests/game/sim/SimModelFixture.h"

#include "cfg/rows/Condition_DevZoneLevel.h"
#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "cfg/rows/TenantMoodTypeData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/EventBus.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/OperatePageServices.h"
#include "game/pet/PetEvents.h"
#include "game/sim/operate/OperatePanelServices.h"
#include "game/sim/operate/SimObjectPropertyCell.h"
#include "game/tenant/TenantModel.h"
#include "game/tenant/TenantTypes.h"
#include "game/tenant/widgets/TenantBuffRoot.h"
#include "game/tenant/widgets/TenantNameQualityItem.h"
#include "game/tenant/widgets/TenantStarUnit.h"
#include "game/ui/widgets/UITab.h"

#include <functional>
#include <map>
#include <memory>

namespace operatetest {

using namespace simtest;
using AppLogic::DevZoneOperatePage;
using AppLogic::OperatePageServices;
using AppLogic::SimObjectCell;

// Stands in for the page's outward services. The pointers it hands out are borrowed from the test,
// which must keep those zones and facilities alive while the page may ask for them.
struct FakeServices : OperatePageServices {
    // Lines are kept in call order and begin with fixed words followed by the arguments, so
    // selecting facility 42 in zone 7 gives "select 7 42". Changing a wording breaks the tests
    // that match on it.
    std::vector<std::string> calls;
    // The upgrade answer: fills the failed lists and says whether it passed.
    std::function<bool(SimObjectModel &, std::vector<GameCurrencyNum> &, ConditionList &, bool)> upgrade;
    // Gets one entry per upgrade attempt, recorded before the answer is worked out. Its size is
    // therefore the number of attempts, refused ones included.
    std::vector<bool> isCostFlags;
    std::map<int, FacilityModel *> facilities;
    std::map<int, DevZoneModel *> zones;
    // Only this one name is reported as running, since the query compares the asked name with it.
    // The completed flag below ignores the name and answers alike for every guide.
    std::string running;
    bool completed = true;
    // These figures are returned whatever level is asked for, so a test that needs a different
    // value per level must change them between calls.
    long long generation = 0, consumption = 0;
    DevZoneModel *powerRoom = nullptr;
    DevZoneModel *FirstPowerRoom() const override { return powerRoom; }
    void SelectDevZone(DevZoneModel &zone, int facilityId) override {
        calls.push_back("select " + std::to_string(zone.Id()) + " " + std::to_string(facilityId));
    }
    void OnCurrencyRequirementGoTo(int type) override { calls.push_back("goto " + std::to_string(type)); }
    long long PowerGenerationByLevel(int) const override { return generation; }
    long long ElectricityConsumptionByLevel(int) const override { return consumption; }

    bool TryUpgradeSimObject(SimObjectModel &o, std::vector<GameCurrencyNum> &costs, ConditionList &conditions,
                             bool isCost) override {
        isCostFlags.push_back(isCost);
        // With no answer set, the attempt is refused and both lists stay as the caller passed
        // them, which is a refusal without reasons. An answer gets the same references, so what it
        // puts in the lists is what the page sees.
        return upgrade ? upgrade(o, costs, conditions, isCost) : false;
    }
    void FocusCameraAtSimObject(SimObjectModel &o, engine::RectTransform *) override {
        calls.push_back("focus " + std::to_string(o.Id()));
    }
    void CloseDevZoneFocusPage(bool back) override { calls.push_back(std::string("close ") + (back ? "1" : "0")); }
    FacilityModel *FindFacility(int id) const override {
        auto it = facilities.find(id);
        // An id that was not registered gives null, and the lookup adds nothing to the map. The
        // zone lookup below follows the same rule.
        return it == facilities.end() ? nullptr : it->second;
    }
    DevZoneModel *FindDevZone(int id) const override {
        auto it = zones.find(id);
        return it == zones.end() ? nullptr : it->second;
    }
    std::string Text(const std::string &key) const override {
        // Other keys come back unchanged, so tests can compare a label with its key. These two
        // also need room for arguments: "General_Req_Building_Level" becomes
        // "General_Req_Building_Level({0},{1})", which leaves two places for a formatter to fill.
        if (key == "General_Req_Facility_Level" || key == "General_Req_Building_Level") return key + "({0},{1})";
        return key;
    }
    void ShowHintToast(const std::string &text, int id) override {
        calls.push_back("toast " + text + " " + std::to_string(id));
    }
    void OpenQuickDiamondPage(std::int64_t n) override { calls.push_back("quick diamond " + std::to_string(n)); }
    void OpenQuickCashPage(std::int64_t n) override { calls.push_back("quick cash " + std::to_string(n)); }
    void PlaySound(const std::string &name) override { calls.push_back("sound " + name); }
    void OnDevZoneLevelUpSuccess() override { calls.push_back("pigbank"); }
    bool IsGuideRunning(const std::string &g) const override { return running == g; }
    bool IsGuideCompleted(const std::string &) const override { return completed; }

    int count(const std::string &prefix) const {
        // Searching backwards from position 0 can only match at the start, so this is a
        // starts-with test and not a search inside the line. With "quick cash 5", "quick diamond
        // 3" and "sound x" recorded, count("quick") is 2 and count("cash") is 0. A prefix that
        // ends inside a number also matches longer numbers: "focus 40" counts "focus 4001".
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
};

// A tenant model as the operate page reads it, the way the game answers it.
struct ModelView final : AppLogic::OperateTenantView {
    explicit ModelView(AppLogic::TenantModel &m) : t(m) {}
    // Held by reference, so the view shows the model's current state at each read and must not
    // outlive it. A reference can't be pointed elsewhere either, which is why another model under
    // the same id needs a new view.
    AppLogic::TenantModel &t;
    int Id() const override { return t.Id; }
    bool IsMaxLevel() const override { return t.IsMaxLevel(); }
    bool IsCanLevelUp() const override { return t.IsCanLevelUp(); }
    bool CheckUseCardExpCanOneLevel() const override { return t.CheckUseCardExpCanOneLevel(); }
    std::string TalentDesc() const override { return t.TalentDesc; }
    std::string IconPath() const override { return t.IconPath; }
    std::string PhotoIcon() const override { return t.PhotoIcon; }
    bool HaveBuff() const override { return t.HaveBuff(); }
    std::string BuffIconAddress() const override { return AppLogic::TenantBuffIconAddress(t); }
    int BuffQuality() const override { return AppLogic::TenantBuffQualityOf(t); }
    void UpdateTenantMoodState() override { t.UpdateTenantMoodState(); }
    std::string MoodIconPath() const override { return t.MoodIconPath(); }
    std::string GetMoodString() const override { return t.GetMoodString(); }
    cfg::Hearthold::TenantMoodType CurrentTalentMood() const override { return t.CurrentTalentMood; }
    // A model may have no mood row. The buff then reads 100 and the description below reads as an
    // empty string, so neither getter goes through a null pointer.
    int MoodIncomeBuff() const override { return t.TalentMoodTypeData ? t.TalentMoodTypeData->IncomeBuff : 100; }
    std::string MoodBuildExpDescIdt() const override {
        return t.TalentMoodTypeData ? t.TalentMoodTypeData->BuildExpDescIdt : std::string();
    }
    float GetCurrentExpPerfectValue() const override { return t.GetCurrentExpPerfectValue(); }
    std::string GetCurrentExpPerfect() const override { return t.GetCurrentExpPerfect(); }
    void SetWidgets(engine::Behaviour *name, engine::Behaviour *stars) const override {
        // The page passes plain behaviours, and the cast finds out whether each is the expected
        // widget. A null or a different type gives null and is skipped without an error, so a
        // widget that stays blank in a test may simply have the wrong type. The name widget
        // receives a pointer to the model, the star row a reference.
        if (auto *item = dynamic_cast<AppLogic::TenantNameQualityItem *>(name))
            item->SetData(&t);
        if (auto *row = dynamic_cast<AppLogic::TenantStarUnit *>(stars))
            row->SetData(t);
    }
};

// The panels' neighbours: every call is one line.
struct FakePanels : AppLogic::OperatePanelServices {
    std::vector<std::string> calls;
    // Borrowed models keyed by the id the page asks for. The key is what counts in the lookup; it
    // is not compared with the model's own Id.
    std::map<int, AppLogic::TenantModel *> tenants;
    bool expCardOpen = true, petUnlock = true;
    std::int64_t expCards = 0;
    int playerLevel = 1, upgradeActions = 0;
    AppLogic::OperatePetDisplay pet;
    // A flight lands at once unless held; held ones land through land().
    bool holdFlights = false;
    // Callbacks wait here in the order the flights were started. They are stored without a null
    // check, so an entry can be an empty function and must be tested before it is called.
    std::vector<std::function<void()>> heldFlights;

    static std::string zoneOf(DevZoneModel &z) { return std::to_string(z.Id()); }
    // The pet events as the game's services deliver them.
    std::vector<Nerith::Framework::SubscriptionToken> WatchPets(std::function<void()> onChange) override {
        auto &bus = Nerith::Framework::EventBus::Global();
        // Both events run the same callback and drop their payload, so the listener learns only
        // that something changed and has to read the pet again. Each handler holds its own copy of
        // the callback, which lets it outlive this call. The tokens go to the caller; the fake
        // keeps none.
        return {bus.Subscribe<AppLogic::PetSignEvent>([onChange](AppLogic::PetSignEvent &) { onChange(); }),
                bus.Subscribe<AppLogic::PetUnSignEvent>([onChange](AppLogic::PetUnSignEvent &) { onChange(); })};
    }
    // Views are made on first request inside a const getter, hence mutable. Each sits behind a
    // unique_ptr, so its address holds until the view for that id is replaced.
    mutable std::map<int, std::unique_ptr<ModelView>> views;
    AppLogic::OperateTenantView *GetTenantModelById(int id) const override {
        // The id is checked before views is indexed, because indexing a map creates the entry;
        // unknown ids thus leave no empty views behind.
        auto it = tenants.find(id);
        if (it == tenants.end())
            return nullptr;
        auto &view = views[id];
        // A view is rebuilt when the id now maps to another model. If tenants[7] changes from
        // model A to model B, the next request finds the view still on A and replaces it, and from
        // then on the earlier pointer for 7 is dangling. Asking again without a change returns the
        // same pointer.
        if (!view || &view->t != it->second)
            view = std::make_unique<ModelView>(*it->second);
        return view.get();
    }
    // The tenant models here are real: their events reach the page as the game forwards them.
    std::vector<Nerith::Framework::SubscriptionToken>
    WatchTenants(std::function<void(AppLogic::OperateTenantChange)> onChange) override {
        using Change = AppLogic::OperateTenantChange;
        // Four separate bus events are folded into one callback with a kind: signed, left, mood or
        // level. The event data is not passed on, so the listener can't tell from the call which
        // tenant changed. As these handlers sit on the global bus, an event published by any model
        // reaches them.
        auto &bus = Nerith::Framework::EventBus::Global();
        std::vector<Nerith::Framework::SubscriptionToken> tokens;
        tokens.push_back(
            bus.Subscribe<AppLogic::SignTenantContractEvent>([onChange](auto &) { onChange(Change::Signed); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::UnSignTenantContractEvent>([onChange](auto &) { onChange(Change::Left); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::TenantMoodChangeEvent>([onChange](auto &) { onChange(Change::Mood); }));
        tokens.push_back(
            bus.Subscribe<AppLogic::TenantLevelChangeEvent>([onChange](auto &) { onChange(Change::Level); }));
        return tokens;
    }
    bool CheckIsTenantExpCardSystemIsOpen() const override { return expCardOpen; }
    std::int64_t TenantExpCardCount() const override { return expCards; }
    int GlobalPlayerLevel() const override { return playerLevel; }
    void OpenTenantApplicationListPage(DevZoneModel &z) override { calls.push_back("open TenantApplicationListPage " + zoneOf(z)); }
    void OpenTenantUnSignPage(DevZoneModel &z) override { calls.push_back("open TenantUnSignPage " + zoneOf(z)); }
    void OpenTenantExpOperatePage(DevZoneModel &z, int tenantId) override {
        calls.push_back("open TenantExpOperatePage " + zoneOf(z) + " " + std::to_string(tenantId));
    }
    bool IsPetUnlock() const override { return petUnlock; }
    // The zone is ignored: one display record serves every room, so a test with several rooms must
    // change it between reads.
    AppLogic::OperatePetDisplay PetDisplay(const DevZoneModel &) const override { return pet; }
    void OpenPetDetailPage(DevZoneModel &z) override { calls.push_back("open PetDetailPage " + zoneOf(z)); }
    void OpenPetSelectPage(DevZoneModel &z) override { calls.push_back("open PetSelectPage " + zoneOf(z)); }
    void OpenDevZonePetSickPage(DevZoneModel &z) override { calls.push_back("open DevZonePetSickPage " + zoneOf(z)); }
    void OpenDevZoneNoPetProtestPage(DevZoneModel &z) override {
        calls.push_back("open DevZoneNoPetProtestPage " + zoneOf(z));
    }
    // The requirement panels are reduced to a line with the zone id, and the page argument is not
    // recorded. What the real panels do with their data is tested on the panels themselves.
    void RoomReqSetData(DevZoneOperatePage &, DevZoneModel &z) override { calls.push_back("RoomReq.SetData " + zoneOf(z)); }
    void ServiceReqSetData(DevZoneOperatePage &, DevZoneModel &z) override { calls.push_back("ServiceReq.SetData " + zoneOf(z)); }
    void TenantSignReqSetData(DevZoneOperatePage &, DevZoneModel &z) override {
        calls.push_back("TenantSignReq.SetData " + zoneOf(z));
    }
    void TenantSignReqPlayCellShakeAnim(DevZoneOperatePage &) override { calls.push_back("TenantSignReq.PlayCellShakeAnim"); }
    void SpecialTypeSetData(DevZoneOperatePage &) override { calls.push_back("SpecialType.SetData"); }
    void SpecialTypeRefreshSelectedUnit(DevZoneOperatePage &) override { calls.push_back("SpecialType.RefreshSelectedUnit"); }
    int FacilityUpgradeActionCount() const override { return upgradeActions; }
    void StopWeakGuide() override { calls.push_back("guide stop"); }
    void StartFacilityUpgradeWeakGuide(bool forced) override {
        // The forced variant only adds a suffix, so count("guide upgrade") takes in both "guide
        // upgrade" and "guide upgrade forced". To tell them apart, compare the whole line or count
        // the longer prefix.
        calls.push_back(std::string("guide upgrade") + (forced ? " forced" : ""));
    }
    void StartOtherCanUpgradeFacilityWeakGuide(int id, bool forced) override {
        calls.push_back("guide facility " + std::to_string(id) + (forced ? " forced" : ""));
    }
    void StartTenantSignBtnWeakGuide(bool forced) override {
        calls.push_back(std::string("guide sign") + (forced ? " forced" : ""));
    }
    void HighlightCurrentArtModel(SimObjectModel &o) override { calls.push_back("highlight " + std::to_string(o.Id())); }
    void TriggerShopPackPushTiming(int id) override { calls.push_back("push " + std::to_string(id)); }
    void FlyItem(const std::string &effect, engine::Transform *from, engine::Transform *to,
                 std::function<void()> done) override {
        // A null end of the flight is written as "TopBar", so a flight from an object named Icon
        // to null ends in "Icon TopBar". An object that really bears that name would look the same
        // in the log.
        auto name = [](engine::Transform *t) { return t ? t->gameObject().name : std::string("TopBar"); };
        calls.push_back("fly " + effect + " " + name(from) + " " + name(to));
        // The line is already recorded at this point, so whatever the callback logs comes after
        // it. Without holding, the callback runs inside this call and its effects are complete
        // when FlyItem returns; with holding, the test can look at the state while the flight is
        // still under way.
        if (holdFlights) heldFlights.push_back(std::move(done));
        else if (done) done();
    }
    int count(const std::string &prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
};

// Test base that owns both fakes and a fully wired page. Derived tests find the page active and
// the widgets they check in the public fields.
class OperatePageTest : public SimModelTest {
public:
    OperatePageTest() {
        // Both fakes go in before the page component is created, so a call made during creation or
        // activation already finds them. What is installed is the address of a member, which the
        // destructor has to take out again.
        OperatePageServices::Install(&fake);
        AppLogic::OperatePanelServices::Install(&panels);
        pageObject = engine::world().createUiObject("DevZoneOperatePage");
        // The object stays inactive until the wiring is done. Activated earlier, the page could
        // start work with widget fields that are still null.
        pageObject->setActive(false);
        page = pageObject->addComponent<DevZoneOperatePage>();
        page->BtnUpgrade = comp<engine::Button>("页面主内容/DevZoneOperateMainType/@_rectRoomTab/MainInfoUnit/BottomUnit/"
                                                "SelectedTargetInfoUnit/BtnUpgrade");
        // Same path as the button above, with a closing slash, so the layers below become children
        // of that very button object.
        const std::string btn = "页面主内容/DevZoneOperateMainType/@_rectRoomTab/MainInfoUnit/BottomUnit/"
                                "SelectedTargetInfoUnit/BtnUpgrade/";
        // The three layers and the two value texts are stored in the fixture and not in page
        // fields. Their path is what places them under the upgrade button, so a renamed segment
        // would create a separate object.
        costLayer = add(btn + "@_rectUpgradeCostLayer");
        buffLayer = add(btn + "@_rectUpgradeCostBuffLayer");
        freeLayer = add(btn + "@_rectUpgradeFreeLayer");
        normalValue = comp<engine::Text>(btn + "@_rectUpgradeCostBuffLayer/NormalValue/@_txtNormalPropertyValue");
        buffValue = comp<engine::Text>(btn + "@_rectUpgradeCostBuffLayer/BuffVale/@_txtBuffPropertyValue");
        page->Btn_Frame = add("Btn_Frame");
        page->tmpFrameValue = comp<engine::Text>("Btn_Frame/tmpFrameValue");
        page->TextSelectedTargetCostValue = comp<engine::Text>("TextSelectedTargetCostValue");
        page->TextDevZoneLevel = comp<engine::Text>("TextDevZoneLevel");
        page->TextSelectedLevel = comp<engine::Text>("TextSelectedLevel");
        page->TabRoot = add("TabRoot");
        page->textRequirement = comp<engine::Text>("Requirement/textRequirement");
        page->RequirmentArrow = add("Requirement/RequirmentArrow");
        page->BtnPowerOut = add("BtnPowerOut");
        page->rectSwitchGroup = add("rectSwitchGroup");
        page->_rectElectricityUnit = add("ElectricityUnit");
        page->_rectDevZonePropertyUnit = add("DevZonePropertyUnit");
        page->_imgPowerRedLine = add("ElectricityUnit/RedLine");
        page->_txtPowerProgress = comp<engine::Text>("ElectricityUnit/Progress");
        page->_imgElectricityMeterPointer = &add("ElectricityUnit/Pointer")->transform();
        page->_rectElectricityMeterScales = &add("ElectricityUnit/Scales")->transform();
        // Gives the scale transform five children, Mark0 to Mark4, as the marks are reached
        // through their parent and have no page field of their own.
        for (int i = 0; i < 5; ++i) add("ElectricityUnit/Scales/Mark" + std::to_string(i));
        for (int i = 0; i < 5; ++i) {
            auto *star = add("Stars/Star" + std::to_string(i))->addComponent<AppLogic::PlayerLevelStarCell>();
            // Object names count from 0 but the index counts from 1: Star0 carries index 1 and
            // Star4 carries index 5.
            star->index = i + 1;
            page->PlayerLevelStarCellList.push_back(star);
        }
        BuildPanels();
        for (int i = 0; i < 6; ++i) {
            // Each round makes one cell with its level text, level-up mark and selection frame
            // below it. The later paths start with the same "Cells/Cell" and number, so they
            // resolve to the object just made instead of a second cell.
            auto *cellObject = add("Cells/Cell" + std::to_string(i));
            auto *cell = cellObject->addComponent<SimObjectCell>();
            cell->TextLevelStrReady = comp<engine::Text>("Cells/Cell" + std::to_string(i) + "/Level");
            cell->CanLevelup = add("Cells/Cell" + std::to_string(i) + "/CanLevelup");
            cell->ImgSelected = add("Cells/Cell" + std::to_string(i) + "/ImgSelected");
            page->Cells.push_back(cell);
        }
        // Activation comes after the last field is set, BuildPanels included. New widgets belong
        // above this line.
        pageObject->setActive(true);
        // Drops what activation logged, so a test starts counting from zero here. The panels' own
        // list is left alone and may already hold lines from activation.
        fake.calls.clear();
    }
    ~OperatePageTest() override {
        // The page goes inactive while the fakes are still installed, so calls it makes on the way
        // out have a receiver. The fakes are members and are destroyed after this body, so the
        // installed pointers must be cleared here or they would dangle.
        pageObject->setActive(false);
        OperatePageServices::Install(nullptr);
        AppLogic::OperatePanelServices::Install(nullptr);
    }

    // The tabs, the tenant block, the pet slot and the property units, at their template paths.
    void BuildPanels() {
        // Both prefixes end in a slash so that child names can be appended directly. The paths
        // must keep the exact spelling of each segment, since objects are found by name.
        const std::string main = "页面主内容/DevZoneOperateMainType/";
        const std::string unit = main + "@_rectRoomTab/TenantUnit/";
        // The constructor has already made TabRoot, and add returns that same object, so the group
        // sits on the one the page refers to.
        auto *group = add("TabRoot")->addComponent<AppLogic::UITabGroup>();
        page->RoomTab = comp<AppLogic::UITab>("TabRoot/RoomTab");
        page->TenantTab = comp<AppLogic::UITab>("TabRoot/TenantTab");
        for (auto *tab : {page->RoomTab.get(), page->TenantTab.get()}) tab->group = group;
        // The flag is written directly, so nothing switches the contents to match. That is why the
        // tenant content is set inactive by hand below, which leaves the room tab on with its
        // content showing.
        page->RoomTab->_isOn = true;
        page->RoomTab->content.push_back(add(main + "@_rectRoomTab"));
        page->TenantTab->content.push_back(add(main + "TenantTab"));
        add(main + "TenantTab")->setActive(false);
        // Cuts off the closing slash. With it left in, the walk in add would go one step too far
        // and look for a child with no name.
        page->TenantUnit = add(unit.substr(0, unit.size() - 1));
        page->NoSignTenantUnit = add(unit + "NoSignTenantUnit");
        page->SignBtnRoot = add(unit + "NoSignTenantUnit/RoomPage/SignBtn");
        page->SignBtn = comp<engine::Button>(unit + "NoSignTenantUnit/RoomPage/SignBtn");
        // The result is dropped here and in similar lines below: the object has no page field and
        // only needs to exist at this path.
        add(unit + "NoSignTenantUnit/RoomPage/SignBtn/@_rectNoSignTenantUnitRedPoint");
        page->RoomGradeUnreachBtn = add(unit + "NoSignTenantUnit/RoomPage/UnSignRoot");
        comp<engine::Button>(unit + "NoSignTenantUnit/RoomPage/UnSignRoot/@_btnRoomGradeUnreachBtn");
        page->SignTenantUnit = add(unit + "SignTenantUnit");
        page->Icon = comp<engine::Image>(unit + "SignTenantUnit/Icon");
        page->Photobg = comp<engine::Image>(unit + "SignTenantUnit/Photobg");
        comp<engine::Button>(unit + "SignTenantUnit/Photobg/Mask/@_btnTenantPhoto");
        for (const char *n : {"@_rectBuffRoot", "@_rectBuffRoot/@_imgBuffIconBg1", "@_rectBuffRoot/@_imgBuffIconBg2",
                              "@_rectBuffRoot/@_imgBuffIconBg3"})
            add(unit + "SignTenantUnit/Photobg/" + n);
        comp<engine::Image>(unit + "SignTenantUnit/Photobg/@_rectBuffRoot/@_imgBuffIcon");
        // Kept with its concrete type, because ModelView::SetWidgets fills the name only if the
        // behaviour it gets casts to this class.
        nameItem = comp<AppLogic::TenantNameQualityItem>(unit + "SignTenantUnit/Name");
        nameItem->TalentName = comp<engine::Text>(unit + "SignTenantUnit/Name/TalentName");
        page->TenantNameQualityItemRef = nameItem;
        page->TenantStarUnitRef = comp<AppLogic::TenantStarUnit>(unit + "SignTenantUnit/Stars");
        page->TalentDesc = comp<engine::Text>(unit + "SignTenantUnit/TalentDesc");
        page->UnSignBtn = comp<engine::Button>(unit + "SignTenantUnit/RoomTab/UnSignBtn");
        page->NewTenant = comp<engine::Button>(unit + "SignTenantUnit/RoomTab/NewTenant");
        page->levelUpTenantExpBtn = comp<engine::Button>(unit + "SignTenantUnit/RoomTab/UnSignBtn/levelUp_btn_bg");
        add(unit + "SignTenantUnit/RoomTab/UnSignBtn/levelUp_btn_bg/@_canOneLevelUpTenant");
        add(unit + "SignTenantUnit/RoomTab/UnSignBtn/levelUp_btn_bg/@_canOneLevelUpTenantAnime");
        const std::string mood = main + "MainWindowTitle/VerticalLayout/TenantMoodLayer";
        page->TenantMoodLayer = add(mood);
        comp<engine::Button>(mood + "/AnimationLayer/Btn_Solve/@_btnMoodIcon");
        page->MoodInfoRoot = add(main + "MainWindowTitle/MoodInfoRoot");
        page->TenantMoodText = comp<engine::Text>(main + "MainWindowTitle/MoodInfoRoot/TenantMoodText");
        page->MoodIcon = comp<engine::Image>(main + "MainWindowTitle/MoodInfoRoot/MoodIcon");
        page->MoodIcon3 = comp<engine::Image>(mood + "/MoodIcon3");
        page->OldMoodIcon = comp<engine::Image>(mood + "/OldMoodIcon");
        page->UpArrow = add(mood + "/UpArrow");
        page->DownArrow = add(mood + "/DownArrow");
        page->ExpProgressRoot = add(unit + "SignTenantUnit/Exp/ExpProgressRoot");
        page->ExpProgressFill1 = comp<engine::Image>(unit + "SignTenantUnit/Exp/ExpProgressRoot/Fill1");
        page->ExpProgressFill2 = comp<engine::Image>(unit + "SignTenantUnit/Exp/ExpProgressRoot/Fill2");
        page->ExpProgressFill3 = comp<engine::Image>(unit + "SignTenantUnit/Exp/ExpProgressRoot/Fill3");
        // This fill is a sibling of ExpProgressRoot and not its child, so hiding the root leaves
        // it unaffected, unlike the three fills above.
        page->ExpProgressFillTrouble = comp<engine::Image>(unit + "SignTenantUnit/Exp/FillTrouble");
        page->ExpAddValue = comp<engine::Text>(unit + "SignTenantUnit/Exp/ExpAddValue");
        page->TextExpProgressText = comp<engine::Text>(unit + "SignTenantUnit/Exp/Text");
        page->ObjTutorialAnimCell = comp<AppLogic::SimObjectPropertyCell>(main + "TutorialAnim/Cell");
        page->ObjTutorialAnimLayer = comp<engine::CanvasGroup>(main + "TutorialAnim");
        page->ImgTutorialAfterIcon = comp<engine::Image>(main + "TutorialAnim/After");
        for (const char *n : {"@_rectHaveTenantRoot", "@_rectNotHaveTenant", "@_rectHaveTenantRoot/@_rectMoodRoot/@_rectMoodRootBg1",
                              "@_rectHaveTenantRoot/@_rectMoodRoot/@_rectMoodRootBg2",
                              "@_rectHaveTenantRoot/@_rectMoodRoot/@_rectMoodRootBg3"})
            add(main + "TenantTab/" + n);
        add("页面主内容/@_rectTenantBlackMask");
        add("页面主内容/@_rectTenantRoomReqProtestRoot");
        // The pet slot.
        page->PetLayer = add("Pet");
        page->PetUnsignedLayer = add("Pet/Unsigned");
        page->PetNormalLayer = add("Pet/Normal");
        // The sick mark lies inside the normal layer and is visible only together with it, while
        // PetTrouble further down is a separate branch that can show by itself.
        page->PetSickLayer = add("Pet/Normal/Sick");
        page->_petGreyBG = add("Pet/Normal/Grey");
        page->_petPropertyLayer = add("Pet/Normal/Property");
        page->_petIncomeBuffIcon = add("Pet/Normal/Property/Income");
        page->_petLikabilityBuffIcon = add("Pet/Normal/Property/Likability");
        page->_petBuffText = comp<engine::Text>("Pet/Normal/Property/BuffText");
        page->_petLevelText = comp<engine::Text>("Pet/Normal/Level");
        page->_petCanUpdateRedPoint = add("Pet/Normal/RedPoint");
        page->_petMainBtn = comp<engine::Button>("Pet/Unsigned/Btn");
        page->_petMainBtn2 = comp<engine::Button>("Pet/Normal/Btn");
        page->_petSickOrProtestLayer = add("PetTrouble");
        page->_petSickIcon = add("PetTrouble/Sick");
        page->_petProtestIcon = add("PetTrouble/Protest");
        page->_petSickOrProtestBtn = comp<engine::Button>("PetTrouble/Btn");
        // The star preview.
        const std::string stars = main + "MainWindowTitle/TitleUnit/@_rectStarLevel";
        comp<engine::Button>(stars + "/@_btnPlayerLevelStarPreveiw");
        // The close button and its total text hang directly under the page object, outside the
        // main content branch that holds the button for opening the preview.
        comp<engine::Button>("@_btnClosePlayerLevelStarPreveiw");
        comp<engine::Text>("@_btnClosePlayerLevelStarPreveiw/@_rectPlayerLevelStarRoot/@_txtTotalPlayerLevelText");
        page->AvoidCilckImage = add("AvoidCilckImage");
    }

    // Walks the path from the page object, reuses each segment that exists and creates the others,
    // then returns the last object. On an empty page "Pet/Normal/Sick" creates three objects;
    // "Pet/Normal/Grey" afterwards creates only Grey. Repeating a path returns the same object,
    // which lets the setup name parents and children in whatever order suits. Paths need neither a
    // leading nor a closing slash.
    engine::GameObject *add(const std::string &path) {
        engine::GameObject *at = pageObject;
        std::size_t start = 0;
        while (true) {
            const auto slash = path.find('/', start);
            // For "Pet/Normal" the first round has its slash at 3, takes "Pet" and moves start to
            // 4. The second finds no slash, takes the rest, "Normal", and returns.
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::Transform *found = at->transform().find(name);
            at = found ? &found->gameObject() : engine::world().createUiObject(name, &at->transform());
            if (slash == std::string::npos) return at;
            start = slash + 1;
        }
    }
    // Makes the object if needed and returns its component, adding one only if there is none.
    // Asking twice therefore gives the same component; a duplicate could leave page and test
    // looking at different ones.
    template <class C> C *comp(const std::string &path) {
        auto *g = add(path);
        C *c = g->getComponent<C>();
        return c ? c : g->addComponent<C>();
    }
    // Reads the object's own flag and ignores its parents, so a child of a hidden layer can still
    // count as shown. Null counts as hidden, so a check for hidden also passes on a field that was
    // never set.
    static bool shown(engine::GameObject *g) { return g && g->activeSelf(); }
    bool upgradeShown() const { return page->BtnUpgrade->gameObject().activeSelf(); }

    FakeServices fake;
    FakePanels panels;
    // Plain pointers into the engine world, which creates these objects; the fixture deletes none
    // of them.
    engine::GameObject *pageObject = nullptr;
    DevZoneOperatePage *page = nullptr;
    AppLogic::TenantNameQualityItem *nameItem = nullptr;
    engine::GameObject *costLayer = nullptr, *buffLayer = nullptr, *freeLayer = nullptr;
    engine::Text *normalValue = nullptr, *buffValue = nullptr;
};

inline GameCurrencyNum Cash(std::int64_t n) { return GameCurrencyNum(GameCurrencyType::Cash, n); }
inline GameCurrencyNum Diamonds(std::int64_t n) { return GameCurrencyNum(GameCurrencyType::Diamond, n); }

} // namespace operatetest
