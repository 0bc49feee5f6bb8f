// Frame cost of the engine with nothing changing: an idle world, many updating behaviours, and a scroll
// list of cells. Each benchmark reports "empty_step_us", one Engine::step() with no objects, as the
// reference the world's own cost is read against. The UI ones run with the Recording back end too (draw
// lists built each frame, as a window has them) and then report "x_off", against the same world's frame
// with rendering off, measured just before in the same run.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

using namespace engine;

namespace {

struct Frame {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::unique_ptr<Engine> eng;
    Frame() {
        EngineConfig c;
        c.clock = clock;
        eng = std::make_unique<Engine>(std::move(c));
        eng->start();
    }
    void step() {
        clock->advance(std::chrono::nanoseconds(16'666'667));
        eng->step();
    }
};

double emptyStepMicros() {
    static const double us = [] {
        Frame f;
        world();
        ui::system();
        EventSystem::current();
        for (int i = 0; i < 100; ++i) f.step();
        const int n = 20000;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) f.step();
        auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::micro>(t1 - t0).count() / n;
    }();
    return us;
}

void run(benchmark::State& state, Frame& f, double reference, render::Backend backend = render::Backend::Off) {
    for (int i = 0; i < 10; ++i) f.step();   // starts, first layouts and meshes
    double offUs = 0;
    if (backend != render::Backend::Off) {
        const int n = 300;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) f.step();
        offUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
        render::renderSystem().setBackend(backend);
        for (int i = 0; i < 10; ++i) f.step();
    }
    std::int64_t frames = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        f.step();
        ++frames;
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
                static_cast<double>(std::max<std::int64_t>(frames, 1));
    state.counters["empty_step_us"] = reference;
    if (backend != render::Backend::Off) {
        state.counters["off_frame_us"] = offUs;
        state.counters["x_off"] = us / offUs;
    }
}

GameObject* uiBox(const std::string& name, Transform* parent, vec2 size) {
    GameObject* g = world().createUiObject(name, parent);
    g->rectTransform()->sizeDelta = size;
    return g;
}

GameObject* uiCanvas(const std::string& name) {
    GameObject* g = world().createUiObject(name);
    g->addComponent<Canvas>();
    g->addComponent<GraphicRaycaster>();
    return g;
}

// 10,000 objects: props and residents in small trees, and a UI of images and texts over them.
void idleWorld(benchmark::State& state, render::Backend backend) {
    double reference = emptyStepMicros();   // measured alone: one engine at a time
    Frame f;
    ui::setScreenSize({1080, 1920});
    EventSystem::current();
    int made = 0;
    for (int r = 0; made < 8000; ++r) {
        GameObject* root = world().createObject("Prop" + std::to_string(r));
        ++made;
        for (int c = 0; c < 9 && made < 8000; ++c, ++made) {
            GameObject* child = world().createObject("Part" + std::to_string(c), &root->transform());
            child->transform().setLocalPosition(vec3(c, 0, 0));
        }
    }
    GameObject* cv = uiCanvas("Hud");
    ++made;
    for (int p = 0; made < 10000; ++p) {
        GameObject* panel = uiBox("Panel" + std::to_string(p), &cv->transform(), {500, 200});
        panel->addComponent<Image>();
        ++made;
        for (int i = 0; i < 4 && made < 10000; ++i, ++made) {
            GameObject* item = uiBox("Item" + std::to_string(i), &panel->transform(), {100, 50});
            if (i % 2) item->addComponent<Text>()->text = "Rent 120";
            else item->addComponent<Image>();
        }
    }
    run(state, f, reference, backend);
    state.counters["objects"] = world().objectCount();
}
void IdleWorld(benchmark::State& state) { idleWorld(state, render::Backend::Off); }
BENCHMARK(IdleWorld)->Unit(benchmark::kMillisecond);
void IdleWorldRecording(benchmark::State& state) { idleWorld(state, render::Backend::Recording); }
BENCHMARK(IdleWorldRecording)->Unit(benchmark::kMillisecond);

struct Mover : Behaviour {
    float v = 0;
    void update() override { v += 0.5f; }
};

// 2,000 objects with four behaviours each that update every frame.
void UpdatingBehaviours(benchmark::State& state) {
    double reference = emptyStepMicros();
    Frame f;
    for (int i = 0; i < 2000; ++i) {
        GameObject* g = world().createObject("Resident" + std::to_string(i));
        for (int b = 0; b < 4; ++b) g->addComponent<Mover>();
    }
    run(state, f, reference);
}
BENCHMARK(UpdatingBehaviours)->Unit(benchmark::kMillisecond);

// A scroll list of 300 cells (an image and two texts each) laid out by a vertical group, at rest, with
// the mouse over it.
void scrollList(benchmark::State& state, render::Backend backend) {
    double reference = emptyStepMicros();
    Frame f;
    ui::setScreenSize({1080, 1920});
    EventSystem::current();
    GameObject* cv = uiCanvas("Shop");
    GameObject* view = uiBox("View", &cv->transform(), {800, 1400});
    view->addComponent<Image>();
    view->addComponent<RectMask2D>();
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = uiBox("Content", &view->transform(), {800, 0});
    scroll->content = content->rectTransform();
    scroll->viewport = view->rectTransform();
    auto* group = content->addComponent<VerticalLayoutGroup>();
    group->spacing = 8;
    group->childForceExpandHeight = false;
    content->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 300; ++i) {
        GameObject* cell = uiBox("Cell" + std::to_string(i), &content->transform(), {800, 120});
        cell->addComponent<Image>();
        cell->addComponent<LayoutElement>()->preferredHeight = 120;
        uiBox("Icon", &cell->transform(), {100, 100})->addComponent<Image>();
        uiBox("Title", &cell->transform(), {400, 50})->addComponent<Text>()->text = "Room " + std::to_string(i);
        uiBox("Price", &cell->transform(), {200, 50})->addComponent<Text>()->text = std::to_string(i * 25) + " coins";
    }
    run(state, f, reference, backend);
}
void ScrollList(benchmark::State& state) { scrollList(state, render::Backend::Off); }
BENCHMARK(ScrollList)->Unit(benchmark::kMillisecond);
void ScrollListRecording(benchmark::State& state) { scrollList(state, render::Backend::Recording); }
BENCHMARK(ScrollListRecording)->Unit(benchmark::kMillisecond);

// The reference itself.
void EmptyStep(benchmark::State& state) {
    Frame f;
    world();
    ui::system();
    EventSystem::current();
    for (auto _ : state) f.step();
}
BENCHMARK(EmptyStep)->Unit(benchmark::kMicrosecond);

} // namespace
