#pragma once
// A page manager over three layers with pages made in code, whose hooks write to one shared log and whose
// open and close animations end when the test says so.
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/framework/UIPreloadManager.h"

#include "engine/async/Task.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace uitest {

using namespace Nerith::LightWeightUI;

inline std::vector<std::string>* g_log = nullptr;
inline void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// An animation the test finishes (or that the manager cancels).
class ManualAnim final : public IUIAnimController {
public:
    std::optional<engine::CompletionSource<void>> open, close;
    void Init(UIObject&) override {}
    engine::Task<void> PlayOpen(engine::CancellationToken token, std::string) override { return start(open, token); }
    engine::Task<void> PlayClose(engine::CancellationToken token, std::string) override { return start(close, token); }
    void finishOpen() { open->trySetResult(); }
    void finishClose() { close->trySetResult(); }

private:
    engine::Task<void> start(std::optional<engine::CompletionSource<void>>& slot, engine::CancellationToken token) {
        slot.emplace();
        auto src = *slot;
        reg_ = token.onCancel([src]() mutable { src.trySetCancelled(); });
        return src.task();
    }
    engine::Registration reg_;
};

class TestPage : public UIPage {
public:
    bool passBack = true;
    std::function<void()> onOpenBefore, onBack;
    ManualAnim* anim = nullptr;
    std::string tag() const { return std::string(UIPageIdName(ID)); }

    void useManualAnim() {
        auto a = std::make_unique<ManualAnim>();
        anim = a.get();
        inAnimController = std::move(a);
        // One controller serves both ways so a test reaches both completions.
        outAnimController = std::make_unique<Forward>(anim);
    }
    void OnOpenBefore() override {
        UIPage::OnOpenBefore();
        note(tag() + ".OnOpenBefore");
        if (onOpenBefore) onOpenBefore();
    }
    void OnOpenAfter() override { note(tag() + ".OnOpenAfter"); }
    void OnCloseBefore() override {
        UIPage::OnCloseBefore();
        note(tag() + ".OnCloseBefore");
    }
    void OnCloseAfter() override {
        note(tag() + ".OnCloseAfter" + (gameObject().activeSelf() ? "(active)" : "(inactive)"));
    }
    bool OnMobileNativeBackEvent() override {
        note(tag() + ".Back");
        if (onBack) onBack();
        return passBack;
    }

private:
    struct Forward final : IUIAnimController {
        ManualAnim* to;
        explicit Forward(ManualAnim* a) : to(a) {}
        void Init(UIObject&) override {}
        engine::Task<void> PlayOpen(engine::CancellationToken t, std::string n) override { return to->PlayOpen(t, n); }
        engine::Task<void> PlayClose(engine::CancellationToken t, std::string n) override { return to->PlayClose(t, n); }
    };
};

// Makes each page on first request, on the layer the test chose.
class CodePageSource : public IUIPreloadTool {
public:
    std::map<UIPageId, std::string> layerOf;
    std::map<UIPageId, engine::Ref<TestPage>> made;   // a destroyed page is made anew on the next request
    std::map<UIPageId, int> initCount;
    engine::Transform* parent = nullptr;

    bool TryGetPage(UIPageId id, UIPage*& page) override {
        auto it = made.find(id);
        page = it == made.end() ? nullptr : it->second.get();
        return page != nullptr;
    }
    UIPage* HandlePreloadNotFinish(UIPageId id) override {
        auto* go = engine::world().createUiObject(std::string(UIPageIdName(id)), parent);
        go->addComponent<engine::CanvasGroup>();
        auto* page = go->addComponent<TestPage>();
        page->LayerName = layerOf.count(id) ? layerOf[id] : "Normal";
        page->InitPage(id);
        ++initCount[id];
        made[id] = engine::Ref<TestPage>(page);
        return page;
    }
};

struct UIFixture {
    engine::Harness h;
    std::vector<std::string> log;
    UIConfig config;
    CodePageSource source;
    std::unique_ptr<UIManager> ui;
    engine::Canvas* root = nullptr;
    Nerith::Framework::SubscriptionToken openSub, closeSub;

    UIFixture() {
        g_log = &log;
        config.LayerSetting = {{"Popup", 200, true}, {"Normal", 100, true}, {"Top", 300, true}};
        UIConfig::SetInstanceForTests(&config);
        auto* rootGo = engine::world().createUiObject("UIRoot");
        root = rootGo->addComponent<engine::Canvas>();
        source.parent = &rootGo->transform();
        ui = std::make_unique<UIManager>();
        ui->Init(root, nullptr, nullptr, &source);
        logPageEvents();
    }
    ~UIFixture() {
        openSub.Dispose();
        closeSub.Dispose();
        ui.reset();
        UIConfig::SetInstanceForTests(nullptr);
        g_log = nullptr;
    }
    TestPage* page(UIPageId id) { return source.made.count(id) ? source.made[id].get() : nullptr; }
    // Makes the page (closed) so a test can set it up before the first open.
    TestPage* prepare(UIPageId id, const std::string& layer = "Normal") {
        source.layerOf[id] = layer;
        auto* p = static_cast<TestPage*>(source.HandlePreloadNotFinish(id));
        p->gameObject().setActive(false);
        return p;
    }
    TestPage* open(UIPageId id, bool anim = false, bool modal = false) {
        return static_cast<TestPage*>(ui->OpenPage(id, anim, modal, [this](UIPage& p) {
            log.push_back(static_cast<TestPage&>(p).tag() + ".onInit");
        }));
    }
    // Writes the page open and close events to the log; in UIFixture.cpp, so the tests' units leave the bus out.
    void logPageEvents();
    static bool interactable(UIPage* p) { return p->CanvasGroup()->interactable; }
    int order(UIPage* p) { return p->gameObject().getComponent<engine::Canvas>()->sortingOrder; }
    bool layerInteractable(const std::string& name) { return ui->GetLayerByName(name)->LayerCanvasGroup->interactable; }
};

} // namespace uitest
