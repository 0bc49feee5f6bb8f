/*
 * Turns taps on a room's scene marks into page openings, repairs or contract collection, and keeps
 * two canvas widgets in step with the zone model. Each mark gets its model through RefDevZone,
 * tests the zone's state again at that moment, and reaches pages, sounds and toasts through the
 * shared neighbours object. The garbage bar and the contract counter work by frame instead: update
 * opens their widget through the UI manager when first needed, then writes the current values into
 * it. Those widgets are not children of the marks, so onDestroy has to close them.
 */
#include "game/sim/SimZoneMarkers.h"

#include "cfg/rows/DevZoneInfo.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/data/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIManager.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimModelNeighbours.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimSceneComponents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace AppLogic {

namespace {
// Not owned: whoever installs the object keeps it alive until it is replaced or cleared with null.
ZoneMarkerNeighbours *g_neighbours = nullptr;

// The enum value is itself the page id, so PetSick goes out as 135.
void openPage(ZoneMarkerPage page, DevZoneModel &zone) {
    zoneMarkerNeighbours().OpenZonePage(static_cast<int>(page), zone);
}

// A signed tenant still valid, with its view in the zone.
SimTenantView *signedTenant(DevZoneModel &zone) {
    // The signing check and the view are separate, so the result can still be null after a passed
    // check; callers test the pointer.
    if (!zone.CheckSignTenantIsValid())
        return nullptr;
    return zone.TenantModel;
}
} // namespace

ZoneMarkerNeighbours &zoneMarkerNeighbours() {
    // Stands in while nothing is installed: the base class's empty methods make calls harmless, so
    // callers need no null test.
    static ZoneMarkerNeighbours none;
    return g_neighbours ? *g_neighbours : none;
}

void InstallZoneMarkerNeighbours(ZoneMarkerNeighbours *neighbours) { g_neighbours = neighbours; }

// Null until a parent DevZone has its model, so every caller tests the result. Both lookups are
// tried again on each call until they succeed; after that the cached pointer is returned without
// asking the zone again. The qualified AppLogic::DevZone is needed because the member DevZone
// hides the type's name here.
DevZoneModel *ZoneMarkerBase::RefDevZone() {
    if (!DevZone.get())
        DevZone = engine::Ref<AppLogic::DevZone>(gameObject().getComponentInParent<AppLogic::DevZone>());
    if (!_refdevZone)
        if (auto *zone = DevZone.get())
            _refdevZone = zone->RefModel;
    return _refdevZone;
}

void ZoneTapMarker::onSelected(engine::Finger &finger) {
    engine::SelectableObject::onSelected(finger);
    OnTap();
}

void DevZoneNoPetProtest::OnBtn() {
    auto *zone = RefDevZone();
    // The state is read again on the tap, since the mark may still be on screen after the matter
    // is settled. The click sound comes after this test, so a tap that opens nothing stays silent.
    if (!zone || zone->HasPet() || !zone->IsInNoPetProtest())
        return;
    zoneMarkerNeighbours().PlayClickSound();
    openPage(ZoneMarkerPage::NoPetProtest, *zone);
}

void DevZonePetSick::OnBtn() {
    auto *zone = RefDevZone();
    if (!zone || !zone->HasPet() || !zone->IsInPetSick())
        return;
    zoneMarkerNeighbours().PlayClickSound();
    openPage(ZoneMarkerPage::PetSick, *zone);
}

void DevZoneRoomReqMoodProtest::OnBtn() {
    auto *zone = RefDevZone();
    if (!zone || !zone->IsInRoomReqProtestTrouble())
        return;
    zoneMarkerNeighbours().PlayClickSound();
    openPage(ZoneMarkerPage::RoomReqMoodProtest, *zone);
}

// The level-up page plays its own sound: no click here.
void DevZoneTenantCanUpgradeMarker::OnBtnLevelUp() {
    auto *zone = RefDevZone();
    auto *tenant = zone ? signedTenant(*zone) : nullptr;
    // Covers a missing zone, an invalid signing and a missing view at once, as all three leave
    // tenant null.
    if (!tenant || !tenant->IsCanLevelUp())
        return;
    openPage(ZoneMarkerPage::TenantLevelUp, *zone);
}

void DevZoneTenantHaveNewStory::OnStoryClick() {
    // Played before any test, so the tap is heard even when there is no new story to open.
    zoneMarkerNeighbours().PlayClickSound();
    auto *zone = RefDevZone();
    auto *tenant = zone ? signedTenant(*zone) : nullptr;
    if (!tenant || !tenant->HaveNewStoryUnlock())
        return;
    openPage(ZoneMarkerPage::TenantStory, *zone);
}

