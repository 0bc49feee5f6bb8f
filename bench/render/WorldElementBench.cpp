// One frame of 20 and 200 open world elements, each following its moving target and scaling with the camera:
// the elements work alone, so ten times the elements should cost about ten times the frame, well within twelve.
#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "game/ui/framework/UIConfig.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIPreloadManager.h"
#include "game/ui/framework/WorldUIElement.h"

#include <memory>
#include <vector>

namespace {

using namespace Nerith::LightWeightUI;

// Opens a world element over each of a row of targets, then times frames in which the targets
// move. Pages play no part, so this tool reports none, while Bubbles supplies the config, camera,
// template and asset lookup that the manager works with. Those hooks are reached through global
// functions, so Bubbles sets them before opening elements and clears them when it ends.
struct NoPages final : IUIPreloadTool {
    bool TryGetPage(UIPageId, UIPage *&page) override {
        page = nullptr;
        return false;
    }
    UIPage *HandlePreloadNotFinish(UIPageId) override { return nullptr; }
};

struct Bubbles {
    engine::Harness h;
    UIConfig config;
    NoPages pages;
    std::unique_ptr<UIManager> ui;
    engine::Object tmpl;
    std::vector<engine::Transform *> targets;

    explicit Bubbles(int count) {
        config.LayerSetting = {{"Normal", 100, true}};
        // The instance is set before the UIManager is created and points at a member, so config
        // has to outlive ui.
        UIConfig::SetInstanceForTests(&config);
        auto *root = engine::world().createUiObject("UIRoot")->addComponent<engine::Canvas>();
        auto *world = engine::world().createUiObject("WorldUIRoot")->addComponent<engine::Canvas>();
        auto *camera = engine::world().createObject("Camera")->addComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 12;
        ui = std::make_unique<UIManager>();
        ui->Init(root, world, nullptr, &pages);
        ui->MainCameraProvider = [camera] { return camera; };
        tmpl.name = "WorldUI_ActorEmoji";
        // Stands in for real instantiation: the copy takes only the template's name, and the
        // element is added here with camera scaling switched on.
        UITemplateInstantiator() = [](engine::Object &t, engine::Transform *parent) {
            auto *go = engine::world().createUiObject(t.name, parent);
            go->addComponent<WorldUIElement>()->IsScaleWithCamera = true;
            return go;
        };
        // Any asset name yields the same template, so no files are loaded.
        GameAssetsLoader::AssetLookup() = [this](const std::string &) { return engine::Ref<engine::Object>(&tmpl); };
        for (int i = 0; i < count; ++i) {
            auto *target = engine::world().createObject("Actor");
            // Forty to a row: element 85 stands at x 5, z 2.
            target->transform().setPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
            targets.push_back(&target->transform());
            ui->OpenWorldUI(WorldUIId::ActorEmoji, &target->transform(), false, true, {0, 2, 0});
        }
        // Two frames run before timing, so opening the elements is not measured.
        h.step(2);
    }
    ~Bubbles() {
        // The lookup captures this and would dangle if left set. The manager goes next, while the
        // config instance is still in place.
        UITemplateInstantiator() = nullptr;
        GameAssetsLoader::AssetLookup() = nullptr;
        ui.reset();
        UIConfig::SetInstanceForTests(nullptr);
    }
};

void BM_WorldElementFrame(benchmark::State &state) {
    Bubbles b(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        // Each target shifts every frame, so the elements have a new position to follow; the moves
        // themselves are part of the time.
        for (auto *t : b.targets) t->setPosition(t->position() + engine::vec3(0.01f, 0, 0));
        b.h.step();
    }
    benchmark::DoNotOptimize(x);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldElementFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
