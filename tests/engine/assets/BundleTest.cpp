/*
 * Writes a small data folder to the temp directory, points a Harness at it, and loads bundles and
 * resources from real files. An operation is started, frames are stepped until it completes, and
 * only then is its result read. The tests cover when and in which order operations complete, which
 * objects come back, and how long those objects live. Refs are used as probes: one turns false
 * once its object is destroyed.
 */
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Resources.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/SettingsAsset.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using namespace engine;
using data::Json;

namespace {

const char* kIconsGuid = "0a1b2c3d-0000-4000-8000-000000000001";
const char* kPanelGuid = "0a1b2c3d-0000-4000-8000-000000000002";

// Owns the folder on disk: the constructor writes it and the destructor deletes it whole. The
// random number in the name keeps test processes running at the same time out of each other's
// files.
struct DataFolder {
    fs::path root = fs::temp_directory_path() / ("hh_assets_" + std::to_string(std::random_device{}()));
    DataFolder() {
        fs::path b = root / "AssetBundles" / "ui";
        // The manifest shows both ways to place a file: Icons.json lies at its own path inside the
        // bundle, while the panel's "file" entry sends its path to files/Panel.json. It lists the
        // sprite coin but not gem, which appears only in the texture file.
        write(b / "bundle.json",
              Json{{"format", "engine.bundle/1"},
                   {"name", "ui"},
                   {"files",
                    {{{"path", "Assets/UI/Icons.json"},
                      {"guid", kIconsGuid},
                      {"objects", {{{"local", 0}, {"type", "Texture2D"}, {"name", "Icons"}},
                                   {{"local", 21}, {"type", "Sprite"}, {"name", "coin"}}}}},
                     {{"path", "Assets/UI/Panel.json"}, {"guid", kPanelGuid}, {"file", "files/Panel.json"}}}},
                   {"scenes", {"Assets/Scenes/Home.scene"}}});
        write(b / "Assets/UI/Icons.json",
              Json{{"format", "engine.texture/1"},
                   {"guid", kIconsGuid},
                   {"width", 64},
                   {"height", 32},
                   {"sprites", {{{"local", 21}, {"name", "coin"}, {"rect", {0, 0, 32, 32}}},
                                {{"local", 22}, {"name", "gem"}, {"rect", {32, 0, 32, 32}}}}}});
        // A text asset whose content is another file's sprite, by GUID and local id.
        write(b / "files/Panel.json", Json{{"format", "engine.text/1"}, {"guid", kPanelGuid}, {"text", "panel"}});
        write(root / "Resources/GameConfigs/Note.json", Json{{"format", "engine.text/1"}, {"text", "hello"}});
        fs::create_directories(root / "Resources/Data");
        // The explicit length keeps the zero byte; built from the bare literal, the string would
        // end after one byte.
        std::ofstream(root / "Resources/Data/table.bytes", std::ios::binary) << std::string("\x01\x00\x02", 3);
    }
    ~DataFolder() { fs::remove_all(root); }
    static void write(const fs::path& p, const Json& j) {
        // An ofstream creates no directories, so the parents must exist first.
        fs::create_directories(p.parent_path());
        std::ofstream(p) << j.dump(2);
    }
    fs::path bundle() const { return root / "AssetBundles" / "ui"; }
};

// Member order matters: the harness needs the folder's path when it is built, and as the later
// member it is destroyed before the folder is deleted.
struct Fixture : ::testing::Test {
    DataFolder data;
    Harness h{HarnessConfig{data.root}};
};

} // namespace

using BundleTest = Fixture;

