/*
 * Opens and closes screen pages on sorted canvas layers and runs pooled markers in world space.
 * Init must run before pages can open: it builds the layers, each with its own page stack, that
 * the page calls search. An open pushes the page and runs its before hooks at once, then leaves
 * the animation and the after hook to a coroutine; a close takes the page off its stack before
 * animating. _inFlowPages rejects changes to a page from inside its own flow, while animatingPages
 * lets a reopen or an animated close cancel a running animation. World elements bypass the layers
 * and use a signed serial each to drop stale flows.
 */
#include "game/ui/framework/UIManager.h"

#include "game/framework/events/EventBus.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIPreloadManager.h"
#include "game/ui/framework/WorldUIElement.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <stdexcept>

namespace Nerith::LightWeightUI {

using Nerith::Framework::EventBus;

namespace {
// Set by Init rather than by the constructor, so Instance() returns null until the first Init. It
// does not own the manager.
UIManager* g_instance = nullptr;

// Replaces the first "{0}" only; the 3 is the length of that marker. Text without the marker comes
// back unchanged.
std::string fmt1(std::string text, const std::string& arg) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

// Accepts null because a stack can yield null for a page destroyed while open. A page without a
// canvas group is left as it is.
void setInteractable(UIPage* page, bool value) {
    if (!page) return;
    if (auto* group = page->CanvasGroup()) group->interactable = value;
}
} // namespace

// Instances of one world element kind. root is the parent of idle instances, and free is used as a
// last-in, first-out list of them.
struct UIManager::WorldPool {
    engine::Ref<engine::Object> tmpl;
    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<engine::GameObject>> free;
};

// Starts empty, so Tick tests that a function is set before calling it.
std::function<bool()> UIManager::IsGuideRunning;

// Defined here, like the destructor, because the header only declares WorldPool and the unique_ptr
// members need the complete type to delete it.
UIManager::UIManager() = default;

UIManager::~UIManager() {
    tasks_.cancel();   // before the page animations: their ends must not resume a flow here
    for (auto& [page, cts] : animatingPages) cts.cancel();
    // Another manager may have taken the slot through its own Init; that one must stay registered.
    if (g_instance == this) g_instance = nullptr;
}

UIManager* UIManager::Instance() { return g_instance; }

void UIManager::Init(engine::Canvas* rootCanvas, engine::Canvas* worldUICanvas, engine::Camera* uiCamera,
                     IUIPreloadTool* preloader) {
    g_instance = this;
    uiPreloader = preloader;
    // A loader assigned before Init is kept.
    if (!resLoader) resLoader = std::make_unique<GameAssetsLoader>();
    RootCanvas = rootCanvas;
    worldCanvas_ = worldUICanvas;
    WorldUICanvas = worldUICanvas;
    UICamera = uiCamera;
    rootCanvasGroup_ = rootCanvas ? rootCanvas->gameObject().getOrAddComponent<engine::CanvasGroup>() : nullptr;
    animatingPages.clear();
    _inFlowPages.clear();
    GenerateLayers();
    // World elements: templates and pools are made on first use.
    templateCache.clear();
    worldUIPools.clear();
}

void UIManager::GenerateLayers() {
    auto entries = UIConfig::Current().LayerSetting;
    // Works on a copy, so the configuration keeps its order. layerStack ends up bottom to top,
    // which the reverse walks rely on, and layers with equal SortingOrder stay in configuration
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const UILayerConfig& a, const UILayerConfig& b) { return a.SortingOrder < b.SortingOrder; });
    for (auto& entry : entries) layerStack.push_back(InitLayer(entry));
}

UILayer* UIManager::InitLayer(const UILayerConfig& entry) {
    auto* parent = RootCanvas ? &RootCanvas->transform() : nullptr;
    auto* go = engine::world().createUiObject(entry.LayerName + " Layer", parent);
    auto* canvas = go->addComponent<engine::Canvas>();
    if (auto* rt = go->rectTransform()) rt->stretch();
    auto* layer = go->addComponent<UILayer>();
    int uiLayer = engine::layers::nameToLayer("UI");
    // A negative index means there is no layer called "UI"; the object then keeps the layer it was
    // created with.
    if (uiLayer >= 0) go->layer = uiLayer;
    auto stack = std::make_unique<UIStack>();
    // pageStackDic owns the stack and the UILayer works through this raw pointer. It stays valid
    // after the move, since moving a unique_ptr does not move the object it points to.
    UIStack* raw = stack.get();
    pageStackDic[layer] = std::move(stack);
    layer->Init(entry, raw, canvas);
    layer->OnLayerModalChange = [this] { OnLayerModelChange(); };
    return layer;
}

