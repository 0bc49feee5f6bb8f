/*
 * Builds a small data folder on disk, opens its bundle through a harness, and checks that
 * templates, live objects and scenes come out with the right references and go away without
 * leftovers. Asynchronous requests are followed by harness steps, and their results are read only
 * after those. One registered test component carries references within and out of its tree, so a
 * copy that points at the wrong object shows up. The later tests load, unload and rewrite the two
 * scenes of the bundle, and the last one unloads a scene whose own component interferes from its
 * destroy callback.
 */
#include "engine/assets/Bundle.h"
#include "engine/scene/SceneIO.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace engine;
using data::Json;

namespace {

// Points at other objects of its tree and counts its awakes.
struct Link : Behaviour {
    // A Ref tests false once its object is destroyed, which the unload tests below rely on. other
    // and peer are pointed inside the tree, at an object and at a component, while outside takes a
    // target beyond it.
    Ref<GameObject> other;
    Ref<Link> peer;
    Ref<Object> outside;
    int value = 0;
    int awakes = 0;
    void awake() override { ++awakes; }
    static void describe(data::Describe<Link>& d) {
        d.base<Behaviour>().field("other", &Link::other).field("peer", &Link::peer).field("outside", &Link::outside).field("value", &Link::value);
    }
};
// The comma expression registers the type during static initialization, before a test body runs,
// so "TestLink" in the JSON below can be resolved to Link.
const bool s_registered = (data::TypeRegistry::instance().add<Link>("TestLink"), true);

// Used both in the bundle's file list and in the template itself; the two must stay equal.
const char* kTemplateGuid = "5c0e0000-0000-4000-8000-000000000001";

// Objects and components share one id range: 1, 3 and 5 are objects, 2 and 4 are components, and a
// $ref may name either kind. The root's component refers to 3 and 4 before they appear in the
// document, so this also covers forward references.
Json templateDoc() {
    // Root (Link -> Child, peer -> the child's Link) > Child (Link -> Root) > Grandchild (inactive).
    return Json{{"format", "engine.template/1"},
                {"guid", kTemplateGuid},
                {"objects",
                 {{{"id", 1},
                   {"name", "Root"},
                   {"transform", {{"p", {1, 2, 3}}, {"r", {0, 0, 0, 1}}, {"s", {1, 1, 1}}}},
                   {"components", {{{"id", 2}, {"type", "TestLink"}, {"fields", {{"other", {{"$ref", 3}}}, {"peer", {{"$ref", 4}}}, {"value", 7}}}}}},
                   {"children",
                    {{{"id", 3},
                      {"name", "Child"},
                      {"layer", "UI"},
                      {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-10, -20}}}},
                      {"components", {{{"id", 4}, {"type", "TestLink"}, {"fields", {{"other", {{"$ref", 1}}}}}}}},
                      {"children", {{{"id", 5}, {"name", "Grandchild"}, {"active", false}}}}}}}}}}};
}

// Makes three objects: a root, its Leaf and Second. The name is also put before the root's name,
// giving HomeRoot and ExtraRoot, so paths stay distinct when both scenes are loaded although their
// ids are the same. "Nope" is registered nowhere here and provokes the unknown type warning.
Json sceneDoc(const std::string& name) {
    Json doc = Json::parse(R"({"format": "engine.scene/1", "objects": [
        {"id": 1, "name": "Root", "children": [{"id": 2, "name": "Leaf", "components": [{"id": 3, "type": "TestLink"}]}]},
        {"id": 4, "name": "Second", "components": [{"id": 5, "type": "Nope"}]}]})");
    doc["name"] = name;
    doc["objects"][0]["name"] = name + "Root";
    return doc;
}

// The random suffix keeps test runs from sharing a folder, and the destructor deletes the whole
// tree again.
struct DataFolder {
    fs::path root = fs::temp_directory_path() / ("hh_scene_" + std::to_string(std::random_device{}()));
    DataFolder() {
        fs::path b = root / "AssetBundles" / "levels";
        // Paths in the manifest are relative to the bundle folder, so the files written below must
        // sit at exactly these places.
        write(b / "bundle.json",
              Json{{"format", "engine.bundle/1"},
                   {"name", "levels"},
                   {"files", {{{"path", "Assets/Prefabs/Pair.json"}, {"guid", kTemplateGuid}}}},
                   {"scenes", {"Assets/Scenes/Home.scene", "Assets/Scenes/Extra.scene"}}});
        write(b / "Assets/Prefabs/Pair.json", templateDoc());
        write(b / "Assets/Scenes/Home.scene", sceneDoc("Home"));
        write(b / "Assets/Scenes/Extra.scene", sceneDoc("Extra"));
    }
    ~DataFolder() { fs::remove_all(root); }
    // An ofstream does not create missing folders, hence the first call. The stream is a
    // temporary, so the file is flushed and closed when the statement ends.
    static void write(const fs::path& p, const Json& j) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << j.dump(2);
    }
};