void DevZoneRoomGarbage::OnGarbageClick() {
    zoneMarkerNeighbours().PlayClickSound();
    auto *zone = RefDevZone();
    if (!zone) {
        engine::logWarning("RefDevZone is null.");
        return;
    }
    // A cleaning already under way is not applied for a second time by further taps.
    if (!zone->IsGarbageCleaning)
        zone->ApplyTroubleMaintains();
}

void DevZoneTenantPowerOutage::OnPowerOutageClick() {
    zoneMarkerNeighbours().PlayClickSound();
    auto *zone = RefDevZone();
    if (!zone) {
        engine::logWarning("RefDevZone is null.");
        return;
    }
    if (!zone->IsTroubleMaintains)
        zone->ApplyTroubleMaintains();
}

// --- The garbage bar.

void DevZoneGarbageProcessBar::OpenBubble() {
    // An authored root wins: no bubble is opened and _bubble stays empty, which turns onEnable,
    // onDisable and onDestroy into no-ops. After a bubble is opened, root points at its object, so
    // later frames return here too.
    if (root.get() || _bubble.get())
        return;
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    if (!ui)
        return;
    _bubble = engine::Ref<DevZoneGarbageProcessBubble>(dynamic_cast<DevZoneGarbageProcessBubble *>(ui->OpenWorldUI(
        Nerith::LightWeightUI::WorldUIId::DevZoneGarbageProcessBubble, &transform(), false, false, {0, 0, 0})));
    if (auto *b = _bubble.get()) {
        root = engine::Ref<engine::GameObject>(&b->gameObject());
        prograssBarImage = b->fill;
    }
}

void DevZoneGarbageProcessBar::onEnable() {
    if (auto *b = _bubble.get())
        b->gameObject().setActive(true);
}

// The bubble lives on the canvas, not under the status art: it goes when the art goes.
void DevZoneGarbageProcessBar::onDisable() {
    if (auto *b = _bubble.get())
        b->gameObject().setActive(false);
}

// Closes only a bubble opened here; authored widgets are left alone. Without a UI manager just the
// reference is dropped.
void DevZoneGarbageProcessBar::onDestroy() {
    if (auto *b = _bubble.get())
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->CloseWorldUI(b, false);
    _bubble = {};
}

void DevZoneGarbageProcessBar::update() {
    auto *zone = RefDevZone();
    // Any other trouble leaves the bar and its fill as they were.
    if (!zone || zone->CurrentTroubleType != TroubleType::Garbage)
        return;
    OpenBubble();
    // Runs each frame after OpenBubble, so it also corrects the plain setActive(true) that
    // onEnable gives the bubble during a cleaning.
    if (auto *bar = root.get())
        bar->setActive(!zone->IsGarbageCleaning);
    SimModelHost *sim = zone->Context().Sim;
    if (!sim || zone->CurGarbageSubType() != GarbageSubType::GarbageGeneration)
        return;
    const double stinking = zone->GetGarbageStinkingTime();
    const double since = sim->Now() - sim->GetDevZoneArchiveOrCreate(zone->Id()).TroubleEventTime;
    // Share of the stinking time that has passed since the trouble's event: 150 of 600 gives 0.25.
    // A stinking time of zero or less counts as full, which also avoids the division.
    const float fill = stinking > 0 ? static_cast<float>(since / stinking) : 1.f;
    if (auto *image = prograssBarImage.get())
        image->setFillAmount(std::clamp(fill, 0.f, 1.f));
    // Tests the unclamped value and holds on every frame from then on, so the call repeats while
    // the zone stays in this subtype.
    if (fill >= 1)
        zone->TryTriggerGarbageStinkingEvent();
}

// --- The contract counter.

void ContractGainProgressWorldPanel::update() {
    _timer += engine::time().deltaTime;
    if (_timer < RefreshInterval)
        return;
    // Reset to zero, not reduced by the interval, so the overshoot is dropped: with 0.03 s frames
    // the refresh comes on every fourth one, at 0.12 s. A zone that is still missing is asked for
    // again after the next interval.
    _timer = 0;
    auto *zone = RefDevZone();
    if (!zone)
        return;
    if (zone->Info.Type != DevZoneType::ClerksRoom) {
        // The widgets sit on the canvas and would not vanish with this object, so they are hidden
        // first.
        SetRootShown(false);
        gameObject().setActive(false); // for good: no other room counts contracts
        return;
    }
    Refresh();
}

