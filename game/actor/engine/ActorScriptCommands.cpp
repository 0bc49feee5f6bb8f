#include "game/actor/engine/ActorScriptCommands.h"

#include "cfg/Tables.h"
#include "cfg/TbAi.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/actor/engine/ActorManager.h"
#include "game/config/TableManager.h"
#include "game/framework/script/ScriptRunner.h"
#include "game/view/render/fastskin/FastSkinMeshState.h"
#include "game/view/shadows/ActorShadowsManager.h"

#include <cstdio>
#include <optional>

namespace AppLogic {

using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {

std::string Point(glm::vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

std::optional<glm::vec3> Place(const std::string &text) {
    float x = 0, y = 0, z = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%f%c", &x, &y, &z, &tail) == 3)
        return glm::vec3(x, y, z);
    if (engine::GameObject *o = engine::world().find(text))
        return o->transform().position();
    return std::nullopt;
}

std::optional<int> Number(const std::string &text) {
    int n = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d%c", &n, &tail) == 1)
        return n;
    return std::nullopt;
}

// The handles of this run's script spawns, by spawn order.
std::vector<ActorHandle> &Spawned() {
    static std::vector<ActorHandle> spawned;
    return spawned;
}

ScriptAnswer ActorLine(ScriptRunner &, const ScriptLine &line) {
    const auto &w = line.words;
    if (w.size() != 4 || (w[1] != "spawn" && w[1] != "move"))
        return ScriptAnswer::Failed("usage: actor spawn <TbAi id> <place> | actor move <n> <place>");
    auto *actors = ActorManager::Instance;
    if (!actors)
        return ScriptAnswer::Refused("the actor engine has not started");
    const std::optional<glm::vec3> place = Place(w[3]);
    if (!place)
        return ScriptAnswer::Refused("no place " + w[3]);
    if (w[1] == "spawn") {
        const std::optional<int> id = Number(w[2]);
        const auto *row = id ? cfg::TableManager::Tables().TbAi().GetOrDefault(*id) : nullptr;
        if (!row)
            return ScriptAnswer::Refused("no TbAi row " + w[2]);
        ActorHandle h = actors->Spawn(*row, *place, glm::quat(1, 0, 0, 0));
        h.SetAiInfo(row);
        h.PlayAnimGroup(ActorManager::GetDefaultIdleAnimGroup(row));
        Spawned().push_back(h);
        return ScriptAnswer::Done("actor spawn " + w[2] + ": (" + std::to_string(h.Index()) + ", " +
                                  std::to_string(h.Version()) + ") at " + Point(h.Position()));
    }
    const int n = Number(w[2]).value_or(-1);
    if (n < 0 || n >= static_cast<int>(Spawned().size()))
        return ScriptAnswer::Refused("the script has no spawn " + w[2]);
    const ActorHandle h = Spawned()[static_cast<std::size_t>(n)];
    if (!h.IsValid())
        return ScriptAnswer::Refused("spawn " + w[2] + " is gone");
    h.MoveTo(*place);
    return ScriptAnswer::Done("actor move " + w[2] + ": ok to " + Point(*place));
}

} // namespace

void RegisterActorScriptCommands(ScriptRunner &runner) {
    Spawned().clear();
    runner.registerScriptCommand("actor", ActorLine);
}

std::vector<std::string> ActorStatusLines() {
    std::vector<std::string> out;
    auto *actors = ActorManager::Instance;
    if (!actors)
        return out;
    const int shadows = actors->Shadows() ? actors->Shadows()->LastFrameQuads() : 0;
    out.push_back("actors: " + std::to_string(actors->ActorCount()) + " live, capacity " +
                  std::to_string(actors->Capacity()) + ", shadows " + std::to_string(shadows));
    actors->ForEachActor([&out](const Actor &a) {
        out.push_back("actor (" + std::to_string(a._index) + ", " + std::to_string(a._version) + ") at " +
                      Point(a._position) + " " + ActorNavStateName(a._navState) + " " +
                      (a._animGroup.empty() ? std::string("-") : a._animGroup));
    });
    for (auto &line : Nerith::Engine::FastSkin::FastSkinStatusLines())
        out.push_back(std::move(line));
    return out;
}

} // namespace AppLogic