// Finds the topmost modal layer and blocks those beneath it. With four layers and a modal one at
// index 2, layers 0 and 1 stop taking input while 2 and 3 keep it; with no modal layer, modal
// stays -1 and all four take input.
void UIManager::OnLayerModelChange() {
    int modal = -1;
    for (int i = static_cast<int>(layerStack.size()) - 1; i >= 0; --i)
        if (layerStack[static_cast<std::size_t>(i)]->IsModal) {
            modal = i;
            break;
        }
    for (int i = 0; i < static_cast<int>(layerStack.size()); ++i)
        layerStack[static_cast<std::size_t>(i)]->SetLayerInteractable(modal < 0 || i >= modal);
}

UILayer* UIManager::GetLayerByName(const std::string& name) const {
    for (auto* l : layerStack)
        if (l->LayerName == name) return l;
    return nullptr;
}

engine::Transform* UIManager::GetLayerTransform(const std::string& name) const {
    auto* l = GetLayerByName(name);
    return l ? &l->transform() : nullptr;
}

// Resolved by name on each call, so a page naming a layer that was not configured gives null,
// which callers have to check.
UILayer* UIManager::layerOf(const UIPage* page) const { return GetLayerByName(page->LayerName); }

// The message tells the developer that the page is inside its open or close flow and that page
// switches made in OnOpenBefore or OnCloseBefore belong in OnOpenAfter or OnCloseAfter.
void UIManager::throwInFlow(const UIPage* page) const {
    throw std::logic_error("页面 [" + UIPageIdText(page->ID) +
                           "] 正在打开或关闭流程中，此时不可被打断。可能在OnOpenBefore或OnCloseBefore中进行了页面开关操作,"
                           "请考虑使用OnOpenAfter或OnCloseAfter。");
}

// A page destroyed while open still counts: its entry stays, and reopening it reports the destroyed page.
bool UIManager::IsPageOpen(UIPageId id) const {
    for (auto* layer : layerStack)
        if (layer->pageStack->HoldsId(id)) return true;
    return false;
}

// Compares instance ids instead of pointers, so the set never has to hold a pointer to a destroyed
// page.
bool UIManager::IsInFlow(const UIPage* page) const { return page && _inFlowPages.count(page->instanceId()) != 0; }

UIPage* UIManager::GetPage(UIPageId id) const {
    for (auto* layer : layerStack)
        for (auto* page : *layer->pageStack)
            if (page && page->ID == id) return page;
    return nullptr;
}

UIPage* UIManager::OpenPage(UIPageId id, bool needAnim, bool isModal, OnInit onInit, std::string aniName) {
    if (IsPageOpen(id)) {
        UIPage* page = GetPage(id);
        // IsPageOpen counts a destroyed page but GetPage skips it, so a null here means the page
        // was destroyed while its entry stayed on the stack.
        if (!engine::Ref<UIPage>(page)) {
            engine::logError(fmt1("UIManager 尝试重新打开已存在页面失败 页面ID:{0}", UIPageIdText(id)));
            return nullptr;
        }
        if (IsInFlow(page)) throwInFlow(page);
        // Taken out first because the flow pushes it again: the page moves to the top of its layer
        // instead of appearing twice, and gets the new modal flag and onInit.
        if (auto* layer = layerOf(page)) layer->pageStack->Remove(page);
        InternalOpenPageFlow(page, needAnim, isModal, onInit, aniName);
        return page;
    }
    UIPage* page = nullptr;
    if (!uiPreloader) {
        engine::logError("UIManager: no page source to open " + UIPageIdText(id));
        return nullptr;
    }
    if (!uiPreloader->TryGetPage(id, page)) page = uiPreloader->HandlePreloadNotFinish(id);
    if (!page) return nullptr;   // the page source has reported why
    UILayer* layer = layerOf(page);
    if (!layer) {
        engine::logError("UIManager: page " + UIPageIdText(id) + " names the unknown layer '" + page->LayerName + "'");
        return nullptr;
    }
    page->transform().setParent(&layer->LayerRootCanvas->transform(), false);
    InternalOpenPageFlow(page, needAnim, isModal, onInit, aniName);
    return page;
}

