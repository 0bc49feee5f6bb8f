// A tap on the scene: the same fingers and tap rule the UI reads, cast from the selection camera.
#include "UiFixture.h"

#include "engine/physics/Physics.h"
#include "engine/render/SelectByFinger.h"

namespace {
using namespace engine;

struct Picked : SelectableObject {
    int count = 0;
    void onSelected(Finger& f) override {
        // The base handling has to stay, as the tests read selected() as well as the count.
        SelectableObject::onSelected(f);
        ++count;
    }
};

struct SceneTap : uitest::UiTest {
    Camera* cam = nullptr;
    SelectByFinger* select = nullptr;
    SceneTap() {
        GameObject* c = world().createObject("SelectCamera");
        // Looks along +z, so a smaller z is nearer: Near is centred 10 units away and Far 14, on
        // the same line of sight.
        c->transform().setPosition({0, 0, -10});
        cam = c->addComponent<Camera>();
        cam->orthographicSize = 5;
        select = c->addComponent<SelectByFinger>();
        select->camera = Ref<Camera>(cam);
    }
    // A selectable object with a box collider, on the layer, centred at the point.
    Picked* target(const std::string& name, vec3 at, int layer = 0, bool colliderOnChild = false) {
        GameObject* g = world().createObject(name);
        g->transform().setPosition(at);
        g->layer = layer;
        GameObject* holder = g;
        // The Picked component stays on the parent, so a hit on this collider only counts if the
        // search goes up the hierarchy. The child gets the layer too, since it is the object that
        // the collider belongs to.
        if (colliderOnChild) {
            holder = world().createObject("Collider", &g->transform());
            holder->layer = layer;
        }
        holder->addComponent<BoxCollider>();
        return g->addComponent<Picked>();
    }
    // Drops the depth, as a touch needs only the pixel position.
    vec2 screenOf(vec3 world) const {
        vec3 s = cam->worldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(SceneTap, ATapSelectsTheNearestSelectableOnceAndADragOrAHoldNothing) {
    Picked* near = target("Near", {0, 0, 0});
    Picked* far = target("Far", {0, 0, 4});
    Picked* parent = target("Parent", {3, 0, 0}, 0, true);
    Picked* hidden = target("OtherLayer", {-3, 0, 0}, 7);
    // One bit for each layer: bit 0 is set, and layer 7 would need bit 7.
    select->layerMask = 1u;   // layer 0 only
    h.step();

    tapAt(screenOf({0, 0, 0}));
    EXPECT_EQ(near->count, 1);
    EXPECT_EQ(far->count, 0);
    EXPECT_EQ(select->lastSelected(), near);
    tapAt(screenOf({3, 0, 0}));   // the collider's nearest selectable parent
    EXPECT_EQ(parent->count, 1);
    EXPECT_FALSE(near->selected());   // the earlier one was deselected
    tapAt(screenOf({-3, 0, 0}));      // not on the mask
    EXPECT_EQ(hidden->count, 0);
    // Taken just before the tap on empty space, so the comparison covers that tap alone.
    const int before = select->selectCount();
    tapAt(screenOf({0, 4, 0}));       // nothing there
    EXPECT_EQ(select->selectCount(), before);

    auto* d = inputSystem().testDriver();
    // Moves 75 px a frame for two frames, so the finger lifts over Near after travelling too far
    // to be a tap.
    d->touchDown(0, screenOf({0, 0, 0}) - vec2(150, 0));   // a quick drag that ends over the target
    h.step();
    d->touchMove(0, screenOf({0, 0, 0}) - vec2(75, 0));
    h.step();
    d->touchMove(0, screenOf({0, 0, 0}));
    h.step();
    d->touchUp(0);
    h.step();
    d->touchDown(0, screenOf({0, 0, 0}));   // a long press
    h.stepFor(0.5);
    d->touchUp(0);
    h.step();
    // Still the one from the first tap, although both the drag and the hold were released right
    // over this object.
    EXPECT_EQ(near->count, 1);
}

TEST_F(SceneTap, ATapThatAPageButtonTakesSelectsNothing) {
    Picked* zone = target("Zone", {0, 0, 0});
    GameObject* c = canvas("Page");
    // Covers the middle of the screen, where Zone also appears, so both could claim the same tap.
    Button* b = button("Btn", c, {0, 0}, {300, 300});
    h.step();
    auto r = tapAt(screenOf({0, 0, 0}));
    EXPECT_TRUE(r.clicked);
    EXPECT_EQ(r.clickedObject, &b->gameObject());
    EXPECT_EQ(zone->count, 0);
    // With the button gone the same tap reaches Zone, which shows that the button alone had kept
    // it away.
    b->gameObject().setActive(false);
    h.step();
    tapAt(screenOf({0, 0, 0}));
    EXPECT_EQ(zone->count, 1);
}

TEST_F(SceneTap, ADisabledSelectionCameraHearsNoTap) {
    Picked* zone = target("Zone", {0, 0, 0});
    select->setEnabled(false);
    h.step();
    tapAt(screenOf({0, 0, 0}));
    EXPECT_EQ(zone->count, 0);
    // Repeating the tap at the same point proves that Zone could be hit all along and that only
    // the disabled component stopped it.
    select->setEnabled(true);
    tapAt(screenOf({0, 0, 0}));
    EXPECT_EQ(zone->count, 1);
}

} // namespace
