// The input script of the executable on any text, run on a headless engine with a few buttons shown and a
// frame budget that ends the run as a frame count would. Every line is answered (done, refused or an error
// on the error stream), errors are counted, and the run stops once the budget is spent, cut short when
// lines are left. HH_FUZZ_WRITE_SEEDS=DIR writes seeds: the lines of the built-in commands and their errors.
#include "tests/fuzz/FuzzSupport.h"

#include "game/framework/script/ScriptRunner.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <fstream>
#include <memory>
#include <sstream>

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {

constexpr int kFrameBudget = 120;

engine::Harness &harness() {
    static auto h = [] {
        engine::setStderrLevel(engine::LogLevel::Exception);
        auto made = std::make_unique<engine::Harness>();
        auto *root = engine::world().createObject("Canvas");
        for (const char *name : {"Play", "Shop Button", "Settings"})
            engine::world().createObject(name, &root->transform());
        return made;
    }();
    return *h;
}

int countLines(const std::string &text, const std::string &start) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0)
            ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (const char *dir = std::getenv("HH_FUZZ_WRITE_SEEDS")) {
        std::filesystem::create_directories(dir);
        const char *seeds[] = {
            "frames 3\nwait 0.1\ntap Play\n# a comment\n\nkey escape\ndump-ui\n",
            "tap Canvas/Shop Button\ntap nothing-here\nframes -1\nframes 2 3\nwait nan\nwait 1e308\n",
            "echo hello world\nsay-no not now\nthrow\nunknown-command x\n",
            "frames 200\ntap Play\n",
            "key\nkey enter\n\t  frames\t1  \r\n",
        };
        int n = 0;
        for (const char *s : seeds)
            std::ofstream(std::filesystem::path(dir) / ("script-" + std::to_string(n++))) << s;
        std::exit(0);
    }
    harness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > 4096)
        return 0; // a script is a few lines; long ones only cost time
    auto &h = harness();
    int frames = 0;
    std::ostringstream out, err;
    ScriptRunner runner(
        [&] {
            if (++frames > kFrameBudget)
                return false;
            h.step();
            return true;
        },
        out, err);
    runner.registerScriptCommand("echo",
                                 [](ScriptRunner &, const ScriptLine &l) { return ScriptAnswer::Done(l.rest()); });
    runner.registerScriptCommand("say-no",
                                 [](ScriptRunner &, const ScriptLine &l) { return ScriptAnswer::Refused(l.rest()); });
    runner.registerScriptCommand("throw", [](ScriptRunner &, const ScriptLine &) -> ScriptAnswer {
        throw std::runtime_error("a command that throws");
    });
    runner.run(std::string(reinterpret_cast<const char *>(data), size));

    hh::fuzz::check(frames <= kFrameBudget + 1, "the run went on past its last frame");
    hh::fuzz::check(runner.errors() == countLines(err.str(), "script line "), "an error was counted but not said");
    hh::fuzz::check(runner.errors() <= countLines(out.str(), "> "), "more errors than lines run");
    if (runner.cutShort())
        hh::fuzz::check(runner.over(), "cut short while the run went on");
    return 0;
}