// Returns the open element or opens it once. The early return also keeps the claim button from
// getting a second listener, which would handle each click twice.
ContractGainProgressBubble *ContractGainProgressWorldPanel::Open() {
    if (auto *open = root.get())
        return open;
    auto *ui = Nerith::LightWeightUI::UIManager::Instance();
    if (!ui)
        return nullptr;
    root = engine::Ref<ContractGainProgressBubble>(dynamic_cast<ContractGainProgressBubble *>(ui->OpenWorldUI(
        Nerith::LightWeightUI::WorldUIId::ContractGainProgressBubble, &transform(), false, true, {0, 0, 0})));
    auto *panel = root.get();
    if (panel)
        if (auto *button = panel->btnClaim.get())
            button->onClick.addListener([self = engine::Ref<ContractGainProgressWorldPanel>(this)] {
                if (auto *p = self.get())
                    p->OnBtnClick();
            });
    return panel;
}

void ContractGainProgressWorldPanel::SetRootShown(bool shown) {
    if (auto *panel = root.get())
        panel->gameObject().setActive(shown);
}

// Also called straight from OnBtnClick, so it repeats the room type test made in update. A clerks'
// room that is not built yet only hides the widgets and is looked at again on the next refresh.
void ContractGainProgressWorldPanel::Refresh() {
    auto *zone = RefDevZone();
    if (!zone || zone->Info.Type != DevZoneType::ClerksRoom || !zone->IsBuilt()) {
        SetRootShown(false);
        return;
    }
    auto *panel = Open();
    if (!panel)
        return;
    SetRootShown(true);
    auto show = [](engine::GameObject *object, bool shown) {
        if (object)
            object->setActive(shown);
    };
    auto *counter = panel->contractGainProgressPanel.get();
    engine::GameObject *counterObject = counter ? &counter->gameObject() : nullptr;
    auto *slider = panel->sliderContractGainProgress.get();
    // With no production the warning replaces the counter. The old text stays in the hidden
    // counter, which is why Shown tests the warning first.
    if (zone->TotalContractProductionSpeed <= 0) {
        show(panel->warningIcon.get(), true);
        show(counterObject, false);
        if (slider)
            slider->setValueWithoutNotify(0);
        return;
    }
    show(panel->warningIcon.get(), false);
    show(counterObject, true);
    auto *sim = SimManager::Instance;
    // Whole part is finished contracts, the fraction is progress on the next one. With capacity 5,
    // 3.25 shows "3/5" and a slider at 0.25 in white; 5 shows "5/5" and a full slider in red.
    const float n = sim ? sim->GetContractNum(zone->Id()) : 0;
    const int whole = static_cast<int>(std::floor(n));
    const int capacity = zone->TotalContractCapacity;
    auto *text = panel->textContractGainProgress.get();
    if (text)
        text->setText(std::to_string(whole) + "/" + std::to_string(capacity));
    // Follows the new text, so the panel is laid out for its current width in this same frame.
    if (auto *layout = panel->contractGainProgressPanel.get())
        engine::layout::forceRebuildImmediate(*layout);
    const bool full = whole >= capacity;
    if (slider)
        slider->setValueWithoutNotify(full ? 1.f : n - static_cast<float>(whole));
    if (text)
        text->color = full ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
}

void ContractGainProgressWorldPanel::OnBtnClick() {
    auto *zone = RefDevZone();
    if (!zone || zone->Info.Type != DevZoneType::ClerksRoom)
        return;
    auto *sim = SimManager::Instance;
    // Tested before the production speed, so finished contracts can be collected even when
    // production has stopped. The Refresh that follows shows the new count at once instead of at
    // the next interval.
    if (sim && sim->HasContractToCollect(zone->Id())) {
        sim->CollectContract(zone->Id());
        Refresh();
        return;
    }
    if (zone->TotalContractProductionSpeed <= 0)
        zoneMarkerNeighbours().AddHintToast("ClerksRoom_Tips_Empty", EmptyToastId);
    else
        zoneMarkerNeighbours().AddHintToast("ClerksRoom_Tips_Busy", BusyToastId);
}

// Returns the number of panels found, not of contracts collected; panels whose click did nothing
// count too.
int ContractGainProgressWorldPanel::ClickAll() {
    const auto panels = engine::world().findObjectsOfType<ContractGainProgressWorldPanel>();
    for (auto *panel : panels)
        panel->OnBtnClick();
    return static_cast<int>(panels.size());
}

void ContractGainProgressWorldPanel::onDestroy() {
    if (auto *panel = root.get())
        if (auto *ui = Nerith::LightWeightUI::UIManager::Instance())
            ui->CloseWorldUI(panel, false);
    root = {};
}

