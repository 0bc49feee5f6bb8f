// A frame in which nothing changes allocates nothing. Counted with a replaced global operator new, so this
// suite is its own binary.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/Render.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

// Out of line, so the compiler does not pair malloc and free across the replaced operators.
[[gnu::noinline]] void noteAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
[[gnu::noinline]] void* allocate(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) noteAllocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
} // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {
using namespace engine;

struct Ticker : Behaviour {
    int updates = 0, lates = 0;
    void update() override { ++updates; }
    void lateUpdate() override { ++lates; }
};

long allocationsOver(Harness& h, int frames) {
    g_allocations = 0;
    g_counting = true;
    h.step(frames);
    g_counting = false;
    return g_allocations.load();
}

TEST(IdleFrame, AnIdleWorldWithUiAndBehavioursAllocatesNothing) {
    Harness h;
    ui::setScreenSize({1080, 1920});
    EventSystem::current();
    for (int i = 0; i < 20; ++i) {
        GameObject* g = world().createObject("Prop" + std::to_string(i));
        g->addComponent<Ticker>();
        world().createObject("Part", &g->transform());
    }
    GameObject* cv = world().createUiObject("Canvas");
    cv->addComponent<Canvas>();
    cv->addComponent<GraphicRaycaster>();
    GameObject* list = world().createUiObject("List", &cv->transform());
    list->rectTransform()->sizeDelta = {600, 0};
    list->addComponent<VerticalLayoutGroup>();
    list->addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
        GameObject* cell = world().createUiObject("Cell", &list->transform());
        cell->addComponent<Image>();
        cell->addComponent<Button>();
        GameObject* label = world().createUiObject("Label", &cell->transform());
        label->addComponent<Text>()->text = "Room " + std::to_string(i);
    }
    // The mouse rests over the list.
    inputSystem().testDriver()->mouseMove({540, 960});
    h.step(5);
    EXPECT_EQ(allocationsOver(h, 30), 0);
    // Still counting the right thing: a change that must allocate does.
    g_allocations = 0;
    g_counting = true;
    world().createObject("New");
    g_counting = false;
    EXPECT_GT(g_allocations.load(), 0);
}


// The state that idle frames no longer poll still follows each change within one frame.
struct IdleUi {
    Harness h;
    GameObject* cv = nullptr;
    IdleUi() {
        ui::setScreenSize({1080, 1920});
        EventSystem::current();
        cv = world().createUiObject("Canvas");
        cv->addComponent<Canvas>();
        cv->addComponent<GraphicRaycaster>();
    }
    GameObject* box(const char* name, Transform& parent, vec2 size) {
        GameObject* g = world().createUiObject(name, &parent);
        g->rectTransform()->sizeDelta = size;
        return g;
    }
    void tapCentre() {
        inputSystem().testDriver()->touchDown(0, {540, 960});
        h.step();
        inputSystem().testDriver()->touchUp(0);
        h.step();
    }
};

TEST(IdleFrame, AGroupTurnedOffTakesItsButtonsOutInTheSameFrame) {
    IdleUi u;
    Harness& h = u.h;
    GameObject* panel = u.box("Panel", u.cv->transform(), {600, 600});
    auto* group = panel->addComponent<CanvasGroup>();
    GameObject* b = u.box("Ok", panel->transform(), {300, 150});
    auto* image = b->addComponent<Image>();
    auto* button = b->addComponent<Button>();
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    h.step(3);
    EXPECT_EQ(image->tintColor, button->colors.normal);

    group->interactable = false;
    h.step();
    EXPECT_EQ(image->tintColor, button->colors.disabled);
    // Turned off and tapped in one frame: the tap is refused.
    group->interactable = true;
    h.step();
    group->interactable = false;
    u.tapCentre();
    EXPECT_EQ(clicks, 0);

    group->interactable = true;
    h.step();
    EXPECT_NE(image->tintColor, button->colors.disabled);
    u.tapCentre();
    EXPECT_EQ(clicks, 1);
    // Moved under a group that is off: the hierarchy change is seen too.
    GameObject* off = u.box("Off", u.cv->transform(), {600, 600});
    off->addComponent<CanvasGroup>()->interactable = false;
    h.step();
    b->transform().setParent(&off->transform(), false);
    h.step();
    EXPECT_EQ(image->tintColor, button->colors.disabled);
}

TEST(IdleFrame, AnUnchangedCanvasKeepsItsListAndAChangedTextRedraws) {
    IdleUi u;
    Harness& h = u.h;
    render::renderSystem().setBackend(render::Backend::Recording);
    GameObject* label = u.box("Label", u.cv->transform(), {400, 80});
    auto* text = label->addComponent<Text>();
    text->text = "Rent 120";
    h.step(3);
    ASSERT_EQ(render::renderSystem().lastFrame().canvases.size(), 1u);
    auto idle = render::renderSystem().lastFrame().canvases[0];
    h.step(30);
    EXPECT_EQ(render::renderSystem().lastFrame().canvases[0], idle);
    std::uint64_t version = text->meshVersion();

    text->text = "Rent 135";
    h.step();
    auto changed = render::renderSystem().lastFrame().canvases[0];
    EXPECT_NE(changed, idle);
    ASSERT_EQ(changed->items.size(), 1u);
    EXPECT_EQ(changed->items[0].text.text, "Rent 135");
    EXPECT_NE(text->meshVersion(), version);
    // Set to the same string again: nothing moves.
    version = text->meshVersion();
    text->text = std::string("Rent 135");
    h.step(5);
    EXPECT_EQ(render::renderSystem().lastFrame().canvases[0], changed);
    EXPECT_EQ(text->meshVersion(), version);
}

// What a busy level does every frame once warm: one job scheduled and waited for (the batched path search),
// and a line logged to a listener (a search with no free slot). Neither allocates.
template <class F> long allocationsOf(F &&f) {
    g_allocations = 0;
    g_counting = true;
    f();
    g_counting = false;
    return g_allocations.load();
}

TEST(Faults3, AJobAFrameAndARepeatedLogLineAllocateNothingOnceWarm) {
    for (jobs::Mode mode : {jobs::Mode::Threads, jobs::Mode::Inline, jobs::Mode::Deferred}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Harness h;
        jobs::setMode(mode);
        int runs = 0;
        JobHandle job;
        auto frame = [&] {
            job = jobs::schedule([&runs] { ++runs; });
            h.step();
            job.complete();
        };
        for (int i = 0; i < 30; ++i)
            frame();
        // On threads the pool may still take on a worker or two while the machine is busy; nothing else.
        const long made = allocationsOf([&] {
            for (int i = 0; i < 600; ++i)
                frame();
        });
        if (mode == jobs::Mode::Threads)
            EXPECT_LT(made, 60);
        else
            EXPECT_EQ(made, 0);
        EXPECT_EQ(runs, 630);
        job = {};
    }
    // Outside an engine, so only this listener hears the line.
    int heard = 0;
    const auto listener = addLogListener([&](LogLevel, std::string_view, std::string_view) { ++heard; });
    setStderrLevel(LogLevel::Assert);
    logError("no free slot");
    EXPECT_EQ(allocationsOf([] {
                  for (int i = 0; i < 600; ++i)
                      logError("no free slot");
              }),
              0);
    setStderrLevel(LogLevel::Warning);
    removeLogListener(listener);
    EXPECT_EQ(heard, 601);
}

} // namespace