void UIManager::InternalOpenPageFlow(UIPage* page, bool needAnim, bool isModal, const OnInit& onInit,
                                     const std::string& aniName) {
    UILayer* layer = layerOf(page);
    if (!layer) {
        engine::logError("UIManager: page " + UIPageIdText(page->ID) + " names the unknown layer '" +
                         page->LayerName + "'");
        return;
    }
    // A reopen takes over from a close (or open) animation still running: that flow ends silently.
    CancelPageAnimating(page);
    page->IsModal = isModal;
    layer->SetLayerModal(isModal);
    // The page itself is not on the stack yet, so this blocks only the pages that will lie beneath
    // it.
    if (isModal)
        for (auto* other : *layer->pageStack) setInteractable(other, false);
    _inFlowPages.insert(page->instanceId());
    layer->pageStack->Push(page);
    // Renumbers the whole stack from the bottom, since a reopened page may have left a gap. With a
    // LayerBase of 100 the lowest page gets 101 and the next 102.
    int i = 0;
    for (auto* p : *layer->pageStack) {
        auto* canvas = p->gameObject().getOrAddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = layer->LayerBase + 1 + i++;
    }
    // Input stays off until WaitForAnim turns it on, so a half-shown page cannot be clicked.
    setInteractable(page, false);
    page->gameObject().setActive(true);
    {
        // The in-flow mark must not outlive a throwing hook, or the page could never be opened again.
        struct InFlowGuard {
            std::set<int>& set;
            int page;
            ~InFlowGuard() { set.erase(page); }
        } guard{_inFlowPages, page->instanceId()};
        // onInit comes before OnOpenBefore so that the hook can use the data it set. Closing or
        // reopening this same page from either one throws, because the in-flow mark is still set.
        if (onInit) onInit(*page);
        page->OnOpenBefore();
    }
    SetRootBlockActive(true);
    // The mark is gone by now, so the page may be closed while its open animation plays. The Ref
    // lets the coroutine notice if the page is destroyed meanwhile.
    tasks_.start(&UIManager::WaitForAnim, this, engine::Ref<UIPage>(page), needAnim, aniName).forget();
    PageOpenEvent evt;
    evt.Page = page;
    EventBus::Global().Publish(evt);
}

// Parameters are taken by value: they live in the coroutine frame, whereas the caller's references
// may be gone once it suspends.
engine::Task<void> UIManager::WaitForAnim(engine::Ref<UIPage> page, bool needAnim, std::string aniName) {
    if (needAnim) {
        auto token = AddPageAnimating(page.get());
        co_await page->OpenAnim(token, aniName);   // a cancel ends this flow here, quietly
        // The page may have been destroyed during the animation; nothing below may touch it then.
        if (!page) co_return;
        ReleasePageAnimating(page.get());
    }
    setInteractable(page.get(), true);
    SetRootBlockActive(false);
    _inFlowPages.erase(page->instanceId());
    page->OnOpenAfter();
}

// Leaves an open page untouched, where OpenPage would move it to the top and run its open flow
// again. True says that an open was attempted.
bool UIManager::TryOpenPage(UIPageId id, bool needAnim, bool isModal, OnInit onInit) {
    if (IsPageOpen(id)) return false;
    OpenPage(id, needAnim, isModal, std::move(onInit), {});
    return true;
}

void UIManager::ClosePage(UIPageId id, bool needAnim) {
    UIPage* page = GetPage(id);
    if (!engine::Ref<UIPage>(page)) {
        engine::logWarning(fmt1("关闭页面失败,找不到已打开的ID为{0}的页面", UIPageIdText(id)));
        return;
    }
    ClosePage(page, needAnim, "");
}

// Throws if the page is in a flow, which includes its close animation: the mark set by the close
// stays until that flow ends or a reopen takes over.
void UIManager::ClosePage(UIPage* page, bool needAnim, std::string aniName) {
    if (!page) return;
    if (IsInFlow(page)) throwInFlow(page);
    tasks_.start(&UIManager::InternalClosePageFlow, this, engine::Ref<UIPage>(page), needAnim, std::move(aniName))
        .forget();
}

bool UIManager::TryClosePage(UIPageId id, bool needAnim) {
    if (!IsPageOpen(id)) return false;
    ClosePage(id, needAnim);
    return true;
}