// Member order matters: data is built first, so the files exist before the harness gets their
// root, and it is destroyed last, after the bundle reference and the harness.
struct SceneFiles : ::testing::Test {
    DataFolder data;
    Harness h{HarnessConfig{data.root}};
    Ref<Bundle> bundle;
    SceneFiles() {
        auto op = Bundle::openAsync(data.root / "AssetBundles" / "levels");
        h.step(2);
        bundle = op->result();
    }
    // Gives null when the load yields nothing or an asset of another type, so the caller asserts
    // on it before use.
    TemplateAsset* loadTemplate() {
        auto op = bundle->loadAssetAsync<TemplateAsset>("Assets/Prefabs/Pair.json");
        h.step(2);
        return dynamic_cast<TemplateAsset*>(op->result().get());
    }
};

TEST_F(SceneFiles, TemplateFromAPackageInstantiatesTwiceWithIndependentCopies) {
    ASSERT_TRUE(bundle);
    TemplateAsset* t = loadTemplate();
    ASSERT_NE(t, nullptr);
    GameObject* parent = world().createObject("Parent");
    GameObject* a = world().instantiate(*t, &parent->transform());
    GameObject* b = world().instantiate(*t, &parent->transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->transform().childCount(), 2);

    for (GameObject* copy : {a, b}) {
        auto* rootLink = copy->getComponent<Link>();
        GameObject* child = &copy->transform().child(0)->gameObject();
        auto* childLink = child->getComponent<Link>();
        ASSERT_TRUE(rootLink && childLink);
        // Cross-references point inside the same copy.
        EXPECT_EQ(rootLink->other.get(), child);
        EXPECT_EQ(rootLink->peer.get(), childLink);
        EXPECT_EQ(childLink->other.get(), copy);
        EXPECT_EQ(rootLink->value, 7);
        EXPECT_EQ(rootLink->awakes, 1);
        // The template says "UI" by name; the object holds the layer's number.
        EXPECT_EQ(child->layer, 5);
        EXPECT_EQ(copy->transform().localPosition(), vec3(1, 2, 3));
        EXPECT_FLOAT_EQ(child->rectTransform()->sizeDelta.y, -20);
        EXPECT_FALSE(child->transform().child(0)->gameObject().activeSelf());
    }
    // The fields must be separate per copy: 99 written into one leaves the other at the template's
    // 7.
    a->getComponent<Link>()->value = 99;
    EXPECT_EQ(b->getComponent<Link>()->value, 7);
    world().destroyImmediate(a);
    // Had the second copy's reference pointed into the first, it would be empty after the destroy.
    EXPECT_TRUE(b->getComponent<Link>()->other);
}

TEST_F(SceneFiles, InstantiatingALiveObjectCopiesInsideAndKeepsOutsideReferences) {
    GameObject* elsewhere = world().createObject("Elsewhere");
    GameObject* orig = world().createObject("Orig");
    GameObject* kid = world().createObject("Kid", &orig->transform());
    auto* link = orig->addComponent<Link>();
    // The target lies in the copied subtree, so the copy must point at its own kid; elsewhere lies
    // outside it and must stay the same object.
    link->other = kid;
    link->outside = elsewhere;
    link->setEnabled(false);
    orig->transform().setLocalPosition({5, 0, 0});
    GameObject* copy = world().instantiate(*orig, nullptr, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Orig");
    auto* cl = copy->getComponent<Link>();
    EXPECT_EQ(cl->other.get(), &copy->transform().child(0)->gameObject());
    EXPECT_EQ(cl->outside.get(), elsewhere);
    EXPECT_FALSE(cl->enabled());
    EXPECT_EQ(cl->awakes, 1);   // disabled behaviours still awake
    EXPECT_EQ(copy->transform().localPosition(), vec3(5, 0, 0));
}

struct Undescribed : Behaviour {};   // never registered

// The failure is limited to one component: the error gives the root's name and the path of the
// object holding it, and the copy is still returned.
TEST_F(SceneFiles, InstantiatingAComponentWithNoDescriptionIsAnErrorNamingOriginalAndType) {
    GameObject* orig = world().createObject("Orig");
    GameObject* kid = world().createObject("Kid", &orig->transform());
    kid->addComponent<Undescribed>();
    kid->addComponent<Link>()->value = 3;
    GameObject* copy = world().instantiate(*orig);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "instantiate 'Orig': the component (anonymous namespace)::Undescribed of 'Orig/Kid' has no description"));
    GameObject& copiedKid = copy->transform().child(0)->gameObject();
    EXPECT_EQ(copiedKid.getComponent<Undescribed>(), nullptr);
    EXPECT_EQ(copiedKid.getComponent<Link>()->value, 3);   // the rest is copied
}

