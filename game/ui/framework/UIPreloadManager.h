#pragma once
// Where pages and markers come from: templates under text addresses ("UIPages_" + page id name,
// "WorldUI_" + kind name), one page instance made per id and reused for every open.
#include "game/ui/framework/UIPageId.h"
#include "game/ui/framework/WorldUIId.h"

#include "engine/async/Cancellation.h"
#include "engine/object/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Behaviour;
class Canvas;
class GameObject;
class Transform;
} // namespace engine

namespace Nerith::LightWeightUI {

class UIPage;

class IResLoader {
public:
    virtual ~IResLoader() = default;
    virtual engine::Ref<engine::Object> LoadUIObjectSync(UIPageId id) = 0;
    virtual engine::Ref<engine::Object> LoadUIObjectSync(WorldUIId id) = 0;
};

// Makes a live copy of a template under a parent. The default copies engine templates; tests may
// install their own.
using TemplateInstantiator = std::function<engine::GameObject*(engine::Object& tmpl, engine::Transform* parent)>;
TemplateInstantiator& UITemplateInstantiator();
engine::GameObject* InstantiateUITemplate(engine::Object& tmpl, engine::Transform* parent);

class GameAssetsLoader : public IResLoader {
public:
    static std::string GetUIPageResAddress(UIPageId id);
    static std::string GetWorldUIResAddress(WorldUIId id);
    // The asset under the address, or empty. The lookup is replaceable (tests, tools).
    virtual engine::Ref<engine::Object> LoadTemplateSync(const std::string& address);
    engine::Ref<engine::Object> LoadUIObjectSync(UIPageId id) override;
    engine::Ref<engine::Object> LoadUIObjectSync(WorldUIId id) override;

    static std::function<engine::Ref<engine::Object>(const std::string& address)>& AssetLookup();

private:
    engine::Ref<engine::Object> load(const std::string& address, const std::string& idText);
};

class IUIPreloadTool {
public:
    virtual ~IUIPreloadTool() = default;
    virtual bool TryGetPage(UIPageId id, UIPage*& page) = 0;
    virtual UIPage* HandlePreloadNotFinish(UIPageId id) = 0;
};

struct UITemplateLoadTask {
    engine::CancellationSource Cts;
};

class UIPreloadManager : public IUIPreloadTool {
public:
    bool DebugLogEnable = true;

    void Init(engine::Behaviour* routineRunner, engine::Canvas* cacheCanvas);
    bool TryGetPage(UIPageId id, UIPage*& page) override;
    UIPage* HandlePreloadNotFinish(UIPageId id) override;
    void Log(const std::string& context) const;

    // Replaces the template source (tests).
    void SetResLoader(std::unique_ptr<IResLoader> loader) { resLoader = std::move(loader); }

private:
    UIPage* makeInstance(UIPageId id, engine::Object* tmpl);

    std::unique_ptr<IResLoader> resLoader;
    std::map<UIPageId, engine::Ref<engine::Object>> pageTemplateCache;
    std::map<UIPageId, engine::Ref<UIPage>> pageInstanceCache;
    std::map<UIPageId, std::unique_ptr<UITemplateLoadTask>> loadingTaskSet;
    engine::Canvas* uiCacheCanvas = nullptr;
    engine::Behaviour* routineRunner = nullptr;
};

} // namespace Nerith::LightWeightUI