TEST(BundleLatency, OperationsCompleteAtTheAsyncPointAfterTheirLatencyInStartOrder) {
    DataFolder data;
    // A fresh harness for each latency restarts the frame count, so the expected completion frame
    // is simply 1 + latency: frame 1 for 0, frame 4 for 3.
    for (int latency : {0, 3}) {
        SCOPED_TRACE(latency);
        Harness hh{HarnessConfig{data.root}};
        asyncops::setLatencyFrames(latency);
        std::vector<std::string> order;
        std::vector<int> frames;
        auto open = Bundle::openAsync(data.bundle());
        open->onCompleted([&](auto&) {
            order.push_back("open");
            frames.push_back(time().frameCount);
            EXPECT_EQ(hh.engine().currentPoint(), FramePoint::AsyncOps);
        });
        auto missing = Bundle::openAsync(data.root / "AssetBundles" / "nope");
        missing->onCompleted([&](auto&) { order.push_back("missing"); });
        // With latency 0 this steps no frame at all, and even then the open is not done:
        // completion waits for the async point of a later frame.
        hh.step(latency);
        EXPECT_FALSE(open->isDone());
        hh.step(1);
        ASSERT_TRUE(open->isDone());
        EXPECT_EQ(frames, (std::vector<int>{1 + latency}));
        EXPECT_EQ(order, (std::vector<std::string>{"open", "missing"}));
        ASSERT_TRUE(open->result());
        EXPECT_TRUE(open->error().empty());
        // A missing folder completes in turn like any other operation, with an empty result and an
        // error text.
        EXPECT_TRUE(missing->failed());
        EXPECT_FALSE(missing->result());
        EXPECT_NE(missing->error().find("cannot open bundle"), std::string::npos);

        Bundle& b = *open->result();
        EXPECT_EQ(b.scenePaths(), (std::vector<std::string>{"Assets/Scenes/Home.scene"}));
        EXPECT_EQ(bundles::withScene("Assets/Scenes/Home.scene"), &b);
        auto load = b.loadAssetAsync<Texture2D>("Assets/UI/Icons.json");
        int started = time().frameCount;
        hh.stepUntil([&] { return load->isDone(); }, 10);
        // The same rule counted from the frame in which the load was started.
        EXPECT_EQ(time().frameCount, started + 1 + latency);
    }
}

TEST_F(BundleTest, OnWorkerThreadsOperationsStillCompleteOnTheMainThreadAtTheAsyncPoint) {
    asyncops::setRepeatable(false);
    // Both start with values that fail the checks below, so a listener that never ran cannot pass.
    bool onMain = false;
    FramePoint at = FramePoint::FrameStart;
    auto open = Bundle::openAsync(data.bundle());
    open->onCompleted([&](auto&) {
        onMain = Engine::onMainThread();
        at = h.engine().currentPoint();
    });
    // Fake frames are far quicker than real ones: give the workers real time between them.
    auto stepUntilDone = [&](AsyncOpBase& op) {
        // The bound of 5000 rounds, each sleeping at least a millisecond, makes a stuck operation
        // fail the test instead of hanging it.
        for (int i = 0; i < 5000 && !op.isDone(); ++i) {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return op.isDone();
    };
    ASSERT_TRUE(stepUntilDone(*open));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(at, FramePoint::AsyncOps);
    auto load = open->result()->loadAssetAsync<Texture2D>("Assets/UI/Icons.json");
    ASSERT_TRUE(stepUntilDone(*load));
    EXPECT_TRUE(load->result());
}

TEST_F(BundleTest, LoadsGiveOneObjectPerPathCheckTheTypeAndDieOnUnload) {
    auto open = Bundle::openAsync(data.bundle());
    h.step();
    Bundle& b = *open->result();
    // Five requests are started before one step, and all of them are complete after it.
    auto tex = b.loadAssetAsync<Texture2D>("Assets/UI/Icons.json");
    auto again = b.loadAssetAsync("Assets/UI/Icons.json", typeid(Texture2D));
    auto wrong = b.loadAssetAsync<Sprite>("Assets/UI/Icons.json");
    auto subs = b.loadAssetWithSubAssetsAsync("Assets/UI/Icons.json", typeid(Sprite));
    auto absent = b.loadAssetAsync("Assets/UI/None.json");
    h.step();
    ASSERT_TRUE(tex->result());
    EXPECT_EQ(tex->result().get(), again->result().get());
    EXPECT_EQ(static_cast<Texture2D*>(tex->result().get())->width, 64);
    EXPECT_FALSE(wrong->result()) << "a main object of another type is an empty result";
    EXPECT_TRUE(wrong->error().empty());
    // Both sprites of the texture file are returned, coin and gem, although the manifest names
    // only coin.
    ASSERT_EQ(subs->result().size(), 2u);
    auto coin = subs->result()[0].as<Sprite>();
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(coin->texture.get(), tex->result().get());
    EXPECT_TRUE(absent->failed());

    Ref<Object> kept = tex->result();
    // The unload destroys the bundle itself, so b must not be used after the step; this Ref can
    // still be asked whether it is gone.
    Ref<Bundle> bundleRef(&b);
    auto unload = b.unloadAsync(true);
    EXPECT_TRUE(kept) << "objects live until the unload completes";
    h.step();
    EXPECT_TRUE(unload->isDone());
    // Holding a Ref does not keep an object alive through an unload with true; the Ref turns false
    // instead of dangling.
    EXPECT_FALSE(kept);
    EXPECT_FALSE(coin);
    EXPECT_FALSE(bundleRef);
    EXPECT_TRUE(bundles::open().empty());
}

TEST_F(BundleTest, ReopenWhileTheUnloadIsPendingGivesANewBundleAfterTheUnload) {
    auto open = Bundle::openAsync(data.bundle());
    h.step();
    Ref<Bundle> first = open->result();
    auto tex = first->loadAssetAsync<Texture2D>("Assets/UI/Icons.json");
    h.step();
    Ref<Object> oldTex = tex->result();
    std::vector<std::string> order;
    auto unload = first->unloadAsync(true);
    unload->onCompleted([&](auto&) { order.push_back("unload"); });
    // A load started on a bundle being unloaded fails rather than handing out an object about to die.
    auto late = first->loadAssetAsync<Texture2D>("Assets/UI/Icons.json");
    // The folder is opened again before the old bundle is gone. Operations complete in the order
    // they were started, so the unload ends first and the new bundle is the only one open
    // afterwards.
    auto reopen = Bundle::openAsync(data.bundle());
    reopen->onCompleted([&](auto&) { order.push_back("open"); });
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"unload", "open"}));
    EXPECT_TRUE(late->failed());
    EXPECT_FALSE(first);
    EXPECT_FALSE(oldTex);
    ASSERT_TRUE(reopen->result());
    EXPECT_EQ(bundles::open().size(), 1u);
}

