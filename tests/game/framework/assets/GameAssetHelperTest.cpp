/*
 * Drives GameAssetHelper through package loads, releases, lookups and scene calls against an
 * in-memory backend, and checks its reference counts, states, logs and errors. The fixture writes
 * a manifest to a temporary data folder, installs the backend and calls Init, so its tests start
 * from a freshly read graph of bundles. The backend finishes its work at a frame's async point, so
 * a test asks for something, steps the harness, and then looks at bundle records, captured log
 * lines and the backend's list of calls. The last test builds its own folder because it needs a
 * config without a manifest.
 */
#include "game/framework/assets/GameAssetHelper.h"

#include "engine/assets/AssetTypes.h"
#include "engine/data/Json.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>

namespace fs = std::filesystem;
using namespace Nerith::Framework;
using engine::Guid;
using engine::data::Json;

namespace {

// Only the low eight bits of n count, so guid(1) and guid(257) would be equal; file numbers have
// to stay within 0 to 255 to be distinct.
Guid guid(int n) {
    Guid g;
    g.bytes[0] = static_cast<std::uint8_t>(n);
    g.bytes[15] = 0xAB;
    return g;
}

// What each bundle holds: records of (file guid, local id, kind, path, aliases).
struct AssetEntry {
    // Entries with the same number belong to one asset file and share its GUID; the local id then
    // tells them apart, as with texture 0 and sprite 5 in file 1.
    int file;
    std::int64_t local;
    std::string kind;   // "texture", "sprite", "text"
    std::string path;
    std::vector<std::string> aliases;
};

// Stands in for the engine: ops complete at the next frame's async point, objects die with their bundle.
struct FakeBackend : AssetBundleBackend {
    // Keyed by bundle name, which doubles as the file name. SetUp builds the manifest records from
    // the same table that LoadManifest later turns into objects, so GUIDs and local ids agree on
    // both sides.
    std::map<std::string, std::vector<AssetEntry>> contents;
    // neverOpen is tested before failOpen, so a name in both hangs rather than fails. Tests fill
    // the first three; loadedScenes is kept by LoadScene and UnloadScene.
    std::set<std::string> failOpen, neverOpen, loadableScenes, loadedScenes;
    // A request is noted before its outcome is decided, so failed and hanging opens are counted
    // too.
    std::vector<std::string> calls;
    // Owns everything that goes away with one bundle. The manifest in objects points at its
    // neighbours by raw pointer, so they have to be kept and dropped together.
    struct Open {
        std::unique_ptr<engine::Bundle> bundle;
        std::vector<std::unique_ptr<engine::Object>> objects;
    };
    std::map<std::string, Open> open;

    engine::AsyncOpPtr<engine::Ref<engine::Bundle>> OpenBundle(const fs::path& file) override {
        std::string name = file.filename().string();
        calls.push_back("open " + name);
        auto op = std::make_shared<engine::AsyncOp<engine::Ref<engine::Bundle>>>();
        if (neverOpen.count(name)) return op;
        if (failOpen.count(name)) {
            op->setError("cannot open bundle " + file.string());
            op->start({}, {});
            return op;
        }
        // Captures a raw pointer because a shared one held in the op's own callback would make the
        // op keep itself alive. name and file are copied, as the callback runs after this call has
        // returned.
        op->start({}, [this, name, file, raw = op.get()] {
            engine::Bundle::Listing l;
            l.name = name;
            auto& o = open[name];
            o.bundle = std::make_unique<engine::Bundle>(file, l);
            raw->setResult(o.bundle.get());
        });
        return op;
    }

    engine::AsyncOpPtr<engine::Ref<engine::Object>> LoadManifest(engine::Bundle& bundle, const std::string& path) override {
        std::string name = bundle.bundleName();
        calls.push_back("manifest " + name);
        auto op = std::make_shared<engine::AsyncOp<engine::Ref<engine::Object>>>();
        EXPECT_EQ(path, "Assets/BuildAssetBundleTemp/" + name + ".asset");
        op->start({}, [this, name, raw = op.get()] {
            auto& o = open[name];
            auto m = std::make_unique<AssetBundleManifest>();
            // Keeps the order of contents within a file, so Icons.png lists texture0 and then
            // sprite5; the index checks in MultiObjectLookups rest on that order.
            std::map<int, std::vector<engine::Ref<engine::Object>>> byFile;
            for (auto& a : contents[name]) {
                std::unique_ptr<engine::Object> obj;
                if (a.kind == "texture") obj = std::make_unique<engine::Texture2D>();
                else if (a.kind == "sprite") obj = std::make_unique<engine::Sprite>();
                else obj = std::make_unique<engine::TextAsset>();
                obj->name = a.kind + std::to_string(a.local);
                // Both indexes take the raw pointer while obj still owns the object; after the
                // move below, obj.get() would be null.
                m->GameAssetMap.push_back({guid(a.file), a.local, obj.get()});
                byFile[a.file].emplace_back(obj.get());
                o.objects.push_back(std::move(obj));
            }
            for (auto& [file, objects] : byFile) m->GameAssetFileMap.push_back({guid(file), objects});
            // Publishes the pointer first, since m is empty once it has been moved into objects.
            raw->setResult(m.get());
            o.objects.push_back(std::move(m));
        });
        return op;
    }

