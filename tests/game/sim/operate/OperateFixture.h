#pragma once
// The operate page made in code on the sim model fixture, with a recording fake of its neighbours.
#include "tests/game/sim/SimModelFixture.h"

#include "cfg/rows/Condition_DevZoneLevel.h"
#include "cfg/rows/Condition_FacilityLevel.h"
#include "cfg/rows/Condition_GlobalPlayerLevel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/OperatePageServices.h"

#include <functional>

namespace operatetest {

using namespace simtest;
using AppLogic::DevZoneOperatePage;
using AppLogic::OperatePageServices;
using AppLogic::SimObjectCell;

struct FakeServices : OperatePageServices {
    std::vector<std::string> calls;
    // The upgrade answer: fills the failed lists and says whether it passed.
    std::function<bool(SimObjectModel &, std::vector<GameCurrencyNum> &, ConditionList &, bool)> upgrade;
    std::vector<bool> isCostFlags;
    std::map<int, FacilityModel *> facilities;
    std::map<int, DevZoneModel *> zones;
    std::string running;
    bool completed = true;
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
        return upgrade ? upgrade(o, costs, conditions, isCost) : false;
    }
    void FocusCameraAtSimObject(SimObjectModel &o) override { calls.push_back("focus " + std::to_string(o.Id())); }
    void CloseDevZoneFocusPage(bool back) override { calls.push_back(std::string("close ") + (back ? "1" : "0")); }
    FacilityModel *FindFacility(int id) const override {
        auto it = facilities.find(id);
        return it == facilities.end() ? nullptr : it->second;
    }
    DevZoneModel *FindDevZone(int id) const override {
        auto it = zones.find(id);
        return it == zones.end() ? nullptr : it->second;
    }
    std::string Text(const std::string &key) const override {
        if (key == "General_Req_Facility_Level" || key == "General_Req_Building_Level") return key + "({0},{1})";
        return key;
    }
    void ShowHintToast(const std::string &text, int id) override {
        calls.push_back("toast " + text + " " + std::to_string(id));
    }
    void OpenQuickDiamondPage(std::int64_t n) override { calls.push_back("quick diamond " + std::to_string(n)); }
    void OpenQuickCashPage(std::int64_t n) override { calls.push_back("quick cash " + std::to_string(n)); }
    void PlaySound(const std::string &name) override { calls.push_back("sound " + name); }
    void FlyPlayerLevelEffect() override { calls.push_back("fly PlayerLevelPlus"); }
    void OnDevZoneLevelUpSuccess() override { calls.push_back("pigbank"); }
    bool IsGuideRunning(const std::string &g) const override { return running == g; }
    bool IsGuideCompleted(const std::string &) const override { return completed; }

    int count(const std::string &prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
    }
};

class OperatePageTest : public SimModelTest {
public:
    OperatePageTest() {
        OperatePageServices::Install(&fake);
        pageObject = engine::world().createUiObject("DevZoneOperatePage");
        pageObject->setActive(false);
        page = pageObject->addComponent<DevZoneOperatePage>();
        page->BtnUpgrade = comp<engine::Button>("页面主内容/DevZoneOperateMainType/@_rectRoomTab/MainInfoUnit/BottomUnit/"
                                                "SelectedTargetInfoUnit/BtnUpgrade");
        const std::string btn = "页面主内容/DevZoneOperateMainType/@_rectRoomTab/MainInfoUnit/BottomUnit/"
                                "SelectedTargetInfoUnit/BtnUpgrade/";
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
        for (int i = 0; i < 5; ++i) add("ElectricityUnit/Scales/Mark" + std::to_string(i));
        for (int i = 0; i < 5; ++i) {
            auto *star = add("Stars/Star" + std::to_string(i))->addComponent<AppLogic::PlayerLevelStarCell>();
            star->index = i + 1;
            page->PlayerLevelStarCellList.push_back(star);
        }
        for (int i = 0; i < 6; ++i) {
            auto *cellObject = add("Cells/Cell" + std::to_string(i));
            auto *cell = cellObject->addComponent<SimObjectCell>();
            cell->TextLevelStrReady = comp<engine::Text>("Cells/Cell" + std::to_string(i) + "/Level");
            cell->CanLevelup = add("Cells/Cell" + std::to_string(i) + "/CanLevelup");
            cell->ImgSelected = add("Cells/Cell" + std::to_string(i) + "/ImgSelected");
            page->Cells.push_back(cell);
        }
        pageObject->setActive(true);
        fake.calls.clear();
    }
    ~OperatePageTest() override {
        pageObject->setActive(false);
        OperatePageServices::Install(nullptr);
    }

    engine::GameObject *add(const std::string &path) {
        engine::GameObject *at = pageObject;
        std::size_t start = 0;
        while (true) {
            const auto slash = path.find('/', start);
            const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::Transform *found = at->transform().find(name);
            at = found ? &found->gameObject() : engine::world().createUiObject(name, &at->transform());
            if (slash == std::string::npos) return at;
            start = slash + 1;
        }
    }
    template <class C> C *comp(const std::string &path) {
        auto *g = add(path);
        C *c = g->getComponent<C>();
        return c ? c : g->addComponent<C>();
    }
    static bool shown(engine::GameObject *g) { return g && g->activeSelf(); }
    bool upgradeShown() const { return page->BtnUpgrade->gameObject().activeSelf(); }

    FakeServices fake;
    engine::GameObject *pageObject = nullptr;
    DevZoneOperatePage *page = nullptr;
    engine::GameObject *costLayer = nullptr, *buffLayer = nullptr, *freeLayer = nullptr;
    engine::Text *normalValue = nullptr, *buffValue = nullptr;
};

inline GameCurrencyNum Cash(std::int64_t n) { return GameCurrencyNum(GameCurrencyType::Cash, n); }
inline GameCurrencyNum Diamonds(std::int64_t n) { return GameCurrencyNum(GameCurrencyType::Diamond, n); }

} // namespace operatetest
