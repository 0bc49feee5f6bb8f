#pragma once
// The page and layer manager every screen runs on: layers of sorted canvases, a stack of open pages per
// layer, the open and close flows with their animations, modality, the back key, and pooled world-space
// markers.
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/framework/UIStack.h"
#include "game/ui/framework/WorldUIId.h"

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/math/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace Nerith::LightWeightUI {

class IResLoader;
class IUIPreloadTool;
class UIPage;
class WorldUIElement;
struct UILayerConfig;

struct PageOpenEvent : Nerith::Framework::IEvent {
    UIPage* Page = nullptr;
};
struct PageCloseEvent : Nerith::Framework::IEvent {
    UIPage* Page = nullptr;
};

class UIManager {
public:
    UIManager();
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    static UIManager* Instance();
    // Whether a tutorial guide runs (the back key is ignored then); set by the tutorial system.
    static std::function<bool()> IsGuideRunning;

    void Init(engine::Canvas* rootCanvas, engine::Canvas* worldUICanvas, engine::Camera* uiCamera,
              IUIPreloadTool* uiPreloader);
    void Tick();

    using OnInit = std::function<void(UIPage&)>;
    UIPage* OpenPage(UIPageId id, bool needAnim = true, bool isModal = false, OnInit onInit = {},
                     std::string aniName = {});
    bool TryOpenPage(UIPageId id, bool needAnim = true, bool isModal = false, OnInit onInit = {});
    void ClosePage(UIPageId id, bool needAnim = true);
    void ClosePage(UIPage* pageClosed, bool needAnim, std::string aniName = {});
    bool TryClosePage(UIPageId id, bool needAnim = true);
    void CloseAllPages(const std::vector<UIPageId>* ignoreList, bool needAnim);
    bool IsPageOpen(UIPageId id) const;
    UIPage* GetPage(UIPageId id) const;
    UILayer* GetLayerByName(const std::string& targetLayerName) const;
    engine::Transform* GetLayerTransform(const std::string& targetLayerName) const;
    void ShowHideRoot();
    engine::CanvasGroup* RootCanvasGroup() const { return rootCanvasGroup_; }

    engine::Canvas* RootCanvas = nullptr;
    engine::Camera* UICamera = nullptr;
    engine::Image* RootTransparentBlock = nullptr;
    const std::vector<UILayer*>& Layers() const { return layerStack; }
    bool IsInFlow(const UIPage* page) const;

    // World-space elements.
    WorldUIElement* OpenWorldUI(WorldUIId id, engine::Transform* showTransform, bool needAnim,
                                bool needFollowTransform, engine::vec3 offset);
    void CloseWorldUI(WorldUIElement* whichOne, bool needAnim);
    // The world elements open now (not closing), each kind with its count in id order.
    std::map<WorldUIId, int> OpenWorldUICounts() const;
    // "world ui: <n> open (<kind> <count>, …)" for --print-ui.
    std::string WorldUILine() const;
    // The sim camera's size at which markers have their authored size, over the main camera's size.
    float WorldUIWithCameraScaleRate() const;
    float originCameraOrthographicSize = 18;
    // The camera whose size markers follow; the main camera when unset.
    std::function<engine::Camera*()> MainCameraProvider;
    engine::Canvas* WorldUICanvas = nullptr;

    // Template source for world elements (the page source has its own); tests may replace it.
    std::unique_ptr<IResLoader> resLoader;

private:
    struct WorldPool;

    void GenerateLayers();
    UILayer* InitLayer(const UILayerConfig& entry);
    void OnLayerModelChange();
    void InternalOpenPageFlow(UIPage* page, bool needAnim, bool isModal, const OnInit& onInit,
                              const std::string& aniName);
    engine::Task<void> WaitForAnim(engine::Ref<UIPage> page, bool needAnim, std::string aniName);
    engine::Task<void> InternalClosePageFlow(engine::Ref<UIPage> page, bool needAnim, std::string aniName);
    engine::CancellationToken AddPageAnimating(UIPage* page);
    void ReleasePageAnimating(UIPage* page);
    void CancelPageAnimating(UIPage* page);
    void SetRootBlockActive(bool active);
    void OnMobileNativeBackEvent();
    UILayer* layerOf(const UIPage* page) const;
    [[noreturn]] void throwInFlow(const UIPage* page) const;
    engine::Transform* worldUIPoolRoot();
    engine::Task<void> WorldOpenFlow(engine::Ref<WorldUIElement> element, bool needAnim, int serial);
    engine::Task<void> WorldCloseFlow(engine::Ref<WorldUIElement> element, bool needAnim, int serial);

    IUIPreloadTool* uiPreloader = nullptr;
    engine::Canvas* worldCanvas_ = nullptr;
    engine::CanvasGroup* rootCanvasGroup_ = nullptr;
    std::vector<UILayer*> layerStack;
    std::map<UILayer*, std::unique_ptr<UIStack>> pageStackDic;
    // Keyed by the page's instance id: a destroyed page's key is never taken by another page.
    std::map<int, engine::CancellationSource> animatingPages;
    std::set<int> _inFlowPages;
    std::map<WorldUIId, engine::Ref<engine::Object>> templateCache;
    std::map<WorldUIId, std::unique_ptr<WorldPool>> worldUIPools;
    engine::Ref<engine::GameObject> _worldUIPoolRoot;
    // Per element: the serial of its latest open or close, so a stale flow does nothing.
    std::map<const WorldUIElement*, int> worldSerial_;
    int nextSerial_ = 1;
    std::vector<engine::Ref<UIPage>> deferredCloses_;
    // The page and world-UI flows: none resumes once the manager is gone.
    engine::TaskOwner tasks_;
};

} // namespace Nerith::LightWeightUI