TEST_F(SceneFiles, AdditiveSceneUnloadsWithoutLeavingObjects) {
    auto home = world().loadSceneAsync("Assets/Scenes/Home.scene", LoadMode::Single);
    ASSERT_TRUE(home);
    h.step(2);
    ASSERT_TRUE(home->isDone());
    EXPECT_EQ(world().activeScene()->name(), "Home");
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "unknown component type 'Nope'"));
    // Taken after Home is in, so the later counts measure Extra alone: three more while loaded,
    // none after the unload.
    int before = world().objectCount();

    std::vector<std::string> loaded;
    world().sceneLoaded.push_back([&](Scene& s, LoadMode) { loaded.push_back(s.name()); });
    auto extra = world().loadSceneAsync("Assets/Scenes/Extra.scene", LoadMode::Additive);
    h.step(2);
    ASSERT_TRUE(extra->isDone());
    EXPECT_EQ(loaded, std::vector<std::string>{"Extra"});
    EXPECT_EQ(world().sceneCount(), 2);
    EXPECT_EQ(world().objectCount(), before + 3);
    // Held as a Ref rather than a pointer, so that it can be tested after the unload has destroyed
    // the object.
    Ref<GameObject> leaf(world().find("ExtraRoot/Leaf"));
    ASSERT_TRUE(leaf);
    EXPECT_EQ(world().find("HomeRoot/Leaf")->scene()->name(), "Home");

    auto un = world().unloadSceneAsync("Assets/Scenes/Extra.scene");
    ASSERT_TRUE(un);
    h.step(2);
    EXPECT_TRUE(un->isDone());
    EXPECT_FALSE(leaf);
    EXPECT_EQ(world().objectCount(), before);
    EXPECT_EQ(world().sceneCount(), 1);
    // A scene no longer loaded and a scene file that does not exist both give null instead of an
    // operation, so callers must check before waiting.
    EXPECT_EQ(world().unloadSceneAsync("Assets/Scenes/Extra.scene"), nullptr);
    EXPECT_EQ(world().loadSceneAsync("Assets/Scenes/Missing.scene", LoadMode::Additive), nullptr);
}

TEST_F(SceneFiles, SingleLoadKeepsOnlyThePersistentScene) {
    GameObject* keep = world().createObject("Keeper");
    world().dontDestroyOnLoad(keep);
    Ref<GameObject> gone(world().createObject("Gone"));
    // This form needs no harness step: the checks follow directly.
    world().loadSceneNow("Assets/Scenes/Home.scene", LoadMode::Single);
    EXPECT_FALSE(gone);
    EXPECT_EQ(world().find("Keeper"), keep);
    // The persistent scene comes last in the stable order.
    std::vector<std::string> names;
    world().forEachObject([&](GameObject& g) { names.push_back(g.name); });
    EXPECT_EQ(names.back(), "Keeper");
}

TEST_F(SceneFiles, SceneRoundTripsThroughItsFileForm) {
    world().loadSceneNow("Assets/Scenes/Home.scene", LoadMode::Single);
    Json written = scene::writeScene(*world().activeScene());
    EXPECT_EQ(written["objects"][0]["name"], "HomeRoot");
    EXPECT_EQ(written["objects"][0]["children"][0]["components"][0]["type"], "TestLink");
    // Written again from what it built, the form is stable.
    world().unloadScene(world().activeScene());
    // The first scene is unloaded before this, so the rebuilt objects come from the written JSON
    // alone.
    data::ReadContext ctx;
    Scene* s = world().createScene("Copy");
    scene::build(written["objects"], ctx, nullptr, s);
    data::Json again = scene::writeScene(*s);
    // The rebuilt scene is called "Copy", so the name is the one expected difference and is evened
    // out before comparing whole documents.
    again["name"] = written["name"];
    EXPECT_EQ(again, written);
}

} // namespace

namespace {

// Unloads its own scene and leaves a new object behind from onDestroy.
struct Messy : Behaviour {
    // Runs while the scene is already being unloaded, so the unload call is nested in the first
    // one, and the new object is made in the middle of the teardown.
    void onDestroy() override {
        world().unloadScene(gameObject().scene());
        world().createObject("Straggler");
    }
};

TEST_F(SceneFiles, UnloadSurvivesCallbacksThatUnloadAgainOrMakeObjects) {
    Scene* s = world().createScene("Messy");
    // M must be created inside s, so that unloading s is what triggers its onDestroy.
    world().setActiveScene(s);
    world().createObject("M")->addComponent<Messy>();
    int before = world().objectCount();
    std::vector<std::string> unloaded;
    world().sceneUnloaded.push_back([&](Scene& sc) { unloaded.push_back(sc.name()); });
    EXPECT_TRUE(world().unloadScene(s));
    // One entry, not two: the nested unload must not announce the scene again.
    EXPECT_EQ(unloaded, std::vector<std::string>{"Messy"});
    // Only M is missing from the count. A surviving Straggler would bring it back to the old
    // number.
    EXPECT_EQ(world().objectCount(), before - 1);
    EXPECT_EQ(world().find("Straggler"), nullptr);
}

} // namespace