engine::Task<void> UIManager::InternalClosePageFlow(engine::Ref<UIPage> pageRef, bool needAnim, std::string aniName) {
    UIPage* page = pageRef.get();
    UILayer* layer = page ? layerOf(page) : nullptr;
    // Also ends a second close of the same page, since the first one has already taken it off the
    // stack.
    if (!layer || !layer->pageStack->Contains(page)) co_return;
    // If a reopen cancels the animation, the erase further down is never reached; the guard in
    // InternalOpenPageFlow removes the mark instead.
    _inFlowPages.insert(page->instanceId());
    UIStack& stack = *layer->pageStack;
    if (stack.IsTop(page)) {
        stack.Pop();
        // The page now on top decides whether the layer is modal, and input is rebuilt from
        // scratch: everything off, then the reachable pages on.
        if (UIPage* top = stack.PeekTop()) {
            layer->SetLayerModal(top->IsModal);
            for (auto* p : stack) setInteractable(p, false);
            if (top->IsModal) {
                setInteractable(top, true);
            } else {
                // Walks down from the top and stops after the first modal page. For A, modal B and
                // C from bottom to top, C and B take input again and A stays blocked.
                for (int i = stack.Count() - 1; i >= 0; --i) {
                    setInteractable(stack[i], true);
                    if (stack[i]->IsModal) break;
                }
            }
        } else {
            layer->SetLayerModal(false);
        }
    } else {
        stack.Remove(page);
    }
    setInteractable(page, false);
    page->OnCloseBefore();
    if (needAnim) {
        // Cancels an open animation still running on this page before the close animation starts.
        auto token = AddPageAnimating(page);
        co_await page->CloseAnim(token, aniName);   // a cancel (a reopen) ends the close here
        if (!pageRef) co_return;
        ReleasePageAnimating(page);
    }
    page->gameObject().setActive(false);
    SetRootBlockActive(false);
    _inFlowPages.erase(page->instanceId());
    page->OnCloseAfter();
    PageCloseEvent evt;
    evt.Page = page;
    EventBus::Global().Publish(evt);
}

void UIManager::CloseAllPages(const std::vector<UIPageId>* ignoreList, bool needAnim) {
    auto ignored = [ignoreList](UIPageId id) {
        return ignoreList && std::find(ignoreList->begin(), ignoreList->end(), id) != ignoreList->end();
    };
    // Collected before any close starts, because the close flows remove pages from the stacks
    // walked here.
    std::vector<UIPage*> toClose;
    for (auto* layer : layerStack) {
        // A destroyed page cannot run a close flow: its entry just goes.
        for (UIPageId gone : layer->pageStack->GoneIds())
            if (!ignored(gone)) layer->pageStack->DropGone(gone);
        for (auto* page : *layer->pageStack)
            if (!ignored(page->ID)) toClose.push_back(page);
    }
    for (auto* page : toClose) {
        if (IsInFlow(page)) {
            // Inside its own flow: close it once that flow is over rather than failing half-way.
            engine::Ref<UIPage> ref(page);
                    // Captures nothing and takes all it needs as parameters: the lambda object is
                    // gone when this block ends, while the coroutine may still be waiting and
                    // keeps its parameters in its own frame.
                    auto closeWhenFlowEnds = [](UIManager* self, engine::Ref<UIPage> p, bool anim) -> engine::Task<void> {
                // Named first: g++ 12 destroys a capturing lambda written inside a co_await expression twice.
                auto flowOver = [self, p] { return !p || !self->IsInFlow(p.get()); };
                co_await engine::loop::waitUntil(flowOver);
                if (!p) co_return;
                // The flow waited for may itself have led to the page leaving its stack, so
                // membership is checked again.
                if (UILayer* l = self->layerOf(p.get()); l && l->pageStack->Contains(p.get()))
                    self->tasks_.start(&UIManager::InternalClosePageFlow, self, p, anim, std::string()).forget();
            };
            tasks_.start(closeWhenFlowEnds, this, ref, needAnim).forget();
            continue;
        }
        tasks_.start(&UIManager::InternalClosePageFlow, this, engine::Ref<UIPage>(page), needAnim, std::string())
            .forget();
    }
}

engine::CancellationToken UIManager::AddPageAnimating(UIPage* page) {
    CancelPageAnimating(page);
    // The cancel above removed any old entry, so this creates a fresh source and the new animation
    // does not start with a cancelled token.
    auto& source = animatingPages[page->instanceId()];
    return source.token();
}