// The folder is taken by value because the coroutine outlives the call: a reference to the
// temporary passed in would dangle after the first suspension. The two out pointers must stay
// valid until the task is done.
Task<void> openAndLoad(fs::path folder, Ref<Object>* got, int* frameSeen) {
    auto open = Bundle::openAsync(folder);
    Ref<Bundle> b = co_await *open;
    auto load = b->loadAssetAsync<Texture2D>("Assets/UI/Icons.json");
    *got = co_await *load;
    *frameSeen = time().frameCount;
}

TEST_F(BundleTest, TasksAwaitOperations) {
    Ref<Object> got;
    int frameSeen = 0;
    auto task = openAndLoad(data.bundle(), &got, &frameSeen);
    h.stepUntil([&] { return task.isDone(); }, 10);
    EXPECT_TRUE(got);
    // The open completes in frame 1 and the task starts its load on resuming, so the load
    // completes in frame 2.
    EXPECT_EQ(frameSeen, 2);
}

TEST_F(BundleTest, AResourceDocumentAboveTheCapIsRefusedUnread) {
    // A valid document padded one byte past the cap: read whole, it would load.
    std::string text = Json{{"format", "engine.text/1"}, {"text", "huge"}}.dump();
    // Spaces after a JSON document are legal, so size is the one thing wrong with it.
    text.resize(data::kMaxSettingsFileBytes + 1, ' ');
    std::ofstream(data.root / "Resources/GameConfigs/Huge.json", std::ios::binary) << text;
    // Set up before the load so that the warning is captured.
    LogCapture log;
    EXPECT_FALSE(resources::load<TextAsset>("GameConfigs/Huge"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "larger than"));
}

TEST_F(BundleTest, ResourcesLoadObjectsAndBytesFromTheResourcesFolder) {
    auto note = resources::load<TextAsset>("GameConfigs/Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "hello");
    EXPECT_EQ(resources::load<TextAsset>("GameConfigs/Note").get(), note.get()) << "cached per path";
    EXPECT_FALSE(resources::load<Texture2D>("GameConfigs/Note")) << "wrong type";
    EXPECT_FALSE(resources::load<TextAsset>("GameConfigs/Missing"));
    // That file exists and holds a text asset, so the empty result shows that a path may not climb
    // out of the resources folder.
    EXPECT_FALSE(resources::load<TextAsset>("../AssetBundles/ui/files/Panel"));
    auto bytes = resources::loadBytes("Data/table");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3u);
    EXPECT_FALSE(resources::loadBytes("Data/none"));

    // The id is kept as a number because the object will be gone; comparing addresses would prove
    // little, as a new object may get the old one's memory.
    const int firstId = note->instanceId();
    resources::unloadUnused();
    EXPECT_TRUE(note) << "still referenced";
    // Drops the one Ref left to the note, so the next sweep may free it and the cache must load it
    // again.
    note = {};
    resources::unloadUnused();
    Ref<TextAsset> fresh = resources::load<TextAsset>("GameConfigs/Note");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->instanceId(), firstId) << "dropped once nobody referenced it, loaded again";
}
