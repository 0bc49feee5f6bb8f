/*
 * Checks transforms in a live world: reparenting, path lookup, sibling order, rect layout, search
 * order, change flags and the remembered matrices. The early tests compare against numbers worked
 * out by hand, within a small tolerance. The matrix tests instead recompute the expected result
 * from the current local poses, or from the current world matrix, and compare it byte by byte
 * after each change. Those tests depend on the order of their steps, since a matrix has to be
 * asked for before a change for a stale one to be noticed after it.
 */
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Rotations go through floating-point trigonometry, so each axis gets a tolerance of 1e-4 instead
// of an exact comparison.
void expectNear(vec3 a, vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct TransformTest : ::testing::Test {
    Harness h;
};

TEST_F(TransformTest, ReparentKeepsOrResetsTheWorldPose) {
    Transform& p = world().createObject("P")->transform();
    p.setLocalPosition({10, 0, 0});
    p.setLocalEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
    Transform& c = world().createObject("C")->transform();
    c.setLocalPosition({1, 2, 3});

    // Keeping the world pose means the local one is refitted: under a parent scaled by 2, the
    // child's local scale must become 0.5 for its world scale to stay 1.
    c.setParent(&p, true);
    expectNear(c.position(), {1, 2, 3});
    expectNear(c.lossyScale(), {1, 1, 1});

    c.setParent(nullptr, true);
    // Detaching gave the child back (1, 2, 3) as its local position, and false now keeps that
    // under the parent. Scaled by 2 it is (2, 4, 6), turned it is (6, 4, -2), and with the
    // parent's offset it ends at (16, 4, -2).
    c.setParent(&p, false);
    expectNear(c.localPosition(), {1, 2, 3});
    // Turned 90° about y: local +x points along world -z.
    expectNear(c.position(), vec3(10, 0, 0) + vec3(3 * 2, 2 * 2, -1 * 2));
    EXPECT_TRUE(c.hasChanged());
}

TEST_F(TransformTest, FindWalksPathsAndSkipsInactiveObjects) {
    GameObject* root = world().createObject("Root");
    GameObject* a = world().createObject("A", &root->transform());
    GameObject* b = world().createObject("B", &a->transform());
    world().createObject("B", &root->transform());
    EXPECT_EQ(world().find("Root/A/B"), b);
    EXPECT_EQ(root->transform().find("A/B"), &b->transform());
    EXPECT_EQ(world().find("B"), b);   // the first in pre-order: A's child comes before Root's second child
    // B itself stays active; it is its inactive parent that hides it from the world lookup.
    a->setActive(false);
    EXPECT_EQ(world().find("Root/A/B"), nullptr);
    EXPECT_EQ(root->transform().find("A/B"), &b->transform());   // transform paths see inactive children
    // With A's child hidden, the search by bare name falls through to the B directly under Root.
    EXPECT_EQ(world().find("B"), world().find("Root/B"));
    EXPECT_EQ(world().find("Missing/B"), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndCyclesAreGuarded) {
    GameObject* root = world().createObject("Root");
    Transform* x = &world().createObject("X", &root->transform())->transform();
    Transform* y = &world().createObject("Y", &root->transform())->transform();
    y->setAsFirstSibling();
    EXPECT_EQ(root->transform().child(0), y);
    EXPECT_EQ(x->siblingIndex(), 1);
    // Root is already x's parent, so this would close a cycle. The call is refused with a warning
    // and root stays without a parent.
    root->transform().setParent(x);
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "descendant"));
}

