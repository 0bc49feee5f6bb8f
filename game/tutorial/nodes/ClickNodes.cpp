/*
 * Carries out the guide steps that deal with pages: waiting for the player's click, pressing a
 * button for the player, entering and leaving rooms, opening and closing pages, and changing time.
 * Some pages are handled through UIManager directly and the others through the manager's
 * Neighbours; where either is null, the page steps skip the call. The coroutine forms make their
 * request first and then wait until the page is seen open, so that the next step finds it. Click
 * steps instead throw when their page or button is not there.
 */
#include "game/tutorial/nodes/ClickNodes.h"

#include "game/platform/AnalyticsManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPages.h"
#include "game/tutorial/nodes/DialogNodes.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/UITab.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace AppLogic {

using engine::data::Describe;
using Nerith::Framework::Coroutine;
using Nerith::LightWeightUI::UIManager;
using Nerith::LightWeightUI::UIPageId;

// ---- WaitClickNode ------------------------------------------------------------------------------------------

std::string WaitClickNode::ResolvedTargetId(const TutorialManager& ctx) const {
    // The room id is added straight after the text with no separator: TargetId "Room" with
    // recorded room 12 gives "Room12".
    return SuffixGuideTargetDevZoneId ? TargetId + std::to_string(ctx.GuideTargetDevZoneId) : TargetId;
}

// Picks the click area by the first match: UI placed in the world, a button in the target, a
// TutorialBounds box, a tab, and last the target itself. The order matters, as a target can match
// more than one.
TutorialButton* MakeClickArea(Tutorial_Input& input, engine::GameObject& target) {
    auto* button = target.getComponentInChildren<engine::Button>(true);
    auto* tab = target.getComponentInChildren<UITab>(true);
    auto* rect = target.rectTransform();
    // World UI takes its area from computed bounds and is not synced to an object. The click is
    // passed on to the button, or to the tab if there is no button; with neither, the area stands
    // alone and does not track the target. A world target without a rect goes on to the cases
    // below.
    if (IsWorldSpaceUi(target) && rect) {
        auto* area = input.AddClickArea(TutorialUtility::GetBounds(*rect));
        engine::GameObject* forward = button ? &button->gameObject() : tab ? &tab->gameObject() : nullptr;
        if (forward) {
            area->Target = engine::Ref(forward);
            area->Tracking3dUi = engine::Ref(rect);
        }
        return area;
    }
    if (button) {
        auto* area = input.AddClickAreaAndSync(button->gameObject());
        area->Tracking2dUi = engine::Ref(button->gameObject().rectTransform());
        return area;
    }
    // A hand-placed box is used only when the target has no button. Its bounds are read once,
    // here, and no tracking is set.
    if (auto* box = target.getComponent<TutorialBounds>()) return input.AddClickArea(box->GetBounds());
    if (tab) {
        auto* area = input.AddClickAreaAndSync(tab->gameObject());
        area->Tracking2dUi = engine::Ref(tab->gameObject().rectTransform());
        return area;
    }
    auto* area = input.AddClickAreaAndSync(target);
    area->Tracking2dUi = engine::Ref(rect);
    return area;
}

Coroutine WaitClickNode::AsyncRun(TutorialManager& ctx) {
    // Resolved once at the start, so recording another room during the wait does not change this
    // step.
    const std::string id = ResolvedTargetId(ctx);
    auto* ui = UIManager::Instance();
    if (!ui) throw std::runtime_error("点击引导页面无法打开");
    // The cast gives null both for a page of another class and for a null result from OpenPage, so
    // the one test below covers the two.
    auto* input = dynamic_cast<Tutorial_Input*>(ui->OpenPage(UIPageId::Tutorial_Input, true, false));
    if (!input) throw std::runtime_error("点击引导页面不是 Tutorial_Input");
    engine::GameObject* target = nullptr;
    // In the list case the element comes from ListUiElementRef, and the id serves only for the
    // error text.
    if (IsList) {
        target = ListUiElementRef.Find();
        if (!target) throw std::runtime_error("没有找到指定的UI对象，请检查所在页面是否打开，或ID是否正确！ID：" + id);
    } else {
        target = FindTutorialTarget(id);
    }
    TutorialButton* area = MakeClickArea(*input, *target);
    area->UpdateTrans();
    area->ShowFinger(Config);
    // The guide stays here until the area reports its click. The page is closed and the step
    // reported only after that.
    co_yield area->WaitClick();
    // The wait lasts as long as the player takes, so the instance is fetched and tested again here
    // and the earlier pointer is not reused.
    if (auto* u = UIManager::Instance()) u->TryClosePage(UIPageId::Tutorial_Input, true);
    // An empty step has nothing to report.
    if (!AnalyticsParam.empty()) AnalyticsManager::OnShuShuGuide(AnalyticsParam);
}

