// roadgen SCENE.json OBJECT [FIRST_ID]: builds the scene's top-level object OBJECT (which holds a RoadNetwork and
// its splines), runs GenerateRoadNetwork on it and writes the object back in place, its ids numbered from
// FIRST_ID (default: the object's own id) so they stay clear of the rest of the file. Way points already
// listed at a knot are kept, with their ids' references from inside the object.
#include "engine/core/Engine.h"
#include "engine/data/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneIO.h"
#include "engine/scene/World.h"
#include "game/actor/navigation/RoadNetwork.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Layers named in the object that the engine does not know yet get free slots from 8 on, so they read and
// write back by name.
void LearnLayers(const engine::data::Json &j, int &next) {
    if (j.is_object()) {
        if (auto it = j.find("layer"); it != j.end() && it->is_string() && engine::layers::nameToLayer(it->get<std::string>()) < 0)
            engine::layers::setName(next++, it->get<std::string>());
        for (const auto &e : j)
            LearnLayers(e, next);
    } else if (j.is_array()) {
        for (const auto &e : j)
            LearnLayers(e, next);
    }
}

void Renumber(engine::data::Json &j, std::int64_t shift) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if ((it.key() == "id" || it.key() == "$ref") && it->is_number_integer())
                *it = it->get<std::int64_t>() + shift;
            else
                Renumber(*it, shift);
        }
    } else if (j.is_array()) {
        for (auto &e : j)
            Renumber(e, shift);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: roadgen SCENE.json OBJECT [FIRST_ID]\n");
        return 2;
    }
    const std::string file = argv[1], name = argv[2];
    engine::data::Json doc;
    {
        std::ifstream in(file);
        if (!in) {
            std::fprintf(stderr, "roadgen: cannot read %s\n", file.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        doc = engine::data::Json::parse(text.str());
    }
    auto &objects = doc["objects"];
    std::size_t at = objects.size();
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].value("name", "") == name)
            at = i;
    if (at == objects.size()) {
        std::fprintf(stderr, "roadgen: %s has no top-level object %s\n", file.c_str(), name.c_str());
        return 1;
    }
    const std::int64_t firstId = argc > 3 ? std::stoll(argv[3]) : objects[at].value("id", std::int64_t{1});

    engine::Engine engine;
    int nextLayer = 8;
    LearnLayers(objects[at], nextLayer);
    engine::data::ReadContext read;
    read.source = file;
    auto roots = engine::scene::build(engine::data::Json::array({objects[at]}), read, nullptr, nullptr);
    auto *network = roots.empty() ? nullptr : roots.front()->getComponent<RoadNetworkNavigation::RoadNetwork>();
    if (!network) {
        std::fprintf(stderr, "roadgen: %s holds no RoadNetwork\n", name.c_str());
        return 1;
    }
    network->GenerateRoadNetwork();
    network->Init();
    engine::data::WriteContext write;
    auto out = engine::scene::write({roots.front()}, write);
    // The writer numbers from 1.
    Renumber(out, firstId - 1);
    objects[at] = out[0];
    std::ofstream(file) << doc.dump(2) << "\n";
    std::printf("roadgen: %s: %zu way points, %zu roads\n", name.c_str(), network->waypoints.size(),
                network->Roads.size());
    return 0;
}
