// A frame of the actor engine with N walking actors: each walks a long zig-zag path, its walk group re-picks
// between two clips every 0.5 to 1.5 s (unscaled), each clip switching an effect on a bone, and every actor
// casts a blob shadow that the shadow mesh takes in. One iteration is one engine frame plus the actors' step
// and the shadows' tick, as the sim drives them. "allocs" counts heap allocations of one steady frame.
// GoalRatio reports "x2000_over_x200", the 2000-actor frame over the 200-actor frame, from one run.
#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include "cfg/rows/ActorAnim.h"
#include "cfg/rows/ActorAnimGroup.h"
#include "cfg/rows/ActorAnimGroup_Random.h"
#include "cfg/rows/AnimRandomWeight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/BuildPaths.h"
#include "engine/testing/Harness.h"
#include "game/actor/engine/ActorManager.h"
#include "game/view/shadows/ActorShadowsManager.h"
#include "tests/game/view/render/fastskin/FastSkinTestAssets.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

using namespace AppLogic;

namespace {

// The rows are built in memory and tied together by raw pointers: config points at walk, and the
// weights point at the rows in anims. Those owners have to outlive whatever still reads config.
struct Rows {
    std::vector<std::unique_ptr<cfg::Hearthold::ActorAnim>> anims;
    std::shared_ptr<cfg::Hearthold::ActorAnimGroup> walk = std::make_shared<cfg::Hearthold::ActorAnimGroup>();
    ActorAnimGroupConfig config;
    Rows() {
        auto kind = std::make_shared<cfg::Hearthold::ActorAnimGroup_Random>();
        kind->MinInterval = 0.5f;
        kind->MaxInterval = 1.5f;
        const std::pair<const char *, const char *> clips[] = {{"walk", "Hearts"}, {"run", "Sparkle"}};
        for (auto [clip, effect] : clips) {
            auto a = std::make_unique<cfg::Hearthold::ActorAnim>();
            a->Name = clip;
            a->AnimName = clip;
            a->TargetMoveSpeed = 1.2f;
            a->EffectList.push_back(cfg::Text(effect));
            auto w = std::make_shared<cfg::Hearthold::AnimRandomWeight>();
            w->AnimName = clip;
            // The raw pointer is taken before a moves into anims. Moving a unique_ptr, or growing
            // the vector, leaves the row itself in place, so the reference stays valid.
            w->AnimName_Ref = a.get();
            w->Weight = 1;
            kind->AnimList.push_back(w);
            anims.push_back(std::move(a));
        }
        walk->Type = kind;
        // Both names lead to the same group, so a lookup of "Idle" gives the same clips, effects
        // and intervals as "Walk".
        config = {{"Walk", walk.get()}, {"Idle", walk.get()}};
    }
};

// N walking actors, settled in: every actor has re-picked and attached both effects once.
struct Crowd {
    // Members are destroyed in reverse order. With the harness first, its world is up before the
    // constructor creates objects and is still there while actors, rows and the assets go.
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    Rows rows;
    // Template objects by address. The pointers do not own; the objects are made through the
    // engine's world.
    std::map<std::string, engine::GameObject *> templates;
    std::unique_ptr<SkeletonAsset> skeleton;
    engine::Material skinMaterial;
    std::unique_ptr<SkeletalMeshAsset> skinAsset;
    ActorManager actors;
    ActorShadowsManager *shadows = nullptr;