    engine::AsyncOpPtr<void> UnloadBundle(engine::Bundle& bundle) override {
        std::string name = bundle.bundleName();
        calls.push_back("unload " + name);
        auto op = std::make_shared<engine::AsyncOp<void>>();
        // Captures the name by value: erasing the entry destroys the Bundle that the parameter
        // refers to. Until this callback runs, the bundle and its objects stay valid.
        op->start({}, [this, name] { open.erase(name); });
        return op;
    }

    // Returns null for a path not in loadableScenes, which the helper turns into an exception. A
    // loadable scene counts as loaded right away, before its op completes.
    std::shared_ptr<engine::AsyncOpBase> LoadScene(const std::string& path, LoadSceneMode mode) override {
        calls.push_back("load scene " + path + (mode == LoadSceneMode::Single ? " single" : " additive"));
        if (!loadableScenes.count(path)) return nullptr;
        loadedScenes.insert(path);
        auto op = std::make_shared<engine::AsyncOp<void>>();
        op->start({}, {});
        return op;
    }
    std::shared_ptr<engine::AsyncOpBase> UnloadScene(const std::string& path) override {
        calls.push_back("unload scene " + path);
        if (!loadedScenes.erase(path)) return nullptr;
        auto op = std::make_shared<engine::AsyncOp<void>>();
        op->start({}, {});
        return op;
    }
};

struct Fixture : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("hh_gah_" + std::to_string(std::random_device{}()));
    std::shared_ptr<FakeBackend> fake = std::make_shared<FakeBackend>();
    std::unique_ptr<engine::Harness> h;
    std::map<std::string, std::shared_ptr<AssetBundleRuntime>> bundles;