TEST_F(TransformTest, RectFollowsAnchorsPivotAndParent) {
    GameObject* pg = world().createUiObject("Panel");
    auto* parent = pg->rectTransform();
    // Centred on its pivot, the panel spans -200 to 200 in x and -100 to 100 in y.
    parent->sizeDelta = {400, 200};
    auto* child = world().createUiObject("Child", parent)->rectTransform();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 0};   // stretched along the bottom edge
    child->pivot = {0.5f, 0};
    child->sizeDelta = {-20, 50};
    child->anchoredPosition = {0, 10};
    // Width is the anchor span plus sizeDelta, 400 - 20 = 380. Vertically the anchors coincide, so
    // the height is sizeDelta alone, 50.
    Rect r = child->rect();
    EXPECT_FLOAT_EQ(r.width, 380);
    EXPECT_FLOAT_EQ(r.height, 50);
    expectNear(child->localPosition(), {0, -100 + 10, 0});
    std::array<vec3, 4> c;
    child->getWorldCorners(c);
    // Corner 0 is the lower left and corner 2 the upper right. With the pivot on the bottom edge,
    // y runs from -100 + 10 = -90 up to -40.
    expectNear(c[0], {-190, -90, 0});
    expectNear(c[2], {190, -40, 0});
    // Offsets are measured from the anchors: half of the 20 missing units gives 10 on the left,
    // and 10 + 50 gives 60 at the top.
    EXPECT_FLOAT_EQ(child->offsetMin().x, 10);
    EXPECT_FLOAT_EQ(child->offsetMax().y, 60);
    // The anchors stay stretched, so a width of 100 is reached through sizeDelta: 100 - 400 =
    // -300.
    child->setSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(child->rect().width, 100);
    child->setOffsetMax({-5, 70});
    // rect() is relative to the pivot, so the local position is added to get the right edge in the
    // panel's space: 5 inside its edge at 200.
    EXPECT_FLOAT_EQ(child->rect().xMax() + child->localPosition().x, 200 - 5);
}

TEST_F(TransformTest, AddingARectTransformKeepsTheTreeAndRefs) {
    GameObject* root = world().createObject("Root");
    GameObject* g = world().createObject("G", &root->transform());
    world().createObject("Kid", &g->transform());
    // The new component takes the place of the plain transform, in the parent's child list and as
    // the kid's parent alike. A transform pointer fetched earlier no longer names the object's
    // transform, so fetch it again.
    auto* rt = g->addComponent<RectTransform>();
    EXPECT_EQ(&g->transform(), rt);
    EXPECT_EQ(root->transform().child(0), rt);
    EXPECT_EQ(rt->child(0)->parent(), rt);
    EXPECT_EQ(g->getComponent<Transform>(), rt);
}

} // namespace

