/*
 * Turns page and marker ids into loaded templates and, for pages, into one live instance per id.
 * TryGetPage answers from the instance cache, then builds from the template cache; false means
 * neither holds the id, and HandlePreloadNotFinish is the path that loads it synchronously. Both
 * build through makeInstance, the one place that adds to the instance cache. Load exceptions and
 * bad templates end as a logged error and an empty result, so callers must check for null.
 */
#include "game/ui/framework/UIPreloadManager.h"

#include "game/ui/framework/UIPage.h"

#include "game/framework/assets/GameAssetHelper.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

#include <stdexcept>

namespace Nerith::LightWeightUI {
namespace {
// Fills the first "{0}" only; text without that mark comes back unchanged.
std::string fillFirst(std::string text, const std::string& arg) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}
} // namespace

// Returned by reference so that assigning to it installs a replacement. It starts empty, which
// InstantiateUITemplate takes as "use the engine".
TemplateInstantiator& UITemplateInstantiator() {
    static TemplateInstantiator instantiator;
    return instantiator;
}

// An installed instantiator takes every template, before its type is looked at. Otherwise the
// dynamic type picks the engine call, and an object of neither type is logged and gives null.
engine::GameObject* InstantiateUITemplate(engine::Object& tmpl, engine::Transform* parent) {
    if (auto& custom = UITemplateInstantiator()) return custom(tmpl, parent);
    if (auto* asset = dynamic_cast<engine::TemplateAsset*>(&tmpl)) return engine::world().instantiate(*asset, parent);
    if (auto* go = dynamic_cast<engine::GameObject*>(&tmpl)) return engine::world().instantiate(*go, parent);
    engine::logError("UI template '" + tmpl.name + "' is neither a template nor an object");
    return nullptr;
}

std::function<engine::Ref<engine::Object>(const std::string&)>& GameAssetsLoader::AssetLookup() {
    static std::function<engine::Ref<engine::Object>(const std::string&)> lookup;
    return lookup;
}

std::string GameAssetsLoader::GetUIPageResAddress(UIPageId id) {
    return "UIPages_" + std::string(UIPageIdName(id));
}

std::string GameAssetsLoader::GetWorldUIResAddress(WorldUIId id) {
    return "WorldUI_" + std::string(WorldUIIdName(id));
}

engine::Ref<engine::Object> GameAssetsLoader::LoadTemplateSync(const std::string& address) {
    // An installed lookup replaces the asset service completely: its empty result is returned as
    // it is, with no second search.
    if (auto& lookup = AssetLookup()) return lookup(address);
    // Templates are found by address among the loaded packages; the asset service reports a miss.
    return Nerith::Framework::GameAssetHelper::FindAsset<engine::Object>(address).ref();
}

// Turns a std::exception from the lookup into a log line and an empty Ref. An empty result that
// came without an exception passes through unlogged here.
engine::Ref<engine::Object> GameAssetsLoader::load(const std::string& address, const std::string& idText) {
    try {
        return LoadTemplateSync(address);
    } catch (const std::exception& e) {
        std::string msg = "LightWeight UIManager 加载UI资源失败: 失败资源ID {0}，错误信息 {1}";
        msg = fillFirst(msg, idText);
        msg.replace(msg.find("{1}"), 3, e.what());
        engine::logError(msg);
        return {};
    }
}

engine::Ref<engine::Object> GameAssetsLoader::LoadUIObjectSync(UIPageId id) {
    return load(GetUIPageResAddress(id), UIPageIdText(id));
}

engine::Ref<engine::Object> GameAssetsLoader::LoadUIObjectSync(WorldUIId id) {
    return load(GetWorldUIResAddress(id), WorldUIIdText(id));
}

void UIPreloadManager::Init(engine::Behaviour* runner, engine::Canvas* cacheCanvas) {
    // A loader given earlier through SetResLoader is kept.
    if (!resLoader) resLoader = std::make_unique<GameAssetsLoader>();
    routineRunner = runner;
    uiCacheCanvas = cacheCanvas;
    pageTemplateCache.clear();
    pageInstanceCache.clear();
    loadingTaskSet.clear();
}

UIPage* UIPreloadManager::makeInstance(UIPageId id, engine::Object* tmpl) {
    if (!tmpl) {
        engine::logError("UI page template missing for " + GameAssetsLoader::GetUIPageResAddress(id));
        return nullptr;
    }
    engine::Transform* parent = uiCacheCanvas ? &uiCacheCanvas->transform() : nullptr;
    engine::GameObject* go = InstantiateUITemplate(*tmpl, parent);
    UIPage* page = go ? go->getComponent<UIPage>() : nullptr;
    if (!page) {
        engine::logError(fillFirst("加载出的ID为{0}的页面预制上找不到UIPage类脚本,请见检查UI资源配置是否正确", UIPageIdText(id)));
        return nullptr;
    }
    // Runs before the page is cached, so an exception here leaves no half-initialised page for
    // TryGetPage to find.
    page->InitPage(id);
    pageInstanceCache[id] = engine::Ref<UIPage>(page);
    return page;
}

// True means the id was known here, not that a page came out: it can be true with page null, when
// the template could not be instantiated or the cached page is gone. False leaves page null and
// asks for a load.
bool UIPreloadManager::TryGetPage(UIPageId id, UIPage*& page) {
    page = nullptr;
    auto inst = pageInstanceCache.find(id);
    if (inst == pageInstanceCache.end()) {
        auto tmpl = pageTemplateCache.find(id);
        if (tmpl == pageTemplateCache.end()) return false;
        makeInstance(id, tmpl->second.get());
        // Success is read back from the cache, since makeInstance adds an entry only when it has a
        // page.
        inst = pageInstanceCache.find(id);
        if (inst == pageInstanceCache.end()) return true;   // reported above; the open cannot go on
    }
    // The Ref reads null once its page was destroyed. The entry stays, so each later call reports
    // it again and no new instance is made.
    page = inst->second.get();
    if (!page)
        engine::logError(fillFirst("加载出的ID为{0}的页面预制上找不到UIPage类脚本,请见检查UI资源配置是否正确", UIPageIdText(id)));
    return true;
}

UIPage* UIPreloadManager::HandlePreloadNotFinish(UIPageId id) {
    if (auto it = loadingTaskSet.find(id); it != loadingTaskSet.end()) {
        Log(fillFirst("ID为{0}页面的预载已经开始并且未加载完成,取消预载任务,转为同步加载页面", UIPageIdText(id)));
        // Cancel comes before the erase, which destroys the task and its cancellation source.
        it->second->Cts.cancel();
        loadingTaskSet.erase(it);
    }
    if (!resLoader) resLoader = std::make_unique<GameAssetsLoader>();
    auto tmpl = resLoader->LoadUIObjectSync(id);
    // An empty template is stored too: the next TryGetPage then finds an entry, logs the missing
    // template and returns true with a null page.
    pageTemplateCache[id] = tmpl;
    return makeInstance(id, tmpl.get());
}

void UIPreloadManager::Log(const std::string& context) const {
    if (DebugLogEnable) engine::logInfo(context);
}

} // namespace Nerith::LightWeightUI
