/*
 * Runs one hint step at a time over the UI. SetData resets the page and starts a routine that
 * waits, finds the target and has PlaceFrame lay the frame over it; update then hides or restores
 * the frame as the target is covered or uncovered. Taps arrive through a global finger handler
 * that lives from opening to closing, and their outcome goes to WeakGuideManager as continue or
 * stop. A serial number ties each waiting routine to its step, so a late one cannot place
 * anything.
 */
#include "game/tutorial/weakguide/WeakGuidePage.h"

#include "game/tutorial/WeakGuideManager.h"
#include "game/ui/widgets/TutorialTargets.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Gestures.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Watched.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/Selectable.h"

namespace AppLogic {

using engine::data::Describe;
using Nerith::LightWeightUI::UIPage;
using Guide = Nerith::Framework::WeakGuideConfig::GuideElement;

namespace {
void setLayerActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (auto* p = g.get()) p->setActive(on);
}
WeakGuideManager* weakGuide() { return WeakGuideManager::Instance(); }
} // namespace

void WeakGuidePage::OnCreate() {
    UIPage::OnCreate();
    if (auto* b = BgCloseBtn.get()) {
        _imageBgCloseBtn = engine::Ref(b->gameObject().getComponent<engine::Image>());
        b->onClick.addListener({engine::DelegateKey{this, "weak.bg"}, [this] { OnBgCloseBtnClick(); }});
    }
}

void WeakGuidePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    setLayerActive(FingerLayer_1, false);
    setLayerActive(FingerLayer_2, false);
    setLayerActive(LightCircleLayer, false);
    setLayerActive(OpenLayer, false);
}

void WeakGuidePage::OnOpenAfter() {
    UIPage::OnOpenAfter();
    // An id of 0 means no handler. Registering a second one would judge each tap twice and could
    // skip a step.
    if (_fingerHandler) return;
    engine::Ref<WeakGuidePage> self(this);
    _fingerHandler = engine::gestures::onFingerDown([self](engine::Finger& f) {
        if (auto* p = self.get()) p->OnFingerDown(f.screen);
    });
}

void WeakGuidePage::OnCloseAfter() {
    UIPage::OnCloseAfter();
    if (_fingerHandler) engine::gestures::removeHandler(_fingerHandler);
    _fingerHandler = 0;
    // A step still waiting to show belongs to the hint that just ended.
    ++_serial;
    _target = {};
    stopAllRoutines();
}

void WeakGuidePage::onDestroy() {
    // Covers a page destroyed while still open; after a normal close the id is already 0.
    if (_fingerHandler) engine::gestures::removeHandler(_fingerHandler);
    _fingerHandler = 0;
}

// On, the two images take the touches; off, they let them through. Taps are still judged when it
// is off, because OnFingerDown is fed by the gesture handler and not by these images.
void WeakGuidePage::setCatch(bool on) {
    if (auto* i = _imageBgCloseBtn.get()) i->raycastTarget = on;
    if (auto* b = CopiedBtn.get())
        if (auto* i = b->gameObject().getComponent<engine::Image>()) i->raycastTarget = on;
}

void WeakGuidePage::SetData(const StepInfo& info) {
    // Cleared first so that update() does nothing during the new step's delay and cannot bring
    // back the previous frame.
    _target = {};
    if (auto* b = BgCloseBtn.get()) b->setEnabled(false);
    if (auto* b = CopiedBtn.get()) b->gameObject().setActive(false);
    setCatch(true);
    _isPermanent = info.IsPermanent;
    // Only the newest step may place the frame.
    stopAllRoutines();
    startRoutine(DelayShowData(info, ++_serial));
}

// Without includeOpen the OpenLayer keeps its state; PlaceFrame uses that for scene targets.
void WeakGuidePage::setLayers(const StepInfo& info, bool includeOpen) {
    setLayerActive(FingerLayer_1, info.GuideElement == Guide::Finger_1);
    setLayerActive(FingerLayer_2, info.GuideElement == Guide::Finger_2);
    setLayerActive(LightCircleLayer, info.GuideElement == Guide::LightCircle);
    if (includeOpen) setLayerActive(OpenLayer, info.GuideElement == Guide::Open);
}

// The step is taken by value because the routine runs on after SetData has returned and its
// reference may be gone.
engine::Routine WeakGuidePage::DelayShowData(StepInfo info, int serial) {
    if (info.StepStartDelayTime > 0) co_await engine::wait::realtime(info.StepStartDelayTime);
    // If this routine got serial 3 and a newer step or a close has since made it 4, it ends here
    // without touching the page.
    if (serial != _serial) co_return;
    engine::GameObject* target = info.TargetUIRefObj.get();
    // A direct reference wins, then the group id, then the single id. The path is used only when
    // both ids are empty, so an id that finds nothing does not fall back to it.
    if (!target) {
        if (!info.WeakGuideUIRefGroupId.empty())
            WeakGuideUIRefGroup::TryFind(info.WeakGuideUIRefGroupId, target);
        else if (info.WeakGuideUIRefId.empty())
            target = engine::world().find(info.TargetPathInHierarchy);
        else
            WeakGuideUiRef::TryFind(info.WeakGuideUIRefId, target);
    }
    if (!target || !target->activeInHierarchy()) {
        engine::logWarning("Can not find game object by path: " + info.TargetPathInHierarchy);
        engine::logWarning(info.WeakGuideUIRefId);
        // A target that is missing or hidden at this moment ends the whole hint, not just this
        // step.
        if (auto* m = weakGuide()) m->StopWeakGuide();
        co_return;
    }
    _placed = info;
    _target = engine::Ref<engine::GameObject>(target);
    // Forces a cover check on the next update, even if the UI has not changed since the last one.
    _coverSeen = false;
    if (!PlaceFrame()) {
        _target = {};
        co_return;
    }
    if (auto* b = BgCloseBtn.get()) b->setEnabled(true);
    CopiedBtn->gameObject().setActive(true);
    setCatch(false);
}