namespace {

struct Marker : Behaviour {};

TEST_F(TransformTest, StableOrderWalksScenesRootsPreOrderWithThePersistentSceneLast) {
    Scene* second = world().createScene("Second");
    // Created first but expected last, and A2 is created after B but expected before it: the order
    // follows scenes and hierarchy, not creation.
    GameObject* keep = world().createObject("Keep");
    keep->addComponent<Marker>();
    world().dontDestroyOnLoad(keep);
    GameObject* a = world().createObject("A");
    a->addComponent<Marker>();
    GameObject* a1 = world().createObject("A1", &a->transform());
    a1->addComponent<Marker>();
    a1->setActive(false);
    GameObject* b = world().createRootIn("B", *second, false);
    b->addComponent<Marker>();
    GameObject* a2 = world().createObject("A2", &a->transform());
    a2->addComponent<Marker>()->setEnabled(false);
    auto names = [](const std::vector<Marker*>& v) {
        std::vector<std::string> out;
        for (auto* m : v) out.push_back(m->gameObject().name);
        return out;
    };
    using L = std::vector<std::string>;
    EXPECT_EQ(names(world().findObjectsOfType<Marker>(true)), (L{"A", "A1", "A2", "B", "Keep"}));
    // Without the flag, A1 drops out because its object is inactive. A2 stays, since only its
    // component is disabled.
    EXPECT_EQ(names(world().findObjectsOfType<Marker>()), (L{"A", "A2", "B", "Keep"}));
    EXPECT_EQ(world().find("A1"), nullptr);
    EXPECT_EQ(world().find("Keep"), keep);
    EXPECT_EQ(a->getComponentInChildren<Marker>(), a->getComponent<Marker>());
    EXPECT_EQ(a1->getComponentInParent<Marker>(true), a1->getComponent<Marker>());
    // The search starts at the object itself. A1 is inactive and passed over here, so the result
    // comes from its parent A.
    EXPECT_EQ(a1->getComponentInParent<Marker>(), a->getComponent<Marker>());
    EXPECT_EQ(a->getComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(a->getComponentsInChildren<Marker>().size(), 2u);
}

} // namespace

namespace {

TEST(TransformChanges, AnAncestorsMoveMarksTheSubtreeUntilEachIsCleared) {
    engine::Harness h;
    Transform& root = world().createObject("Root")->transform();
    Transform& mid = world().createObject("Mid", &root)->transform();
    Transform& leaf = world().createObject("Leaf", &mid)->transform();
    // Clears whatever creation and parenting left set, so the checks after it can only see the
    // move of the root.
    for (Transform* t : {&root, &mid, &leaf}) t->setHasChanged(false);
    root.setLocalPosition({1, 0, 0});
    EXPECT_TRUE(root.hasChanged() && mid.hasChanged() && leaf.hasChanged());
    leaf.setHasChanged(false);
    EXPECT_FALSE(leaf.hasChanged());
    EXPECT_TRUE(mid.hasChanged()) << "only the cleared one";
    root.setLocalPosition({2, 0, 0});
    EXPECT_TRUE(leaf.hasChanged()) << "moved again after the clear";
    mid.setHasChanged(false);
    // Created after both moves of the root. Once cleared it must stay cleared, though its
    // ancestors moved earlier.
    Transform& fresh = world().createObject("Fresh", &mid)->transform();
    fresh.setHasChanged(false);
    EXPECT_FALSE(fresh.hasChanged()) << "an earlier move of an ancestor is not this one's";
    leaf.setHasChanged(false);
    leaf.setParent(&root);
    EXPECT_TRUE(leaf.hasChanged()) << "a new parent moves it";
}

// World matrices are remembered per transform: each must stay what the chain's local poses multiply to, to the
// bit, through every kind of change up its chain (setters, reparenting, a rect transform's fields written
// directly, a transform replaced, an ancestor destroyed) and with more transforms than the memory holds.
TEST(IdleFrame, WorldMatricesFollowEveryChangeUpTheirChains) {
    engine::Harness h;
    // The parent's world matrix times the local one, all the way up, as the product was always taken.
    auto worked = [](const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
        mat4 m{1};
        // Walks from the root down, because chain was collected from the transform upwards.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const mat4 local = mathx::trs((*it)->localPosition(), (*it)->localRotation(), (*it)->localScale());
            // The root's matrix is taken as it is, not multiplied with the identity: that product
            // could turn a -0 into +0, and the byte comparison would see it.
            m = it == chain.rbegin() ? local : m * local;
        }
        return m;
    };
    auto same = [&](const Transform& t) {
        const mat4 want = worked(t), got = t.localToWorld();
        // memcmp compares bits, so even a difference in the last place or in the sign of a zero
        // fails.
        return std::memcmp(&want, &got, sizeof want) == 0;
    };
    std::vector<Transform*> all;
    // Reads the list by reference, so transforms added later are covered too; the step's name
    // appears in a failure.
    auto exact = [&](const std::string& step) {
        SCOPED_TRACE(step);
        for (Transform* t : all) EXPECT_TRUE(same(*t)) << t->gameObject().name;
    };
    // Chains three deep, more of them than the memory has places.
    for (int i = 0; i < 200; ++i) {
        // Starts a new chain with a root. Transform d of chain i lands at all[3 * i + d], which
        // the indexes below rely on: all[4] is T1.1.
        Transform* prev = nullptr;
        for (int d = 0; d < 3; ++d) {
            Transform& t = world().createObject("T" + std::to_string(i) + "." + std::to_string(d), prev)->transform();
            t.setLocalPosition({float(i) * 0.1f, float(d), 1});
            t.setLocalEulerAngles({0, 7.f * float(d + i), 0});
            all.push_back(&t);
            prev = &t;
        }
    }
    Transform& r = *all[0];
    Transform& a = *all[1];
    Transform& c = *all[2];
    RectTransform* ui = world().createUiObject("Ui")->rectTransform();
    Transform& under = world().createObject("UnderUi", ui)->transform();
    under.setLocalPosition({1, 2, 3});
    all.push_back(ui);
    all.push_back(&under);
    exact("first asked");
    // Nothing changed since the last pass, so a matrix given from memory must equal the one worked
    // out first.
    exact("asked again");