void UIManager::CancelPageAnimating(UIPage* page) {
    auto it = animatingPages.find(page->instanceId());
    if (it == animatingPages.end()) return;
    // The entry leaves the map before the cancel, so whatever the cancel sets off finds no
    // animation registered for this page.
    auto source = it->second;
    animatingPages.erase(it);
    // The cancelled flow never reaches its own unblocking, so the block is lifted here; an open
    // that takes over raises it again.
    SetRootBlockActive(false);
    source.cancel();
}

// For an animation that ended by itself: forgets the source without cancelling it.
void UIManager::ReleasePageAnimating(UIPage* page) { animatingPages.erase(page->instanceId()); }

void UIManager::SetRootBlockActive(bool active) {
    if (RootTransparentBlock) RootTransparentBlock->gameObject().setActive(active);
}

void UIManager::ShowHideRoot() {
    if (!rootCanvasGroup_) return;
    // An alpha of exactly 0 becomes 1 and any other value, such as 0.5, becomes 0.
    rootCanvasGroup_->alpha = rootCanvasGroup_->alpha == 0 ? 1.f : 0.f;
}

void UIManager::Tick() {
    if (IsGuideRunning && IsGuideRunning()) return;
    if (engine::input::keyDown(engine::Key::Escape)) OnMobileNativeBackEvent();
}

void UIManager::OnMobileNativeBackEvent() {
    // The topmost layer is asked first. A page that is destroyed during the walk turns its Ref
    // null and is skipped, and if no page returns false the key has no further effect.
    for (auto layer = layerStack.rbegin(); layer != layerStack.rend(); ++layer) {
        // A page may close or destroy itself or others while answering: walk a copy of the stack, top first.
        std::vector<engine::Ref<UIPage>> pages;
        for (auto* p : *(*layer)->pageStack) pages.emplace_back(p);
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)
            if (*page && !(*page)->OnMobileNativeBackEvent()) return;
    }
}

// ---- world-space elements ----

float UIManager::WorldUIWithCameraScaleRate() const {
    engine::Camera* cam = MainCameraProvider ? MainCameraProvider() : engine::Camera::main();
    if (!cam || cam->orthographicSize == 0) return 1;
    // At the default 18, a camera size of 9 gives 2 and a size of 36 gives 0.5. The check above
    // keeps a size of 0 out of the division.
    return originCameraOrthographicSize / cam->orthographicSize;
}

engine::Transform* UIManager::worldUIPoolRoot() {
    // Made on first use, and made again if the object was destroyed.
    if (!_worldUIPoolRoot) _worldUIPoolRoot = engine::Ref<engine::GameObject>(engine::world().createObject("WorldUIPoolRoot"));
    return &_worldUIPoolRoot->transform();
}

WorldUIElement* UIManager::OpenWorldUI(WorldUIId id, engine::Transform* showTransform, bool needAnim,
                                       bool needFollowTransform, engine::vec3 offset) {
    auto it = worldUIPools.find(id);
    if (it == worldUIPools.end()) {
        auto cached = templateCache.find(id);
        engine::Ref<engine::Object> tmpl;
        if (cached != templateCache.end()) {
            tmpl = cached->second;
        } else {
            if (!resLoader) resLoader = std::make_unique<GameAssetsLoader>();
            tmpl = resLoader->LoadUIObjectSync(id);
            // A failed load is cached as well, so later opens report the error without loading
            // again until Init clears the cache.
            templateCache[id] = tmpl;
        }
        if (!tmpl) {
            engine::logError("UIManager: no template for world element " + WorldUIIdText(id));
            return nullptr;
        }
        auto pool = std::make_unique<WorldPool>();
        auto* go = engine::world().createObject("WorldUIPool(" + tmpl->name + ")", nullptr);
        go->transform().setParent(worldUIPoolRoot(), true);
        pool->root = engine::Ref<engine::GameObject>(go);
        pool->tmpl = tmpl;
        it = worldUIPools.emplace(id, std::move(pool)).first;
    }
    WorldPool& pool = *it->second;
    engine::Transform* parent = worldCanvas_ ? &worldCanvas_->transform() : nullptr;
    engine::GameObject* instance = nullptr;
    // Pooled instances may have been destroyed while idle. If the last entry is dead it is dropped
    // and the next one is tried, until a live one turns up or the list is empty.
    while (!pool.free.empty() && !instance) {
        instance = pool.free.back().get();
        pool.free.pop_back();
    }
    if (instance) {
        instance->transform().setParent(parent, false);
        instance->setActive(true);
    } else {
        // The template matters only when no idle instance is left, so a pool can outlive it for a
        // while.
        if (!pool.tmpl) {
            engine::logError("UIManager: the template of " + WorldUIIdText(id) + " is gone");
            return nullptr;
        }
        instance = InstantiateUITemplate(*pool.tmpl, parent);
        if (!instance) return nullptr;
        instance->setActive(true);
    }
    auto* element = instance->getComponent<WorldUIElement>();
    if (!element) {
        engine::logError("UIManager: world element template " + WorldUIIdText(id) + " has no WorldUIElement");
        return nullptr;
    }
    // The close path finds the pool through this ID, so it must match the pool the instance came
    // from.
    element->ID = id;
    element->offset = offset;
    if (needFollowTransform) {
        element->transFollowTarget = engine::Ref<engine::Transform>(showTransform);
        element->UpdatePosition();
    } else {
        // A reused instance may still hold the target of its previous use, so it is cleared and
        // the element is placed once.
        element->transFollowTarget = {};
        if (showTransform) element->PlaceAt(showTransform->position() + offset);
    }
    // Opens store a positive serial and closes a negative one from the same counter. If an open
    // stores 5 and a close then stores -6, the open flow finds a value other than 5 and skips
    // OnOpenAfter.
    int serial = nextSerial_++;
    worldSerial_[element] = serial;
    element->OnOpenBefore();
    tasks_.start(&UIManager::WorldOpenFlow, this, engine::Ref<WorldUIElement>(element), needAnim, serial).forget();
    return element;
}