std::string ContractGainProgressWorldPanel::Shown() const {
    auto *panel = root.get();
    if (!panel || !panel->gameObject().activeSelf())
        return "hidden";
    if (auto *warning = panel->warningIcon.get(); warning && warning->activeSelf())
        return "empty";
    auto *text = panel->textContractGainProgress.get();
    auto *slider = panel->sliderContractGainProgress.get();
    char progress[16];
    std::snprintf(progress, sizeof progress, "%.2f", slider ? slider->value() : 0.f);
    // Green is the channel that tells the two colours set by Refresh apart: 0 in red, 1 in white.
    const bool red = text && text->color.g == 0;
    return (text ? text->text : std::string()) + " " + progress + (red ? " red" : " white");
}

void ContractGainProgressBubble::describe(engine::data::Describe<ContractGainProgressBubble> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>()
        .field("contractGainProgressPanel", &ContractGainProgressBubble::contractGainProgressPanel)
        .field("textContractGainProgress", &ContractGainProgressBubble::textContractGainProgress)
        .field("sliderContractGainProgress", &ContractGainProgressBubble::sliderContractGainProgress)
        .field("warningIcon", &ContractGainProgressBubble::warningIcon)
        .field("btnClaim", &ContractGainProgressBubble::btnClaim);
}

void DevZoneGarbageProcessBubble::describe(engine::data::Describe<DevZoneGarbageProcessBubble> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>().field("fill", &DevZoneGarbageProcessBubble::fill);
}

// The two optional authored widgets are described; _bubble is left out because it is opened at run
// time.
void DevZoneGarbageProcessBar::describe(engine::data::Describe<DevZoneGarbageProcessBar> &d) {
    d.base<ZoneMarkerBase>()
        .field("root", &DevZoneGarbageProcessBar::root)
        .field("prograssBarImage", &DevZoneGarbageProcessBar::prograssBarImage);
}

// root is not described, as Open fills it at run time.
void ContractGainProgressWorldPanel::describe(engine::data::Describe<ContractGainProgressWorldPanel> &d) {
    d.base<ZoneMarkerBase>();
}

void ZoneMarkerBase::describe(engine::data::Describe<ZoneMarkerBase> &d) {
    d.base<engine::SelectableObject>().field("DevZone", &ZoneMarkerBase::DevZone);
}
void ZoneTapMarker::describe(engine::data::Describe<ZoneTapMarker> &d) { d.base<ZoneMarkerBase>(); }
void DevZoneNoPetProtest::describe(engine::data::Describe<DevZoneNoPetProtest> &d) { d.base<ZoneTapMarker>(); }
void DevZonePetSick::describe(engine::data::Describe<DevZonePetSick> &d) { d.base<ZoneTapMarker>(); }
void DevZoneRoomReqMoodProtest::describe(engine::data::Describe<DevZoneRoomReqMoodProtest> &d) {
    d.base<ZoneTapMarker>();
}
void DevZoneTenantCanUpgradeMarker::describe(engine::data::Describe<DevZoneTenantCanUpgradeMarker> &d) {
    d.base<ZoneTapMarker>();
}
void DevZoneTenantHaveNewStory::describe(engine::data::Describe<DevZoneTenantHaveNewStory> &d) {
    d.base<ZoneTapMarker>();
}
void DevZoneRoomGarbage::describe(engine::data::Describe<DevZoneRoomGarbage> &d) { d.base<ZoneTapMarker>(); }
void DevZoneTenantPowerOutage::describe(engine::data::Describe<DevZoneTenantPowerOutage> &d) {
    d.base<ZoneTapMarker>();
}

void RegisterZoneMarkerTypes() {
    auto &r = engine::data::TypeRegistry::instance();
    // One name stands for the whole list, so a repeated call adds nothing. Types added below must
    // stay behind this test.
    if (r.find("DevZonePetSick"))
        return;
    r.add<DevZoneNoPetProtest>("DevZoneNoPetProtest");
    r.add<DevZonePetSick>("DevZonePetSick");
    r.add<DevZoneRoomReqMoodProtest>("DevZoneRoomReqMoodProtest");
    r.add<DevZoneTenantCanUpgradeMarker>("DevZoneTenantCanUpgradeMarker");
    r.add<DevZoneTenantHaveNewStory>("DevZoneTenantHaveNewStory");
    r.add<DevZoneRoomGarbage>("DevZoneRoomGarbage");
    r.add<DevZoneTenantPowerOutage>("DevZoneTenantPowerOutage");
    r.add<ContractGainProgressBubble>("ContractGainProgressBubble");
    r.add<ContractGainProgressWorldPanel>("ContractGainProgressWorldPanel");
    r.add<DevZoneGarbageProcessBar>("DevZoneGarbageProcessBar");
    r.add<DevZoneGarbageProcessBubble>("DevZoneGarbageProcessBubble");
}

} // namespace AppLogic