    // Bundles: shared (a texture file with a sprite, a text file), ui (depends on shared), scene (a scene),
    // orphan (in no package) and lonely (depends on orphan). Packages: A = ui + shared, B = shared,
    // Scenes = scene, Lonely = lonely.
    void SetUp() override {
        RegisterAssetTypes(engine::data::TypeRegistry::instance());
        fs::create_directories(root / "Resources/GameConfigs");
        write("BuildRuntimeConfig", Json{{"format", "engine.settings/1"}, {"type", "BuildRuntimeConfig"}, {"fields", Json::object()}});
        fake->contents["shared"] = {{1, 0, "texture", "Assets/UI/Icons.png", {"icons"}},
                                    {1, 5, "sprite", "Assets/UI/Icons.png", {"icon_coin"}},
                                    {2, 0, "text", "Assets/UI/Note.txt", {}}};
        fake->contents["ui"] = {{3, 0, "text", "Assets/UI/Hello.json", {"UIPages_Hello"}}};
        fake->contents["scene"] = {{4, 0, "scene", "Assets/Scenes/Main.scene", {"GameMain"}}};
        fake->contents["lonely"] = {{6, 0, "text", "Assets/Lonely.txt", {}}};
        fake->contents["orphan"] = {{7, 0, "text", "Assets/Orphan.txt", {}}};

        AssetBundleRuntimeConfig config;
        config.Manifest = std::make_shared<Manifest>();
        // One file record per file number. Both Icons.png entries have number 1, so the first
        // creates the record, the second finds it, and the two assets end up with the same
        // AssetFile.
        std::map<int, std::shared_ptr<GameAssetFileRuntime>> files;
        for (auto name : {"shared", "ui", "scene", "orphan", "lonely"}) {
            auto b = std::make_shared<AssetBundleRuntime>();
            b->Name = name;
            b->FileName = name;
            b->IsContainScene = std::string(name) == "scene";
            for (auto& a : fake->contents[name]) {
                auto r = std::make_shared<GameAssetRuntime>();
                r->AssetGuid = guid(a.file);
                r->LocalId = a.local;
                r->Aliases = a.aliases;
                auto& f = files[a.file];
                if (!f) {
                    f = std::make_shared<GameAssetFileRuntime>();
                    f->AssetPath = a.path;
                }
                r->AssetFile = f;
                b->GameAssetRuntimes.push_back(r);
            }
            bundles[name] = b;
            config.Manifest->AssetBundleList.push_back(b);
        }
        bundles["ui"]->Dependencies.push_back(bundles["shared"]);
        bundles["lonely"]->Dependencies.push_back(bundles["orphan"]);
        auto package = [&](const char* name, std::vector<const char*> bs) {
            auto p = std::make_shared<GameAssetPackageRuntime>();
            p->Name = name;
            for (auto* b : bs) p->AssetBundles.push_back(bundles[b]);
            config.Manifest->GameAssetPackages.push_back(p);
        };
        package("A", {"ui", "shared"});
        package("B", {"shared"});
        package("Scenes", {"scene"});
        package("Lonely", {"lonely"});
        // Stored and read back as the game reads it: the graph's shared records must stay shared.
        write("GameConfigs/AssetBundleRuntimeConfig", engine::data::writeSettings(config));

        // The harness is rooted at the folder just written, so the files have to be complete by
        // now. The fake is installed before Init, and so before a load could reach the real
        // bundles.
        h = std::make_unique<engine::Harness>(engine::HarnessConfig{root});
        GameAssetHelper::SetBackend(fake);
        GameAssetHelper::Init();
        // The records built above were only input to the stored config. State and RefCount change
        // on the records the helper read back, so tests must watch those.
        bundles.clear();
        for (auto& b : GameAssetHelper::GetManifest()->AssetBundleList) bundles[b->Name] = b;
    }
    // The harness goes first, while the folder it runs from still exists.
    void TearDown() override {
        h.reset();
        fs::remove_all(root);
    }
    // ofstream makes no directories, so the target folder must exist already.
    void write(const std::string& path, const Json& j) { std::ofstream(root / "Resources" / (path + ".json")) << j.dump(); }

    // Uses EXPECT because gtest's fatal ASSERT macros work only in functions returning void. A
    // null result is passed on for the caller to judge, and a faulted task throws from result().
    GameAssetPackageRuntime* load(const std::string& name) {
        auto task = GameAssetHelper::LoadPackage(name);
        EXPECT_TRUE(h->stepUntil([&] { return task.isDone(); }, 20));
        return task.result();
    }
    int unloads(const std::string& bundle) const {
        return static_cast<int>(std::count(fake->calls.begin(), fake->calls.end(), "unload " + bundle));
    }
};

} // namespace

using GameAssetHelperTest = Fixture;

// The count for shared runs 1 after A, 2 after B, still 2 after A is asked for again, 1 once A is
// released and 0 after B. ui follows A alone and closes with it.
TEST_F(GameAssetHelperTest, SharedBundlesStayOpenUntilEveryPackageThatWantsThemIsReleased) {
    auto* a = load("A");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsLoad);
    EXPECT_TRUE(h->log().contains(engine::LogLevel::Info, "游戏资产包[A]加载耗时："));
    // The shared manifest graph: the package's bundle is the one in the list.
    EXPECT_EQ(a->AssetBundles[1].get(), bundles["shared"].get());
    ASSERT_NE(load("B"), nullptr);
    ASSERT_NE(load("A"), nullptr) << "asking again does not count twice";
    EXPECT_EQ(bundles["shared"]->RefCount, 2);
    EXPECT_EQ(bundles["ui"]->RefCount, 1);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "open shared"), 1);

    GameAssetHelper::UnloadGameAssetPackage("A");
    h->step(3);
    EXPECT_EQ(unloads("ui"), 1);
    EXPECT_EQ(unloads("shared"), 0);
    EXPECT_EQ(bundles["ui"]->State, LoadState::None);
    EXPECT_EQ(bundles["shared"]->State, LoadState::LoadedManifest);
    GameAssetHelper::UnloadGameAssetPackage("B");
    GameAssetHelper::UnloadGameAssetPackage("NotAPackage");   // ignored
    h->step(3);
    EXPECT_EQ(unloads("shared"), 1);
    EXPECT_EQ(bundles["shared"]->State, LoadState::None);
    EXPECT_EQ(bundles["shared"]->RefCount, 0);
}