void WaitClickNode::describe(Describe<WaitClickNode>& d) {
    d.base<TutorialOutputNode>()
        .field("AnalyticsParam", &WaitClickNode::AnalyticsParam)
        .field("TargetId", &WaitClickNode::TargetId)
        .field("SuffixGuideTargetDevZoneId", &WaitClickNode::SuffixGuideTargetDevZoneId)
        .field("IsList", &WaitClickNode::IsList)
        .field("ListUiElementRef", &WaitClickNode::ListUiElementRef)
        .field("Config", &WaitClickNode::Config);
}

// ---- SimulationClickNode ------------------------------------------------------------------------------------

void SimulationClickNode::Run(TutorialManager&) {
    // TargetId is used as it stands, without the recorded room suffix that WaitClickNode can add.
    auto* target = FindTutorialTarget(TargetId);
    auto* button = target->getComponentInChildren<engine::Button>(true);
    // A missing button is an error in the guide and throws, while a locked one depends on the
    // state of play and only skips the press.
    if (!button) throw std::runtime_error("模拟点击没有找到指定的Button对象：" + TargetId);
    // Only a button the player could press is pressed: a locked one would grant what its lock withholds.
    if (!button->isInteractable()) {
        engine::logWarning("模拟点击的按钮不可交互，跳过：" + TargetId);
        return;
    }
    // Calls the button's listeners directly, with no finger shown and no input page opened, so
    // their effects begin within this step.
    button->onClick.invoke();
}

void SimulationClickNode::describe(Describe<SimulationClickNode>& d) {
    d.base<TutorialOutputNode>().field("TargetId", &SimulationClickNode::TargetId);
}

// ---- GoToStateNode ------------------------------------------------------------------------------------------

void GoToStateNode::Select(TutorialManager& ctx, bool recorded) {
    // Turns 0 into -1, the value the room-only calls below also pass. The field itself is changed
    // and keeps -1 for later runs, where this line then has no effect.
    if (facilityId == 0) facilityId = -1;
    auto* n = ctx.Neighbours();
    const int recordedRoom = ctx.GuideTargetDevZoneId;
    // The recorded room is used only when the call comes from AsyncRun and enterRecordedAreaPage
    // is set. With devZoneId 3 and recorded room 12, AsyncRun selects 12 and Run selects 3.
    // HomeOperatePage uses devZoneId in both.
    switch (stateType) {
    case StateType::HomeOperatePage:
        if (n) n->SelectHomeZone(devZoneId, facilityId);
        break;
    case StateType::DevZoneBuildPage:
        if (n) n->SelectDevZone(recorded && enterRecordedAreaPage ? recordedRoom : devZoneId, -1);
        break;
    case StateType::FacilityPage:
        if (n) {
            // facilityId is passed on only together with the node's own devZoneId; entering the
            // recorded room passes -1 in its place.
            if (recorded && enterRecordedAreaPage)
                n->SelectDevZone(recordedRoom, -1);
            else
                n->SelectDevZone(devZoneId, facilityId);
        }
        break;
    default: throw std::out_of_range("GoToStateNode: stateType " + std::to_string(static_cast<int>(stateType)));
    }
}

void GoToStateNode::Run(TutorialManager& ctx) { Select(ctx, false); }

Coroutine GoToStateNode::AsyncRun(TutorialManager& ctx) {
    Select(ctx, true);
    auto* n = ctx.Neighbours();
    // Any of the three pages ends the wait, whichever state was asked for. The Neighbours pointer
    // is captured as it is, so it has to stay valid for the length of the wait; if it is null, the
    // test stays false.
    co_yield ctx.BoundedWait(
        [n] {
            return n && (n->IsPageOpen(UIPageId::DevZoneBuildPage) || n->IsPageOpen(UIPageId::DevZoneOperatePage) ||
                         n->IsPageOpen(UIPageId::HomeOperatePage));
        },
        ClassName());
    // Gives one more turn after the page is first seen open before the next step runs.
    co_yield nullptr;
}

void GoToStateNode::describe(Describe<GoToStateNode>& d) {
    d.base<TutorialOutputNode>()
        .field("stateType", &GoToStateNode::stateType)
        .field("enterRecordedAreaPage", &GoToStateNode::enterRecordedAreaPage)
        .field("devZoneId", &GoToStateNode::devZoneId)
        .field("facilityId", &GoToStateNode::facilityId);
}

void ExitStateNode::Run(TutorialManager& ctx) {
    // The state is tested before Neighbours is fetched, so a wrong value throws even when there is
    // nothing to leave.
    if (stateType != StateType::FacilityPage)
        throw std::out_of_range("ExitStateNode: stateType " + std::to_string(static_cast<int>(stateType)));
    if (auto* n = ctx.Neighbours()) {
        n->ExitDevZoneStates();
        n->ReleaseCameraMoves();
    }
}

void ExitStateNode::describe(Describe<ExitStateNode>& d) {
    d.base<TutorialOutputNode>().field("stateType", &ExitStateNode::stateType);
}

// ---- Pages --------------------------------------------------------------------------------------------------

namespace {
// Opening and closing both ask here, so a page is closed by the same route that opened it. A page
// added to this test changes route for both.
bool opensDirect(UIPageId id) { return id == UIPageId::MainPage || id == UIPageId::TopInfoPage; }
} // namespace