    r.setLocalPosition({5, 0, 0});
    exact("root moved");
    a.setLocalRotation(glm::angleAxis(0.3f, vec3(1, 0, 0)));
    exact("middle turned");
    r.setLocalScale({2, 1, 2});
    exact("root scaled");
    r.setHasChanged(false);
    // Flags belong to the users of hasChanged: setting or clearing one must neither alter a matrix
    // nor hide a later move.
    a.setHasChanged(true);
    exact("change flags set and cleared");
    c.setParent(all[4], true);
    exact("reparented keeping its world pose");
    c.setParent(&a, false);
    exact("reparented keeping its local pose");
    // all[3] is the root of chain T1, so from here on that chain hangs below the rect transform
    // and must follow its fields.
    all[3]->setParent(&under, false);
    exact("a chain put under a rect transform");
    // A plain assignment to a field, with no setter call, must still reach UnderUi and the T1
    // chain beneath it.
    ui->anchoredPosition = {40, -8};
    exact("the rect's field written directly");
    ui->sizeDelta = {300, 300};
    exact("the rect's size written directly");

    // At the origin, the replacement takes the same pose without a change: only its birth tells.
    a.setLocalPosition(vec3(0));
    exact("the middle at its parent's origin");
    (void)c.localToWorld();
    RectTransform* replaced = a.gameObject().addComponent<RectTransform>();
    // Only the address is compared here. The old transform must leave the list before exact reads
    // through it again.
    std::erase(all, &a);
    all.push_back(replaced);
    // Each asked alone first: the many others asked after it may take its place in the memory.
    EXPECT_TRUE(same(c));
    // c now hangs under the replacement, so writing this field has to move c as well.
    replaced->anchoredPosition = {3, 3};
    EXPECT_TRUE(same(c));
    exact("the middle's transform replaced by a rect transform");

    // A destroyed object is cut from its parent; its subtree is read until the frame's end.
    Transform& doomed = *world().find("T5.0")->transform().child(0);
    Transform& below = *doomed.child(0);
    // Makes sure there is a link to cut on both sides; without it the last check could pass
    // without testing anything.
    ASSERT_EQ(below.parent(), &doomed);
    ASSERT_NE(doomed.parent(), nullptr);
    (void)below.localToWorld();
    // No frame is stepped between this and the check, and exact is not called again, because the
    // list still holds the destroyed transform. The expected matrix follows parent() as it stands
    // after the cut.
    world().destroyImmediate(&doomed.gameObject());
    EXPECT_TRUE(same(below));
}

// The inverse world matrix is remembered: it must stay the exact inverse while parents move, come back to a
// pose they had, or are more than the few it keeps; and placing in world space must follow each move.
TEST(TransformInverse, StaysTheExactInverseAsParentsMoveAndReturn) {
    engine::Harness h;
    std::vector<Transform*> parents;
    for (int i = 0; i < 12; ++i) {
        Transform& p = world().createObject("P" + std::to_string(i))->transform();
        p.setLocalPosition({float(i), 1, -2});
        p.setLocalEulerAngles({0, 15.f * float(i), 0});
        // Uneven scale together with rotation calls for a true inverse: transposing the rotation
        // part would not do.
        p.setLocalScale({1, 2, 1});
        parents.push_back(&p);
    }
    auto exact = [](const Transform& t) {
        const mat4 want = glm::inverse(t.localToWorld()), got = t.worldToLocal();
        return std::memcmp(&want, &got, sizeof want) == 0;
    };
    Transform& child = world().createObject("C")->transform();
    const vec3 target{3, 4, 5};
    // Later rounds come back to each parent after the eleven others have been used, when its
    // remembered inverse may have been displaced.
    for (int round = 0; round < 3; ++round)
        for (Transform* p : parents) {
            SCOPED_TRACE(p->gameObject().name + " round " + std::to_string(round));
            child.setParent(p, false);
            // Placing in world space needs the parent's inverse to find the local position, so a
            // stale inverse would put the child off target.
            child.setPosition(target);
            expectNear(child.position(), target);
            EXPECT_TRUE(exact(*p));
            // Moved and back: the first pose's inverse holds again, the moved one's differs.
            const vec3 was = p->localPosition();
            p->setLocalPosition(was + vec3(0.5f, 0, 0));
            child.setPosition(target);
            expectNear(child.position(), target);
            EXPECT_TRUE(exact(*p));
            // Restores the saved position bit for bit, so the world matrix is the earlier one
            // again and an inverse left from the moved pose would fail the check.
            p->setLocalPosition(was);
            EXPECT_TRUE(exact(*p));
        }
}

} // namespace