// The count drops to 0 and returns to 1 with no step in between. Unloading is decided during a
// step, by the count at that time, so the backend gets no unload call.
TEST_F(GameAssetHelperTest, ReleaseAndReloadBeforeTheNextStepClosesNothing) {
    ASSERT_NE(load("B"), nullptr);
    GameAssetHelper::UnloadGameAssetPackage("B");
    auto again = GameAssetHelper::LoadPackage("B");
    h->step(3);
    EXPECT_EQ(unloads("shared"), 0);
    EXPECT_EQ(bundles["shared"]->RefCount, 1);
    ASSERT_TRUE(again.isDone());
    EXPECT_NE(again.result(), nullptr);

    // Already loaded: completes at once, without waiting a frame.
    auto now = GameAssetHelper::LoadPackage("B");
    EXPECT_TRUE(now.isDone());
    EXPECT_TRUE(h->log().contains(engine::LogLevel::Info, "游戏资产包[B]加载耗时：0秒"));
}

TEST_F(GameAssetHelperTest, ReleaseDuringTheWaitEndsWithNoPackage) {
    auto task = GameAssetHelper::LoadPackage("A");
    // One step isn't enough for A, which has to open its bundles and then load their manifests, so
    // the release lands in the middle of the load.
    h->step(1);
    ASSERT_FALSE(task.isDone());
    GameAssetHelper::UnloadGameAssetPackage("A");
    ASSERT_TRUE(h->stepUntil([&] { return task.isDone(); }, 5));
    // A release during the load is an answer, not a fault: the task succeeds and carries null.
    EXPECT_TRUE(task.isSucceeded());
    EXPECT_EQ(task.result(), nullptr);
    EXPECT_TRUE(h->log().contains(engine::LogLevel::Warning, "游戏资产包[A]在加载完成前已被卸载"));

    // A scene package released in its wait fails instead of loading a scene of a closed bundle.
    auto scenes = GameAssetHelper::LoadScenePackage("Scenes", LoadSceneMode::Single, "GameMain", std::nullopt);
    // No step has run since the request, so the release arrives before the scene bundle can have
    // finished opening.
    GameAssetHelper::UnloadGameAssetPackage("Scenes");
    ASSERT_TRUE(h->stepUntil([&] { return scenes.isDone(); }, 5));
    EXPECT_TRUE(scenes.isFaulted());
    EXPECT_THROW(scenes.result(), std::runtime_error);
}

TEST_F(GameAssetHelperTest, PackageLoadsThatCannotFinishFailWithAnError) {
    // Unknown package: the task fails with the package's name.
    auto unknown = GameAssetHelper::LoadPackage("Nope");
    ASSERT_TRUE(unknown.isFaulted());
    try {
        unknown.result();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "游戏资产包[Nope]，不存在！");
    }

    // A dependency no package wants: the bundle waits in LoadedAB and the load gives up after the timeout.
    GameAssetHelper::SetLoadTimeout(0.5);
    auto lonely = GameAssetHelper::LoadPackage("Lonely");
    ASSERT_TRUE(h->stepUntil([&] { return lonely.isDone(); }, 60));
    EXPECT_TRUE(lonely.isFaulted());
    EXPECT_EQ(bundles["lonely"]->State, LoadState::LoadedAB);
    EXPECT_EQ(bundles["orphan"]->State, LoadState::None);
    EXPECT_TRUE(h->log().contains(engine::LogLevel::Error, "游戏资产包[Lonely]加载超时"));

    // A bundle that fails to open fails the load at once, with an error log, and is not retried every frame.
    fake->failOpen.insert("shared");
    auto b = GameAssetHelper::LoadPackage("B");
    ASSERT_TRUE(h->stepUntil([&] { return b.isDone(); }, 5));
    EXPECT_TRUE(b.isFaulted());
    EXPECT_TRUE(h->log().contains(engine::LogLevel::Error, "资源包[shared]打开失败"));
    h->step(5);
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "open shared"), 1);
    // Once released, a later request tries again.
    GameAssetHelper::UnloadGameAssetPackage("B");
    // One step lets the release take effect before the next request; without it the two could
    // cancel out, as in the release-and-reload test above.
    h->step();
    fake->failOpen.clear();
    EXPECT_NE(load("B"), nullptr);

    // An open that never completes is bounded as well.
    fake->neverOpen.insert("scene");
    auto scenes = GameAssetHelper::LoadPackage("Scenes");
    ASSERT_TRUE(h->stepUntil([&] { return scenes.isDone(); }, 60));
    EXPECT_TRUE(scenes.isFaulted());
}

