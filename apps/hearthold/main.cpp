// hearthold: runs the game's frame loop on the app folder given by --data.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    engine::EngineConfig config;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "hearthold: %s needs a value\n", argv[i]);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--frames") config.maxFrames = std::atoi(next().c_str());
        else if (a == "--fast") config.pace = false;
        else if (a == "--data") config.dataPath = next();
        else if (a == "--data-dir") config.persistentDataPath = next();
        else {
            std::fprintf(stderr, "hearthold: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    engine::Engine eng(config);
    int rc = eng.run();
    std::printf("hearthold: %d frames, %.3f s\n", eng.time().frameCount, eng.time().unscaledTime);
    return rc;
}
