// Callbacks that destroy objects at once, from inside the dispatch that called them: the dispatcher goes
// on over memory that is dead but not yet freed, and no later callback reaches a dead object.
#include "UiFixture.h"

#include "engine/data/Json.h"
#include "engine/data/TypeRegistry.h"

#include <string>
#include <vector>

namespace uitest {
namespace {

enum class When { Never, Enter, Down, Up, Click, Listener, Wired, Quit };

struct Record {
    std::vector<std::string> calls;
    int intoDead = 0;   // callbacks that reached an object already destroyed
};
Record* g_record = nullptr;

// Handles everything, notes each call, and destroys its victim at once when the chosen callback comes.
// It stops listening when destroyed, as a well-behaved owner does.
struct Probe : Behaviour, PointerEnterHandler, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    std::string tag;
    When when = When::Never;
    GameObject* victim = nullptr;
    StepHandle quitHook;
    Ref<Button> heard;
    Delegate<void()> listener;

    static void describe(data::Describe<Probe>& d) {
        d.base<Behaviour>();
        d.method("Strike", &Probe::strike);
        d.method("Note", &Probe::note);
    }

    void note() { hit(When::Never, "note"); }
    void hit(When w, const char* what) {
        if (!isAlive()) ++g_record->intoDead;
        g_record->calls.push_back(tag + "." + what);
        if (w == when) strike();
    }
    void strike() {
        if (GameObject* v = std::exchange(victim, nullptr)) world().destroyImmediate(v);
    }
    void listenTo(Button& b) {
        heard = &b;
        listener = Delegate<void()>(DelegateKey{this, "click"}, [this] { hit(When::Listener, "listener"); });
        b.onClick.addListener(listener);
    }
    void onPointerEnter(PointerEventData&) override { hit(When::Enter, "enter"); }
    void onPointerDown(PointerEventData&) override { hit(When::Down, "down"); }
    void onPointerUp(PointerEventData&) override { hit(When::Up, "up"); }
    void onPointerClick(PointerEventData&) override { hit(When::Click, "click"); }
    void onApplicationQuit() override { hit(When::Never, "appQuit"); }
    void onDestroy() override {
        quitHook.reset();
        if (Button* b = heard.get()) b->onClick.removeListener(listener);
        g_record->calls.push_back(tag + ".destroyed");
    }
};
const bool s_registered = (data::TypeRegistry::instance().add<Probe>("TestDestroyProbe"), true);

struct Case {
    const char* name;
    When when;
    bool killsOther;   // else the object the first probe is on (the button's)
};

// A button carrying two probes, and a probe on another object. The first probe destroys.
struct Stage {
    Record record;
    Harness h;
    GameObject* elsewhere = nullptr;
    // Made before anything else, so it runs before the world's own quit handling.
    StepHandle quitHook = h.engine().addQuitListener([this] { world().destroyImmediate(elsewhere); });
    Button* button = nullptr;
    Probe *first = nullptr, *second = nullptr, *other = nullptr;

    explicit Stage(const Case& c) {
        g_record = &record;
        ui::setScreenSize({1080, 1920});
        EventSystem::current();
        GameObject* cv = world().createUiObject("C");
        cv->addComponent<Canvas>();
        cv->addComponent<GraphicRaycaster>();
        GameObject* target = world().createUiObject("Btn", &cv->transform());
        target->rectTransform()->sizeDelta = {200, 100};
        target->addComponent<Image>();
        button = target->addComponent<Button>();
        first = probe(*target, "first");
        second = probe(*target, "second");
        elsewhere = world().createUiObject("Elsewhere", &cv->transform());
        other = probe(*elsewhere, "other");
        first->when = c.when;
        first->victim = c.killsOther ? elsewhere : target;
        if (c.when == When::Listener) {
            first->listenTo(*button);
            other->listenTo(*button);
        }
        if (c.when == When::Wired) {
            // The first call destroys the list's owner; the next names a probe that died with it.
            button->onClick.wired.calls.push_back({Ref<Object>(first), "Strike", data::Json()});
            button->onClick.wired.calls.push_back({Ref<Object>(second), "Note", data::Json()});
            button->onClick.wired.calls.push_back({Ref<Object>(other), "Note", data::Json()});
        }
        if (c.when == When::Quit) {
            first->quitHook = h.engine().addQuitListener([p = first] { p->hit(When::Never, "quit"); });
            other->quitHook = h.engine().addQuitListener([p = other] { p->hit(When::Never, "quit"); });
        } else {
            quitHook.reset();
        }
        h.step();
    }
    ~Stage() { g_record = nullptr; }
    Probe* probe(GameObject& g, const std::string& tag) {
        auto* p = g.addComponent<Probe>();
        p->tag = tag;
        return p;
    }
};

TEST(DestroyInCallback, DispatchGoesOnAndNoCallReachesTheDeadObject) {
    const Case cases[] = {
        {"pointer enter destroys its own object", When::Enter, false},
        {"pointer down destroys its own object", When::Down, false},
        {"pointer up destroys its own object", When::Up, false},
        {"click destroys its own object", When::Click, false},
        {"click destroys another object", When::Click, true},
        {"a listener destroys another listener's owner", When::Listener, true},
        {"a wired call destroys the owner of its list", When::Wired, false},
        {"a quit listener destroys another listener's owner", When::Quit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s(c);
        Ref<GameObject> target(&s.button->gameObject());
        if (c.when == When::Quit) {
            s.h.quit();
            s.h.step();
        } else {
            ui::tapScreen(ui::screenCenter(*target), [&] { s.h.step(); });
        }
        EXPECT_EQ(s.record.intoDead, 0);
        // Nothing on the dead object is heard from after its onDestroy.
        const auto& calls = s.record.calls;
        const std::string victim = c.killsOther ? "other" : "first";
        auto death = std::find(calls.begin(), calls.end(), victim + ".destroyed");
        ASSERT_NE(death, calls.end()) << "the victim was never destroyed";
        std::vector<std::string> deadTags = c.killsOther ? std::vector<std::string>{"other."}
                                                         : std::vector<std::string>{"first.", "second."};
        for (auto it = death + 1; it != calls.end(); ++it)
            for (const auto& t : deadTags) {
                if (it->rfind(t, 0) == 0) {
                    EXPECT_NE(it->find(".destroyed"), std::string::npos) << *it << " after death";
                }
            }
        if (c.when != When::Quit) {
            EXPECT_EQ(static_cast<bool>(target), c.killsOther);
            s.h.step();
            EXPECT_EQ(world().deadCount(), 0);   // freed at a safe point
        }
        if (c.when == When::Wired) {
            EXPECT_TRUE(s.h.log().contains("wired call 'Note': its target no longer exists"));
            EXPECT_NE(std::find(calls.begin(), calls.end(), "other.note"), calls.end());   // the live one still runs
        }
    }
}

TEST(DestroyInCallback, DeadObjectsAreFreedAtTheNextSafePoint) {
    Harness h;
    GameObject* g = world().createObject("Doomed");
    world().createObject("Child", &g->transform());
    int before = world().objectCount();
    Ref<GameObject> ref(g);
    world().destroyImmediate(g);
    EXPECT_FALSE(ref);                         // dead at once
    EXPECT_FALSE(g->isAlive());                // the memory is still there to ask
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_EQ(world().objectCount(), before - 2);
    EXPECT_EQ(world().deadCount(), 2);
    h.step();
    EXPECT_EQ(world().deadCount(), 0);
}

} // namespace
} // namespace uitest