TEST_F(GameAssetHelperTest, FindByAddressOrByGuidAndLocalId) {
    ASSERT_NE(load("B"), nullptr);
    // Drops the load's messages so that the warning count below covers the lookups alone,
    // including the one that finds no Sprite at local id 0.
    h->log().clear();
    // The alias names the texture record; by address a Sprite of the same file is found instead.
    auto byAlias = GameAssetHelper::FindAsset<engine::Sprite>("icons");
    ASSERT_TRUE(byAlias);
    EXPECT_EQ(byAlias->name, "sprite5");
    EXPECT_TRUE(GameAssetHelper::FindAsset<engine::Texture2D>("icons"));
    EXPECT_TRUE(GameAssetHelper::FindAsset<engine::Texture2D>("Assets/UI/Icons.png")) << "by asset path";
    EXPECT_TRUE(GameAssetHelper::FindAsset<engine::Sprite>(AssetAddressText(guid(1), 5))) << "by GUID_local text";
    // By GUID and local id there is no search among the file's other objects.
    EXPECT_FALSE(GameAssetHelper::FindAsset<engine::Sprite>(guid(1), 0));
    EXPECT_TRUE(GameAssetHelper::FindAsset<engine::Texture2D>(guid(1), 0));
    EXPECT_EQ(h->log().count(engine::LogLevel::Warning), 0);

    // Only B is loaded, so the cases cover two kinds of miss: addresses and ids absent from the
    // manifest, and Hello.json, which is listed but sits in the unopened ui bundle.
    struct Miss {
        std::function<void()> find;
        std::string warning;
    } misses[] = {
        {[] { GameAssetHelper::FindAsset<engine::Sprite>("nope"); },
         "资产查找失败！Address无效，请检查资产是否被收集！ Address：nope"},
        {[] { GameAssetHelper::FindAsset<engine::Sprite>(guid(9), 3); },
         "资产加载失败！AssetGuid_FileId无效，请检查资产是否被收集！ AssetGuid：" + guid(9).toString() + " FileId：3"},
        {[] { GameAssetHelper::FindAsset<engine::TextAsset>("UIPages_Hello"); },
         "目标资产未加载！Address：UIPages_Hello AssetPath：Assets/UI/Hello.json"},
        {[] { GameAssetHelper::FindAsset<engine::TextAsset>(guid(3), 0); },
         "目标资产未加载！AssetGuid：" + guid(3).toString() + " FileId：0 AssetPath：Assets/UI/Hello.json"},
        {[] { GameAssetHelper::GetAssetPath(guid(9), -2); },
         "资产查找失败！AssetGuid_FileId无效，请检查资产是否被收集！ AssetGuid：" + guid(9).toString() + " FileId：-2"},
    };
    for (auto& m : misses) {
        h->log().clear();
        m.find();
        EXPECT_EQ(h->log().texts(engine::LogLevel::Warning), std::vector<std::string>{m.warning});
    }
    EXPECT_EQ(GameAssetHelper::GetAssetPath(guid(2), 0), "Assets/UI/Note.txt");
    // ui isn't loaded here, so the answer comes from the manifest alone. GUID and local id must
    // both match: file 3 with local id 1 is unknown.
    EXPECT_TRUE(GameAssetHelper::IsAssetExistInManifest(guid(3), 0));
    EXPECT_FALSE(GameAssetHelper::IsAssetExistInManifest(guid(3), 1));
}

// Icons.png holds texture0 at index 0 and sprite5 at index 1. An index outside that range falls
// back to 0, but with no object of the wanted type there is nothing to fall back to and the result
// is empty.
TEST_F(GameAssetHelperTest, MultiObjectLookups) {
    ASSERT_NE(load("B"), nullptr);
    auto all = GameAssetHelper::FindMultiplyAssets<engine::Object>("Assets/UI/Icons.png");
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(GameAssetHelper::FindAssetInMultiply<engine::Object>("icons", 1)->name, "sprite5");
    EXPECT_EQ(GameAssetHelper::FindAssetInMultiply<engine::Object>("icons", 7)->name, "texture0") << "past the end: the first";
    EXPECT_EQ(GameAssetHelper::FindAssetInMultiply<engine::Object>("icons", -1)->name, "texture0");
    EXPECT_TRUE(GameAssetHelper::FindMultiplyAssets<engine::TextAsset>("icons").empty());
    EXPECT_FALSE(GameAssetHelper::FindAssetInMultiply<engine::TextAsset>("icons", 0));
}