void OpenPageNode::Run(TutorialManager& ctx) {
    if (opensDirect(pageId)) {
        if (auto* ui = UIManager::Instance()) ui->OpenPage(pageId, true, false);
    } else if (auto* n = ctx.Neighbours()) {
        n->OpenStatePage(pageId);
    }
}

Coroutine OpenPageNode::AsyncRun(TutorialManager& ctx) {
    // The request is the same as in the plain form; only the wait is added. A page that is already
    // open satisfies the test the first time it is asked.
    Run(ctx);
    const auto id = pageId;
    // UIManager is asked whichever route opened the page, and it is fetched anew on each test, so
    // a null instance simply counts as not open yet.
    co_yield ctx.BoundedWait(
        [id] {
            auto* ui = UIManager::Instance();
            return ui && ui->IsPageOpen(id);
        },
        ClassName());
    co_yield nullptr;
}

void OpenPageNode::describe(Describe<OpenPageNode>& d) {
    d.base<TutorialOutputNode>()
        .field("pageId", &OpenPageNode::pageId)
        .field("NeedWaitPageOpen", &OpenPageNode::NeedWaitPageOpen);
}

void ClosePageNode::Run(TutorialManager& ctx) {
    auto* n = ctx.Neighbours();
    if (opensDirect(PageId)) {
        if (auto* ui = UIManager::Instance()) ui->ClosePage(PageId, true);
    } else if (n) {
        n->CloseStatePage(PageId);
    }
    // Closing one of these pages also releases the camera moves, as ExitStateNode does. This comes
    // after the close and needs Neighbours.
    if (n && (PageId == UIPageId::DevZoneBuildPage || PageId == UIPageId::DevZoneOperatePage ||
              PageId == UIPageId::TenantRenewContractPage))
        n->ReleaseCameraMoves();
}

void ClosePageNode::describe(Describe<ClosePageNode>& d) {
    d.base<TutorialOutputNode>().field("PageId", &ClosePageNode::PageId);
}

void BackToMainPageNode::Run(TutorialManager& ctx) {
    if (auto* n = ctx.Neighbours()) n->BackToMainPage();
}

void BackToMainPageNode::describe(Describe<BackToMainPageNode>& d) { d.base<TutorialOutputNode>(); }

// ---- Time ---------------------------------------------------------------------------------------------------

void SetGameTimeRateNode::Run(TutorialManager& ctx) { ctx.SetGameTimeRate(gameTimeRate); }

void SetGameTimeRateNode::describe(Describe<SetGameTimeRateNode>& d) {
    d.base<TutorialOutputNode>().field("gameTimeRate", &SetGameTimeRateNode::gameTimeRate);
}

void SetSimTimeRateNode::Run(TutorialManager& ctx) {
    // The flag means pause, so true stops the sim time. Nothing in this node resumes it later; the
    // guide needs a second step with false.
    if (isPauseSimTime)
        ctx.PauseSimTime();
    else
        ctx.ResumeSimTime();
}

void SetSimTimeRateNode::describe(Describe<SetSimTimeRateNode>& d) {
    d.base<TutorialOutputNode>().field("isPauseSimTime", &SetSimTimeRateNode::isPauseSimTime);
}

// The two StateType enums are separate types and each needs its own table; the one for
// ExitStateNode lists the single value its Run accepts. TutorialButton is registered here too,
// although it is the click area and not a step.
void RegisterClickNodes(engine::data::TypeRegistry& r) {
    r.addEnum<TutorialFingerConfig::FingerDirection>({{"Up", TutorialFingerConfig::FingerDirection::Up},
                                                      {"Down", TutorialFingerConfig::FingerDirection::Down},
                                                      {"Left", TutorialFingerConfig::FingerDirection::Left},
                                                      {"Right", TutorialFingerConfig::FingerDirection::Right}});
    r.addEnum<TutorialFingerEffectType>(
        {{"Halo", TutorialFingerEffectType::Halo}, {"BlueOutline", TutorialFingerEffectType::BlueOutline}});
    r.addEnum<GoToStateNode::StateType>({{"FacilityPage", GoToStateNode::StateType::FacilityPage},
                                         {"DevZoneBuildPage", GoToStateNode::StateType::DevZoneBuildPage},
                                         {"HomeOperatePage", GoToStateNode::StateType::HomeOperatePage}});
    r.addEnum<ExitStateNode::StateType>({{"FacilityPage", ExitStateNode::StateType::FacilityPage}});
    r.add<TutorialButton>("TutorialButton");
    r.add<WaitClickNode>("WaitClickNode");
    r.add<SimulationClickNode>("SimulationClickNode");
    r.add<GoToStateNode>("GoToStateNode");
    r.add<ExitStateNode>("ExitStateNode");
    r.add<OpenPageNode>("OpenPageNode");
    r.add<ClosePageNode>("ClosePageNode");
    r.add<BackToMainPageNode>("BackToMainPageNode");
    r.add<SetGameTimeRateNode>("SetGameTimeRateNode");
    r.add<SetSimTimeRateNode>("SetSimTimeRateNode");
}

} // namespace AppLogic