engine::Task<void> UIManager::WorldOpenFlow(engine::Ref<WorldUIElement> element, bool needAnim, int serial) {
    if (needAnim) {
        // World elements have no cancellation source; the serial comparison after the wait does
        // that job.
        co_await element->OpenAnim({}, {});
        if (!element) co_return;
    }
    // A close that started meanwhile owns the element now: no open-after once it is closing or closed.
    if (worldSerial_[element.get()] != serial) co_return;
    element->OnOpenAfter();
}

void UIManager::CloseWorldUI(WorldUIElement* whichOne, bool needAnim) {
    if (!whichOne) return;
    if (!worldUIPools.count(whichOne->ID)) return;
    auto it = worldSerial_.find(whichOne);
    if (it == worldSerial_.end() || it->second < 0) return;   // already closing or closed
    int serial = -(nextSerial_++);
    it->second = serial;
    tasks_.start(&UIManager::WorldCloseFlow, this, engine::Ref<WorldUIElement>(whichOne), needAnim, serial).forget();
}

std::map<WorldUIId, int> UIManager::OpenWorldUICounts() const {
    std::map<WorldUIId, int> counts;
    for (const auto& [element, serial] : worldSerial_)
        if (serial >= 0) ++counts[element->ID];
    return counts;
}

std::string UIManager::WorldUILine() const {
    int total = 0;
    std::string kinds;
    for (const auto& [id, n] : OpenWorldUICounts()) {
        total += n;
        if (!kinds.empty()) kinds += ", ";
        kinds += WorldUIIdText(id) + " " + std::to_string(n);
    }
    // Two of kind A and one of kind B give "world ui: 3 open (A 2, B 1)"; with nothing open the
    // brackets hold "none". The inner parentheses are needed because + binds tighter than ?:.
    return "world ui: " + std::to_string(total) + " open (" + (kinds.empty() ? "none" : kinds) + ")";
}

engine::Task<void> UIManager::WorldCloseFlow(engine::Ref<WorldUIElement> element, bool needAnim, int serial) {
    element->OnCloseBefore();
    if (needAnim) {
        co_await element->CloseAnim({}, {});
        if (!element) co_return;
    }
    element->OnCloseAfter();
    if (engine::app::isQuitting()) co_return;
    if (worldSerial_[element.get()] != serial) co_return;   // reopened meanwhile
    worldSerial_.erase(element.get());
    auto pool = worldUIPools.find(element->ID);
    // Init empties the pools, so a close that was still animating across an Init finds none.
    if (pool == worldUIPools.end()) co_return;
    element->gameObject().setActive(false);
    if (pool->second->root) element->transform().setParent(&pool->second->root->transform(), false);
    // Added last, once the instance is inactive and under the pool root, because OpenWorldUI may
    // hand out anything in this list.
    pool->second->free.push_back(engine::Ref<engine::GameObject>(&element->gameObject()));
}

} // namespace Nerith::LightWeightUI