bool WeakGuidePage::PlaceFrame() {
    engine::GameObject* target = _target.get();
    auto* frame = CopiedBtn ? CopiedBtn->gameObject().rectTransform() : nullptr;
    if (!target || !frame) return false;
    // UI targets lend their own rectangle; scene objects need a TutorialBounds, whose box is
    // converted instead. With neither, nothing is changed and the caller decides.
    if (auto* rect = target->rectTransform()) {
        TutorialUtility::SetWorldRect(*frame, TutorialUtility::GetWorldRect(*rect));
        setLayers(_placed, true);
    } else if (auto* box = target->getComponent<TutorialBounds>()) {
        TutorialUtility::SetWorldRect(*frame, TutorialUtility::ToWorldRect(box->GetBounds()));
        setLayers(_placed, false);
    } else {
        return false;
    }
    return true;
}

bool WeakGuidePage::TargetReachable() const {
    engine::GameObject* target = _target.get();
    if (!target || !target->activeInHierarchy()) return false;
    if (!target->rectTransform()) return true;   // a scene target: pages over it do not hide it
    // The top hit at the target's centre, past this page's own art, must be the target or a part of it.
    engine::EventSystem::current().raycastAll(engine::ui::screenCenter(*target), _hits);
    for (const auto& hit : _hits) {
        // The page's own art lies over the target and is skipped, so the first foreign hit
        // decides. An icon inside a target button gives true, a popup over it false.
        if (!hit.gameObject || hit.gameObject->transform().isChildOf(transform())) continue;
        return hit.gameObject->transform().isChildOf(target->transform());
    }
    // Nothing there: a target that takes taps itself has moved away, one that does not is only a place.
    auto* graphic = target->getComponent<engine::Graphic>();
    return !graphic || !graphic->raycastTarget;
}

void WeakGuidePage::update() {
    UIPage::update();
    if (!_target.get() || !CopiedBtn) return;
    const auto& ui = engine::ui::system();
    if (_coverSeen && ui.treeVersion == _seenTree && ui.drawOrderBuilds == _seenDrawOrder &&
        engine::ui::GroupFlagWrites::count == _seenGroupWrites)
        return;
    // The counters are stored before the frame is switched below. If that switch moves them, the
    // next update checks once more, finds the state already matching and stops.
    _coverSeen = true;
    _seenTree = ui.treeVersion;
    _seenDrawOrder = ui.drawOrderBuilds;
    _seenGroupWrites = engine::ui::GroupFlagWrites::count;
    const bool reachable = TargetReachable();
    if (reachable == FrameShown()) return;
    // The target may have moved while it was hidden, so the frame is laid afresh before it is
    // shown; if that fails it stays hidden.
    if (reachable && !PlaceFrame()) return;
    CopiedBtn->gameObject().setActive(reachable);
    // PlaceFrame turns on the right layer again when the target returns, so all four can go off
    // here.
    if (!reachable)
        for (auto* layer : {&FingerLayer_1, &FingerLayer_2, &LightCircleLayer, &OpenLayer}) setLayerActive(*layer, false);
    if (auto* b = BgCloseBtn.get()) b->setEnabled(reachable);
}

// Reads the frame's own switch, so an inactive parent does not change the answer.
bool WeakGuidePage::FrameShown() const { return CopiedBtn && CopiedBtn->gameObject().activeSelf(); }

void WeakGuidePage::OnFingerDown(engine::vec2 screen) {
    auto* frame = CopiedBtn ? CopiedBtn->gameObject().rectTransform() : nullptr;
    if (!frame) return;
    const engine::Rect r = TutorialUtility::GetWorldRect(*frame);
    // The edges count as inside: for a frame from x 100 to 200, a tap at exactly 200 moves the
    // hint on.
    const bool inside = screen.x >= r.xMin() && screen.x <= r.xMax() && screen.y >= r.yMin() && screen.y <= r.yMax();
    if (inside)
        OnCopiedBtnClick();
    else if (!_isPermanent)
        if (auto* m = weakGuide()) m->StopWeakGuide();
}

void WeakGuidePage::OnBgCloseBtnClick() {
    if (auto* m = weakGuide()) m->StopWeakGuide();
}

void WeakGuidePage::OnCopiedBtnClick() {
    if (auto* m = weakGuide()) m->ContinueWeakGuide();
}

void WeakGuidePage::describe(Describe<WeakGuidePage>& d) {
    // Only the object references are described; the running step's state stays out and is set by
    // SetData and the routine.
    d.base<UIPage>()
        .field("BgCloseBtn", &WeakGuidePage::BgCloseBtn)
        .field("CopiedBtn", &WeakGuidePage::CopiedBtn)
        .field("FingerLayer_1", &WeakGuidePage::FingerLayer_1)
        .field("FingerLayer_2", &WeakGuidePage::FingerLayer_2)
        .field("LightCircleLayer", &WeakGuidePage::LightCircleLayer)
        .field("OpenLayer", &WeakGuidePage::OpenLayer);
}

void RegisterWeakGuideTypes(engine::data::TypeRegistry& r) { r.add<WeakGuidePage>("WeakGuidePage"); }

} // namespace AppLogic
