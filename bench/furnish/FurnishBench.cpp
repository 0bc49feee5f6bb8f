// One drawn frame of level 101 at its default view, past the first guide (`tutorial complete-all`,
// `close-popups`), offscreen with GL at the window's 540 x 960: the furnished meshes, then the same frame
// with every level-art and car mesh put back to its greybox look (greybox/, the boxes the level was drawn
// with before it was furnished). Both in one run; "x_greybox" is the ratio. "thread" is the game's own
// (main-thread) CPU, "cpu" the whole process's (a software driver's raster threads count), with the wall
// time beside them; min and median of the runs.
#include "bench/Timing.h"
#include "PageCheck.h"

#include "engine/assets/AssetTypes.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/Render.h"
#include "engine/testing/BuildPaths.h"
#include "engine/window/GlScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using hhbench::ProcessCpuMicros;
using hhbench::ThreadCpuMicros;

struct Timing {
    double cpuMin = 0, cpuMedian = 0, threadMin = 0, threadMedian = 0, wallMin = 0, wallMedian = 0;
};

Timing timeDraws(engine::window::GlScene &gl, const engine::render::RecordedFrame &frame, int runs) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 5; ++i) // uploads and program builds
        gl.draw(frame, 540, 960, rgba);
    std::vector<double> cpu, thread, wall;
    for (int i = 0; i < runs; ++i) {
        const double c0 = ProcessCpuMicros(), t0 = ThreadCpuMicros();
        const auto w0 = std::chrono::steady_clock::now();
        gl.draw(frame, 540, 960, rgba);
        wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - w0).count());
        thread.push_back(ThreadCpuMicros() - t0);
        cpu.push_back(ProcessCpuMicros() - c0);
    }
    for (auto *v : {&cpu, &thread, &wall})
        std::sort(v->begin(), v->end());
    return {cpu.front(),  cpu[cpu.size() / 2],  thread.front(), thread[thread.size() / 2],
            wall.front(), wall[wall.size() / 2]};
}

// A loaded mesh carries no file name: it is known by its shape (counts, first and last corner).
using Shape = std::tuple<std::size_t, int, float, float, float, float, float, float>;
Shape shapeOf(const engine::Mesh &m) {
    const engine::vec3 a = m.vertices.front(), b = m.vertices.back();
    return {m.vertices.size(), m.indexCount(), a.x, a.y, a.z, b.x, b.y, b.z};
}

bool readMesh(const std::filesystem::path &file, engine::Mesh &out) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return in && engine::decodeMeshBin(bytes, out, error) && !out.vertices.empty();
}

// The frame's meshes that have a greybox look take it; the number put back.
int putBackGreybox(const engine::render::RecordedFrame &frame) {
    std::map<Shape, std::filesystem::path> greybox;
    for (const auto &entry : std::filesystem::directory_iterator(HH_GREYBOX_DIR))
        for (const char *folder : {HH_LEVEL_ART_DIR, HH_VEHICLES_DIR}) {
            engine::Mesh furnished;
            if (readMesh(std::filesystem::path(folder) / entry.path().filename(), furnished))
                greybox.emplace(shapeOf(furnished), entry.path());
        }
    std::set<engine::Mesh *> meshes;
    for (const auto &m : frame.meshes)
        if (m.meshRef)
            meshes.insert(m.meshRef.get());
    for (const auto &pass : frame.groupPasses)
        for (const auto &cmd : pass.output.drawCommands)
            if (engine::Mesh *m = pass.group ? pass.group->mesh(cmd.meshId) : nullptr)
                meshes.insert(m);
    int n = 0;
    for (engine::Mesh *m : meshes) {
        if (m->vertices.empty())
            continue;
        auto it = greybox.find(shapeOf(*m));
        if (it == greybox.end() || !readMesh(it->second, *m))
            continue;
        m->setVertices(std::vector<engine::vec3>(m->vertices)); // counts the change, so the driver uploads it
        ++n;
    }
    return n;
}

void FurnishedFrame(benchmark::State &state) {
    std::string why;
    auto gl = engine::window::GlScene::create(std::filesystem::path(HH_DATA_DIR) / "Resources" / "Shaders", why);
    if (!gl) {
        state.SkipWithError(("no OpenGL 3.3 context: " + why).c_str());
        return;
    }
    pages::Game game;
    game.script("tutorial complete-all\nclose-popups\nwait 5\nclose-popups\n");
    game.step(30);
    const engine::render::RecordedFrame frame = game.frame();
    constexpr int kRuns = 60;
    Timing furnished, greybox;
    int calls = 0, swapped = 0;
    for (auto _ : state) {
        furnished = timeDraws(*gl, frame, kRuns);
        calls = gl->lastDrawCalls();
        swapped = putBackGreybox(frame);
        greybox = timeDraws(*gl, frame, kRuns);
    }
    state.counters["furnished_cpu_min_us"] = furnished.cpuMin;
    state.counters["furnished_cpu_median_us"] = furnished.cpuMedian;
    state.counters["furnished_thread_min_us"] = furnished.threadMin;
    state.counters["furnished_thread_median_us"] = furnished.threadMedian;
    state.counters["greybox_thread_min_us"] = greybox.threadMin;
    state.counters["greybox_thread_median_us"] = greybox.threadMedian;
    state.counters["x_greybox_thread"] = greybox.threadMedian > 0 ? furnished.threadMedian / greybox.threadMedian : 0;
    state.counters["furnished_wall_median_us"] = furnished.wallMedian;
    state.counters["greybox_cpu_min_us"] = greybox.cpuMin;
    state.counters["greybox_cpu_median_us"] = greybox.cpuMedian;
    state.counters["greybox_wall_median_us"] = greybox.wallMedian;
    state.counters["x_greybox"] = greybox.cpuMedian > 0 ? furnished.cpuMedian / greybox.cpuMedian : 0;
    state.counters["draw_calls"] = calls;
    state.counters["greybox_meshes"] = swapped;
}
BENCHMARK(FurnishedFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