    explicit Crowd(int n) {
        // The game runs without a recording: the harness's Recording back end would copy every frame's draws.
        engine::render::renderSystem().setBackend(engine::render::Backend::Off);
        // Creates an inactive object and files it under its address, where the template lookup
        // finds it.
        auto make = [&](const std::string &address) {
            auto *o = engine::world().createObject(address);
            o->setActive(false);
            templates[address] = o;
            return o;
        };
        make("Proxy")->addComponent<ActorSceneProxy>();
        auto *mesh = make("Mesh");
        // The same positions go to the skeleton and to the mesh, so the two agree on where the
        // four bones are.
        const std::vector<glm::vec3> bones = {{0, 1.7f, 0}, {0, 0, 0}, {-0.12f, 0, 0.08f}, {0.12f, 0, 0.08f}};
        skeleton = fastskintest::MakeSkeleton({{"walk", 26}, {"run", 26}, {"idle", 26}}, 4,
                                              {"Head", "root", "Toes_L", "Toes_R"}, bones);
        skeleton->name = "Skeleton_Bench";
        skinAsset = fastskintest::MakeMesh(skeleton.get(), {8}, &skinMaterial, &skinMaterial, bones);
        mesh->addComponent<engine::MeshFilter>();
        mesh->addComponent<engine::MeshRenderer>();
        mesh->addComponent<FastSkinMesh>()->SetSkeletalMeshAsset(skinAsset.get());
        // The lookup below answers an unknown address with the Mesh template. Effects therefore
        // need entries of their own, or an effect's address would yield the actor mesh.
        for (const char *fx : {"Effects/fx_hearts", "Effects/fx_sparkle", "Effects/fx_sweat", "Effects/fx_zzz"})
            make(fx);

        // The lookup captures this and reads templates on each call, so the Crowd must stay where
        // it was built for as long as actors can use it.
        actors.SetTemplateLookup([this](const std::string &address) -> const engine::Object * {
            auto it = templates.find(address);
            return it != templates.end() ? it->second : templates["Mesh"];
        });
        auto *holder = engine::world().createObject("ActorShadows");
        holder->addComponent<engine::MeshFilter>();
        holder->addComponent<engine::MeshRenderer>();
        shadows = holder->addComponent<ActorShadowsManager>();
        shadows->DirectDrawInit();
        // The lookup and the shadow manager are handed over before Init, and all three steps come
        // before the first Spawn.
        actors.SetShadows(shadows);
        actors.Init();

        // 400 points with x switching between 0 and 5 while z grows by 0.5: point 3 is (5, 0,
        // 1.5). The path is about 2005 units long, some 28 minutes at a speed of 1.2, against the
        // 4 s of settling below.
        std::vector<glm::vec3> path;
        for (int i = 0; i < 400; ++i)
            path.emplace_back(static_cast<float>(i % 2) * 5, 0, static_cast<float>(i) * 0.5f);
        for (int i = 0; i < n; ++i) {
            ActorHandle a = actors.Spawn(glm::vec3(0), glm::quat(1, 0, 0, 0), 1.2f, 3.5f, "Proxy", "Mesh", 0,
                                         &rows.config, nullptr);
            // Each actor gets its own copy, shifted sideways by i % 40: actor 43 walks 3 units to
            // the right of the base path, on the same line as actor 3.
            std::vector<glm::vec3> own = path;
            for (auto &p : own)
                p.x += static_cast<float>(i % 40);
            a.PathMove(own);
        }
        // 240 frames of 1/60 s make 4 s, more than two of the longest 1.5 s re-pick intervals, so
        // the start-up work lies behind the crowd before anyone measures it.
        for (int i = 0; i < 240; ++i)
            Frame();
    }
    // The shadows tick last, after the actors' update, so they follow the positions of this frame
    // and not of the one before.
    void Frame() {
        h.step();
        const float dt = 1.0f / 60;
        actors.Update(0, dt, dt);
        shadows->Tick();
    }
};

// Building and settling the crowd happens ahead of the timed loop. The allocation count comes from
// one extra frame after it, so counting adds nothing to the measured time, and "shadows" is read
// from that same extra frame.
void BM_ActorFrame(benchmark::State &state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        crowd.Frame();
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { crowd.Frame(); }));
    state.counters["shadows"] = crowd.shadows->LastFrameQuads();
}

BENCHMARK(BM_ActorFrame)->Arg(50)->Arg(200)->Arg(800)->Arg(2000)->Unit(benchmark::kMillisecond);