// A handle outlives the sprite it was found for: get() then yields null and warns with the address
// used in the lookup.
TEST_F(GameAssetHelperTest, HandlesFoundBeforeAnUnloadReadNotLoaded) {
    ASSERT_NE(load("B"), nullptr);
    auto coin = GameAssetHelper::FindAsset<engine::Sprite>("icon_coin");
    ASSERT_TRUE(coin);
    GameAssetHelper::UnloadGameAssetPackage("B");
    h->step(3);
    // Cleared after the steps so that the warning checked below comes from coin.get(). That check
    // precedes the new FindAsset, whose own miss logs the same text.
    h->log().clear();
    EXPECT_EQ(coin.get(), nullptr);
    EXPECT_TRUE(h->log().contains(engine::LogLevel::Warning, "目标资产未加载！Address：icon_coin AssetPath：Assets/UI/Icons.png"));
    EXPECT_FALSE(GameAssetHelper::FindAsset<engine::Sprite>("icon_coin"));
}

TEST_F(GameAssetHelperTest, SceneLoadAndUnloadByAlias) {
    // Fails both when nothing is thrown and when the text differs.
    auto expectThrow = [](const std::function<void()>& f, const std::string& message) {
        try {
            f();
            ADD_FAILURE() << "no exception, expected " << message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    expectThrow([] { GameAssetHelper::LoadSceneAsync("Nowhere", LoadSceneMode::Single); },
                "加载场景失败，资产别名[Nowhere]不存在,请检查配置");
    // The alias resolves, but loadableScenes is still empty, so the fake returns null; the message
    // names the path rather than the alias.
    expectThrow([] { GameAssetHelper::LoadSceneAsync("GameMain", LoadSceneMode::Single); },
                "加载场景失败, 没有找到名为[Assets/Scenes/Main.scene]的场景");
    expectThrow([] { GameAssetHelper::UnloadSceneAsync("Nowhere"); }, "卸载场景失败，资产别名[Nowhere]不存在,请检查配置");
    expectThrow([] { GameAssetHelper::UnloadSceneAsync("GameMain"); },
                "卸载场景失败, 此场景没有被加载过[Assets/Scenes/Main.scene]");

    fake->loadableScenes = {"Assets/Scenes/Main.scene", "Assets/UI/Hello.json"};
    auto task = GameAssetHelper::LoadScenePackage("Scenes", LoadSceneMode::Single, "GameMain", "UIPages_Hello");
    ASSERT_TRUE(h->stepUntil([&] { return task.isDone(); }, 20));
    EXPECT_TRUE(task.isSucceeded());
    EXPECT_NE(std::find(fake->calls.begin(), fake->calls.end(), "load scene Assets/Scenes/Main.scene single"), fake->calls.end());
    // The last call being the additive one shows that the optional extra scene follows the main
    // scene.
    EXPECT_EQ(fake->calls.back(), "load scene Assets/UI/Hello.json additive");
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "manifest scene"), 0) << "scene bundles have no manifest";
    EXPECT_TRUE(GameAssetHelper::UnloadSceneAsync("GameMain"));
}

TEST(GameAssetHelperInit, WithoutAManifestInitFails) {
    fs::path root = fs::temp_directory_path() / ("hh_gah_none_" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "Resources/GameConfigs");
    std::ofstream(root / "Resources/BuildRuntimeConfig.json")
        << R"({"format":"engine.settings/1","type":"BuildRuntimeConfig","fields":{}})";
    // A readable config that has no Manifest field, so Init gets past reading it and fails on the
    // null manifest.
    std::ofstream(root / "Resources/GameConfigs/AssetBundleRuntimeConfig.json")
        << R"({"format":"engine.settings/1","type":"AssetBundleRuntimeConfig","fields":{"EnableCdn":false}})";
    {
        // Lives in its own block so the harness is gone before the folder is removed.
        engine::Harness h{engine::HarnessConfig{root}};
        try {
            GameAssetHelper::Init();
            ADD_FAILURE();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Manifest is null");
        }
        EXPECT_THROW(GameAssetHelper::LoadSceneAsync("x", LoadSceneMode::Single), std::runtime_error);
    }
    fs::remove_all(root);
}