// CPU time of the calling thread in seconds; 2 s and 500,000,000 ns give 2.5. It stands still
// while the thread is not scheduled, and it leaves out work done on other threads.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The crowd's frame at 2000 actors over its frame at 200 (goal: at most 11), from rounds that build each crowd
// in turn, so a change in the machine's load between them shows in neither; the median of the rounds' ratios.
void GoalRatio(benchmark::State &state) {
    std::vector<double> ratios, small, large;
    // Mean CPU seconds per frame for a crowd of n. The clock starts after the constructor has
    // settled the crowd, and the result is worked out before the crowd is destroyed, so neither
    // setup nor teardown counts. The crowd is local, so two never exist at once.
    auto perFrame = [](int n, int frames) {
        Crowd crowd(n);
        const double t0 = ThreadSeconds();
        for (int i = 0; i < frames; ++i)
            crowd.Frame();
        return (ThreadSeconds() - t0) / frames;
    };
    for (auto _ : state)
        for (int r = 0; r < 5; ++r) {
            // The frame counts mirror the crowd sizes: 200 actors for 2000 frames and 2000 actors
            // for 200 frames are both 400,000 actor frames, so both samples cover a similar amount
            // of work. A cost that grows linearly gives a ratio of 10; 0.2 ms against 2.1 ms would
            // give 10.5.
            const double a = perFrame(200, 2000), b = perFrame(2000, 200);
            small.push_back(a);
            large.push_back(b);
            ratios.push_back(b / a);
        }
    // Takes its argument by value, so sorting leaves the caller's samples in order. It needs at
    // least one sample; the five rounds give five, and index 5 / 2 = 2 is the true middle.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["x2000_over_x200"] = median(ratios);
    // The two times are medians of their own, so dividing them need not give exactly the ratio
    // above, which is the median of per-round ratios.
    state.counters["ms200"] = median(small) * 1e3;
    state.counters["ms2000"] = median(large) * 1e3;
}
// One iteration already holds all five rounds. Its reported time includes building the crowds, so
// the result is in the counters and not in the time.
BENCHMARK(GoalRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// --- Points and queues.

#include "engine/nav/NavMesh.h"
#include "engine/nav/bake/NavBake.h"
#include "game/actor/NavMeshQueryManager.h"
#include "game/actor/points/ActorQueueManager.h"
#include "game/actor/points/InteractionPoint.h"
#include "game/actor/points/InteractionPointManager.h"
#include "game/actor/points/PointOwner.h"

namespace {

// A zone controller for the points below it, bound from the start.
class BenchZone : public engine::Behaviour, public PointDevZoneOwner {
public:
    // Stays 0 until the creator sets it; PointOwnerKeys reads it at each call, so a later change
    // shows at once.
    int id = 0;
    std::optional<Keys> PointOwnerKeys() const override { return Keys{0, id}; }
    int PointOwnerImpress() const override { return 0; }
    engine::Transform *PointEnvAnimRoot() override { return &transform(); }
    std::string PointOwnerName() const override { return gameObject().name; }
};

// Creates an object with one component T and lets fill set the fields while the object is
// inactive, so that activation already sees them. Anything a caller sets through the returned
// pointer comes after activation. The pointer does not own the component.
template <class T, class F> T *Make(const std::string &name, engine::Transform *parent, glm::vec3 at, F &&fill) {
    auto *o = engine::world().createObject(name, parent);
    o->setActive(false);
    o->transform().setPosition(at);
    T *t = o->addComponent<T>();
    fill(*t);
    o->setActive(true);
    return t;
}

// Three typed queries (a tag, a zone id, a facility id) over N points in 40 zones, into a reused list.
void BM_PointQuery(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    InteractionPointManager points;
    points.Init();
    std::vector<BenchZone *> zones;
    for (int z = 0; z < 40; ++z) {
        auto *zone = engine::world().createObject("Zone")->addComponent<BenchZone>();
        // Zones get the ids 1000 to 1039, so the id 1007 queried below belongs to the eighth one.
        zone->id = 1000 + z;
        zones.push_back(zone);
    }
    static const char *kTags[] = {"Bed", "Desk", "Kitchen", "Repair", "Washer"};
    for (int i = 0; i < n; ++i)
        Make<InteractionPoint>("P", &zones[static_cast<std::size_t>(i % 40)]->transform(), glm::vec3(0),
                               [&](InteractionPoint &p) { p.TagList = {{kTags[i % 5]}}; })
            ->gameObject()
            .setActive(true);
    // The tag and zone queries pick different points. Zone 1007 is the parent of points 7, 47, 87
    // and so on, and since 7 % 5 = 2 these are all tagged "Kitchen", never "Desk". With 200 points
    // that is 5 in the zone and 40 desks.
    std::vector<InteractionPointQuery> queries(3);
    queries[0].Type = InteractionPointQueryType::Tag;
    queries[0].Tag = "Desk";
    queries[1].Type = InteractionPointQueryType::DevZoneId;
    queries[1].DevZoneId = 1007;
    queries[2].Type = InteractionPointQueryType::FacilityId;
    queries[2].FacilityId = 1;
    std::vector<InteractionPoint *> out;
    // Room for every point at once; clear() keeps that capacity, so the list does not have to grow
    // during the measurement.
    out.reserve(static_cast<std::size_t>(n));
    auto query = [&] {
        out.clear();
        points.Query(queries, out);
    };
    // One untimed call first, so that what a first query has to set up stays out of the loop.
    query();
    for (auto _ : state) {
        query();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["found"] = static_cast<double>(out.size());
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf(query));
    // points is a local and dies on return, before the harness, which was declared earlier. The
    // static pointer must not outlive it.
    InteractionPointManager::Instance = nullptr;
}

BENCHMARK(BM_PointQuery)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// N actors on a floor of 40 rooms off one corridor, each cycling between its room's interaction point (1 s)
// and its room's two-point queue (left after 1 s at a point). One iteration is one frame of the actors and
// the queues' announcement.
void BM_BehaviourFrame(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    engine::render::renderSystem().setBackend(engine::render::Backend::Off);
    engine::nav::NavFloorInput floor;
    floor.areas = {"Walkable", "Not Walkable", "Jump"};
    // A corridor 2 deep, then rooms of 4 by 4 at a spacing of 5, each joined by a door 1 wide.
    // Room 3 spans x 15 to 19 with its door at 16.5 to 17.5. The rectangles share edges at z = 2
    // and z = 2.5, and the gap of 1 between rooms leaves the corridor as the one way across.
    floor.addRect(0, 0, 200, 2, 0, 0);
    for (int r = 0; r < 40; ++r) {
        const float x = 5.0f * static_cast<float>(r);
        floor.addRect(x + 1.5f, 2, x + 2.5f, 2.5f, 0, 0);
        floor.addRect(x, 2.5f, x + 4, 6.5f, 0, 0);
    }
    const engine::nav::NavBakeResult baked = engine::nav::bakeNavMesh(floor);
    std::string error;
    auto mesh = engine::NavMesh::load(baked.bytes, error);
    // Only the load result is tested, so the message joins the bake's error with the load's.
    // Returning here needs no cleanup, since no static pointer has been set yet.
    if (!mesh) {
        state.SkipWithError(("no floor: " + baked.error + error).c_str());
        return;
    }
    // Publishes a raw pointer to the local mesh, which is why it is reset to null before the
    // function ends.
    engine::nav::setDefaultMesh(mesh.get());
    NavMeshQueryManager::Init(128, 10, 10);
    InteractionPointManager points;
    ActorQueueManager queues;
    points.Init();
    queues.Init();

    std::map<std::string, engine::GameObject *> templates;
    auto *proxy = engine::world().createObject("Proxy");
    proxy->setActive(false);
    proxy->addComponent<ActorSceneProxy>();
    templates["Proxy"] = proxy;
    ActorManager actors;
    // Unlike the Crowd's lookup this one has no fallback: an address other than "Proxy" gives
    // null.
    actors.SetTemplateLookup([&](const std::string &address) -> const engine::Object * {
        auto it = templates.find(address);
        return it != templates.end() ? it->second : nullptr;
    });
    actors.Init();

    Rows rows;
    std::vector<InteractionPoint *> roomPoints;
    std::vector<ActorQueue *> roomQueues;
    for (int r = 0; r < 40; ++r) {
        const float x = 5.0f * static_cast<float>(r);
        auto *p = Make<InteractionPoint>("Point", nullptr, {x + 1, 0, 5.5f}, [](InteractionPoint &p) {
            p.AnimMode = InteractionAnimMode::Timeline;
        });
        p->InteractionTime = 1;
        roomPoints.push_back(p);
        auto *root = engine::world().createObject("Queue");
        // The queue stays inactive until its entry and both points are in place, so it never
        // becomes active half filled.
        root->setActive(false);
        auto *enter = engine::world().createObject("Enter", &root->transform());
        enter->transform().setPosition({x + 3, 0, 3});
        auto *q = root->addComponent<ActorQueue>();
        q->QueueEnterPoint = &enter->transform();
        q->QueueEnterPointRandomRange = 0.2f;
        for (int k = 0; k < 2; ++k) {
            auto *qp = engine::world().createObject("Point", &root->transform());
            // The first queue point is at z = 5.5 and the second at 4.5, one unit nearer to the
            // door and to the entry at z = 3.
            qp->transform().setPosition({x + 3, 0, 5.5f - static_cast<float>(k)});
            q->QueuePointList.emplace_back(&qp->transform());
        }
        root->setActive(true);
        roomQueues.push_back(q);
    }
    std::vector<ActorHandle> crowd;
    std::vector<float> waited(static_cast<std::size_t>(n), 0); // seconds at a queue point
    // Behaviours started per actor; the count also decides which kind comes next.
    std::vector<int> started(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        crowd.push_back(actors.Spawn(glm::vec3(5.0f * static_cast<float>(i % 40) + 2, 0, 1), glm::quat(1, 0, 0, 0),
                                     1.5f, 3, "Proxy", "", 0, &rows.config, nullptr));
    const float dt = 1.0f / 60;
    auto frame = [&] {
        for (int i = 0; i < n; ++i) {
            const ActorHandle a = crowd[static_cast<std::size_t>(i)];
            const ActorBehaviorState s = a.BehaviorState();
            const std::size_t room = static_cast<std::size_t>(i % 40);
            if (s == ActorBehaviorState::None) {
                waited[static_cast<std::size_t>(i)] = 0;
                // The count flips the parity at each start, so an actor alternates: actor 4 queues
                // first and then interacts, actor 5 the other way round. As 40 is even, actors i
                // and i + 40 have the same parity, so everyone sharing a room begins with the same
                // kind and competes for it.
                if ((i + started[static_cast<std::size_t>(i)]++) % 2 == 0)
                    a.Behavior_Queue(roomQueues[room], {}, {}, std::nullopt, false);
                else
                    a.Behavior_Interaction(roomPoints[room], InteractionTimeMode::InteractionTime, {}, {}, {}, 0,
                                           std::nullopt, false, false, {}, false, false, {});
            } else if (s == ActorBehaviorState::Queue_WaitLeaveQueue ||
                       s == ActorBehaviorState::Queue_WaitMoveToNextQueuePoint) {
                // The wait adds up over both wait states and is not reset between queue points.
                // After about 120 frames of 1/60 s it passes 2 s and the actor gives up its place;
                // the count returns to 0 once the state is None.
                if ((waited[static_cast<std::size_t>(i)] += dt) > 2)
                    a.CancelBehavior();
            }
        }
        h.step();
        actors.Update(dt, dt, dt);
        queues.Update();
    };
    for (int i = 0; i < 600; ++i) // everyone has walked, queued and interacted
        frame();
    for (auto _ : state)
        frame();
    int queued = 0, interacting = 0, cycles = 0; // interacting counts those waiting for the point too
    for (ActorHandle a : crowd) {
        // Relies on the numeric order of ActorBehaviorState: 1 to 6 count as queueing, 7 and above
        // as interacting. A new enumerator in between shifts these counters without a compile
        // error.
        const auto s = static_cast<int>(a.BehaviorState());
        queued += s >= 1 && s <= 6 ? 1 : 0;
        interacting += s >= 7 ? 1 : 0;
    }
    for (int k : started)
        cycles += k;
    state.counters["queued"] = queued;
    state.counters["interacting"] = interacting;
    state.counters["started"] = cycles; // behaviours started over the run
    // The actors go first, while the mesh, points and queues they use still exist. The static
    // pointers are cleared next, before the locals behind them are destroyed.
    for (ActorHandle a : crowd)
        actors.Despawn(a);
    engine::nav::setDefaultMesh(nullptr);
    InteractionPointManager::Instance = nullptr;
    ActorQueueManager::Instance = nullptr;
}

BENCHMARK(BM_BehaviourFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

} // namespace

// --- Behaviour graphs under schedule 1.

#include "engine/data/SettingsAsset.h"
#include "game/actor/engine/AiScheduleState.h"
#include "game/actor/graph/ActorFlowGraphModel.h"
#include "game/actor/graph/ActorGraphNeighbours.h"
#include "game/actor/points/MovePointManager.h"

#include <filesystem>

namespace {

// Time does not advance by itself: it stays at 8 until a benchmark assigns it, so a run that
// leaves it alone keeps to one schedule block.
struct BenchClock final : ActorGraphNeighbours {
    float time = 8;
    float CurrTime() const override { return time; }
};

// A level of 40 rooms off one corridor, as the sample graphs query it: each room with three move points
// ("Room"), a bed, a desk and a kitchen, the lobby points along the corridor, the "1007_Counter" queue of
// two points with its counter point, and the street. N actors, one room each for all but every fifth,
// under the sample schedule 1.
struct GraphLevel {
    engine::Harness h{engine::HarnessConfig{HH_DATA_DIR}};
    std::unique_ptr<engine::NavMesh> mesh;
    InteractionPointManager points;
    MovePointManager moves;
    ActorQueueManager queues;
    ActorManager actors;
    BenchClock clock;
    Rows rows;
    std::map<std::string, engine::GameObject *> templates;
    // Owns the loaded graph assets by address; the manager gets plain pointers into it.
    std::map<std::string, std::unique_ptr<engine::data::SettingsAsset>> graphs;
    std::vector<ActorHandle> crowd;
    // Empty after a successful construction. Callers must check it first, because on failure the
    // constructor returns before any manager is initialised or actor spawned.
    std::string error;

    explicit GraphLevel(int n) {
        engine::render::renderSystem().setBackend(engine::render::Backend::Off);
        engine::nav::NavFloorInput floor;
        floor.areas = {"Walkable", "Not Walkable", "Jump"};
        // The corridor starts at -10 here, which puts floor under the street point at x = -8.
        floor.addRect(-10, 0, 200, 2, 0, 0);
        for (int r = 0; r < 40; ++r) {
            const float x = 5.0f * static_cast<float>(r);
            floor.addRect(x + 1.5f, 2, x + 2.5f, 2.5f, 0, 0);
            floor.addRect(x, 2.5f, x + 4, 6.5f, 0, 0);
        }
        const engine::nav::NavBakeResult baked = engine::nav::bakeNavMesh(floor);
        mesh = engine::NavMesh::load(baked.bytes, error);
        if (!mesh) {
            // The right side is built from the old text before the assignment, and the prefix
            // makes the result non-empty even if both errors are empty.
            error = "no floor: " + baked.error + error;
            return;
        }
        engine::nav::setDefaultMesh(mesh.get());
        NavMeshQueryManager::Init(128, 10, 10);
        points.Init();
        moves.Init();
        queues.Init();
        auto *proxy = engine::world().createObject("Proxy");
        proxy->setActive(false);
        proxy->addComponent<ActorSceneProxy>();
        templates["Proxy"] = proxy;
        actors.SetTemplateLookup([this](const std::string &address) -> const engine::Object * {
            auto it = templates.find(address);
            return it != templates.end() ? it->second : nullptr;
        });
        // Maps an address to a JSON file in the source tree and keeps the asset in graphs. The
        // result is null when the slot holds nothing or an asset of another type.
        actors.SetGraphLookup([this](const std::string &address) -> ActorFlowGraphModel * {
            const auto file = std::filesystem::path(HH_SOURCE_DIR) / "content/packages/assets/Assets" /
                              (address + ".json");
            auto &slot = graphs[address];
            slot = engine::data::loadSettingsFile(file);
            return dynamic_cast<ActorFlowGraphModel *>(slot.get());
        });
        actors.SetGraphNeighbours(&clock);
        actors.Init();
        // Plain clips, no effects: the level's frame is the graphs' and the walks', not effect spawning.
        clip.Name = clip.AnimName = "walk";
        clip.TargetMoveSpeed = 1.5f;
        auto weight = std::make_shared<cfg::Hearthold::AnimRandomWeight>();
        weight->AnimName = "walk";
        weight->AnimName_Ref = &clip;
        weight->Weight = 1;
        // Drops the groups that Rows set up, whose clips carry effects, and puts three plain ones
        // in their place. They share one weight and one clip, and with both intervals at 1 a
        // re-pick comes every second and lands on the same clip.
        rows.config.clear();
        for (const char *name : {"Idle", "Walk", "Work"}) {
            auto kind = std::make_shared<cfg::Hearthold::ActorAnimGroup_Random>();
            kind->MinInterval = kind->MaxInterval = 1;
            kind->AnimList = {weight};
            auto g = std::make_shared<cfg::Hearthold::ActorAnimGroup>();
            g->Type = kind;
            // rows.config takes a raw pointer, so this list keeps the group alive; without it the
            // group would be destroyed at the end of the loop pass.
            groups.push_back(g);
            rows.config.emplace_back(name, g.get());
        }
        static const char *kUses[] = {"Bed", "Desk", "Kitchen"};
        for (int r = 0; r < 40; ++r) {
            const float x = 5.0f * static_cast<float>(r);
            const int zone = 1000 + r;
            // The three places in a room lie at x + 0.5, x + 2 and x + 3.5, move points at z = 3.5
            // and interaction points at z = 6. Room 7 has zone 1007 and places at x = 35.5, 37 and
            // 38.5.
            for (int k = 0; k < 3; ++k) {
                Make<MovePoint>("Room", nullptr, {x + 0.5f + 1.5f * static_cast<float>(k), 0, 3.5f}, [&](MovePoint &m) {
                    m.TagList = {{"Room"}};
                    m.Range = 0.3f;
                    m.DevZoneId = zone;
                });
                auto *p = Make<InteractionPoint>(kUses[k], nullptr, {x + 0.5f + 1.5f * static_cast<float>(k), 0, 6},
                                                 [&](InteractionPoint &p) {
                                                     p.TagList = {{kUses[k]}};
                                                     p.AnimMode = InteractionAnimMode::Timeline;
                                                 });
                p->DevZoneId = zone;
                p->InteractionTime = 1;
            }
            Make<MovePoint>("Lobby", nullptr, {x + 2, 0, 1}, [&](MovePoint &m) { m.TagList = {{"Lobby"}}; });
        }
        Make<MovePoint>("Street", nullptr, {-8, 0, 1}, [&](MovePoint &m) { m.TagList = {{"Street"}}; });
        // The counter and the queue below share the id string "1007_Counter", and nothing else
        // ties them together. Both stand in the room at x = 100, which is room 20 with zone 1020,
        // not in zone 1007.
        auto *counter = Make<InteractionPoint>("Counter", nullptr, {100, 0, 6}, [](InteractionPoint &p) {
            p.Id = "1007_Counter";
            p.AnimMode = InteractionAnimMode::Timeline;
        });
        counter->InteractionTime = 1;
        auto *root = engine::world().createObject("Queue");
        root->setActive(false);
        auto *enter = engine::world().createObject("Enter", &root->transform());
        enter->transform().setPosition({103, 0, 3});
        auto *q = root->addComponent<ActorQueue>();
        q->QueueId = "1007_Counter";
        q->QueueEnterPoint = &enter->transform();
        for (int k = 0; k < 2; ++k) {
            auto *qp = engine::world().createObject("Point", &root->transform());
            qp->transform().setPosition({101, 0, 5.5f - static_cast<float>(k)});
            q->QueuePointList.emplace_back(&qp->transform());
        }
        root->setActive(true);
        for (int i = 0; i < n; ++i) {
            ActorHandle a = actors.Spawn(glm::vec3(5.0f * static_cast<float>(i % 40) + 2, 0, 1), glm::quat(1, 0, 0, 0),
                                         1.5f, 3, "Proxy", "", 0, &rows.config, nullptr);
            // Actors 4, 9, 14 and so on get no zone. Because 40 is a multiple of 5, these always
            // fall on the same eight rooms, which stay without an owner. With 200 actors, 160
            // share the other 32 rooms, five to each.
            if (i % 5 != 4)
                a.AddRelatedDevZone(1000 + i % 40);
            crowd.push_back(a);
        }
    }
    ~GraphLevel() {
        // The destructor body runs before any member is destroyed. That matters for clip and
        // groups, which are declared last and so go first: the actors must leave while the rows
        // their config points at still exist.
        actors.OnLeaveLevelPre();
        engine::nav::setDefaultMesh(nullptr);
        InteractionPointManager::Instance = nullptr;
        MovePointManager::Instance = nullptr;
        ActorQueueManager::Instance = nullptr;
    }
    void ScheduleAll() {
        for (ActorHandle a : crowd)
            actors.ControlActorByScheduleId(a, 1);
    }
    void Frame() {
        h.step();
        const float dt = 1.0f / 60;
        actors.Update(dt, dt, dt);
        queues.Update();
    }
    cfg::Hearthold::ActorAnim clip;
    std::vector<std::shared_ptr<cfg::Hearthold::ActorAnimGroup>> groups;
};

// One frame of the level with N actors under schedule 1's daily behaviours, settled in.
void BM_LevelFrame(benchmark::State &state) {
    GraphLevel level(static_cast<int>(state.range(0)));
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.ScheduleAll();
    // 900 frames are 15 s of level time, run before timing starts so that the actors have left
    // their spawn spots and taken up behaviours.
    for (int i = 0; i < 900; ++i)
        level.Frame();
    for (auto _ : state)
        level.Frame();
    // Taken once, after the timed frames. It shows how many actors were really inside a graph; a
    // low number means the frame time says little about graph cost.
    int inGraph = 0;
    for (ActorHandle a : level.crowd)
        inGraph += a.CurrentFlowNode() ? 1 : 0;
    state.counters["inGraph"] = inGraph;
    state.counters["allocs"] = static_cast<double>(hhbench::AllocationsOf([&] { level.Frame(); }));
    // Over a minute of frames: walks start and end, switches and waits run out, nothing is allocated.
    state.counters["allocsPerMinute"] = static_cast<double>(hhbench::AllocationsOf([&] {
        // 3600 frames of 1/60 s are one minute. The counter is a total for that minute, not a mean
        // per frame, and it starts from 0 because AllocationsOf resets the count on each call.
        for (int i = 0; i < 3600; ++i)
            level.Frame();
    }));
}

BENCHMARK(BM_LevelFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

// One block change: every actor of the schedule is interrupted and enters a behaviour drawn from the new
// block (the clock alternates between the day and the evening block).
void BM_BlockChange(benchmark::State &state) {
    GraphLevel level(static_cast<int>(state.range(0)));
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.ScheduleAll();
    for (int i = 0; i < 300; ++i)
        level.Frame();
    bool evening = false;
    for (auto _ : state) {
        state.PauseTiming();
        // The level starts at 8, so the first pass has to go to 20; setting 8 first would change
        // no block and time an idle update. The clock is set while timing is paused.
        evening = !evening;
        level.clock.time = evening ? 20 : 8;
        state.ResumeTiming();
        // With zero time steps, and without the engine step or the queues' update, the measured
        // call is the manager's reaction to the new hour and not a normal frame.
        level.actors.Update(0, 0, 0);
    }
    // front() needs at least one schedule state; ScheduleAll put the whole crowd under the single
    // id 1. The counter shows how many actors that state controls.
    state.counters["actors"] = static_cast<double>(level.actors.ScheduleStates().front()->ControlledActors().size());
}

BENCHMARK(BM_BlockChange)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
