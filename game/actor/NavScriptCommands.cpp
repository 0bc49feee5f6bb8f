/*
 * Answers a script line that asks for a path between two points and reports how the search ended.
 * The handler files one request with NavMeshQueryManager, then steps frames through the runner,
 * because the search advances only in the manager's per-frame steps. It gives the slot back before
 * answering.
 */
#include "game/actor/NavScriptCommands.h"

#include "game/actor/NavMeshQueryManager.h"
#include "game/framework/script/ScriptRunner.h"

#include <cstdio>
#include <string>

namespace AppLogic {

using NavQuerySystem::JobSlotStatus;
using Nerith::Framework::ScriptAnswer;
using Nerith::Framework::ScriptLine;
using Nerith::Framework::ScriptRunner;

namespace {

const char *statusName(JobSlotStatus s) {
    switch (s) {
    case JobSlotStatus::Ready:
        return "Ready";
    case JobSlotStatus::Waiting:
        return "Waiting";
    case JobSlotStatus::InProgress:
        return "InProgress";
    case JobSlotStatus::Complete:
        return "Complete";
    case JobSlotStatus::Fail:
        return "Fail";
    case JobSlotStatus::Unknown:
        break;
    }
    return "Unknown";
}

ScriptAnswer path(ScriptRunner &r, const ScriptLine &line) {
    // Eight words are the two command words and six coordinates; the size test comes first so that
    // words[1] exists.
    if (line.words.size() < 8 || line.words[1] != "path")
        return ScriptAnswer::Failed("usage: nav path X Y Z X Y Z [AREA ...]");
    float v[6];
    for (int i = 0; i < 6; ++i) {
        // std::stof throws on text with no leading number and on values out of float range;
        // trailing text is ignored, so 12abc reads as 12.
        try {
            v[i] = std::stof(line.words[static_cast<std::size_t>(2 + i)]);
        } catch (const std::exception &) {
            return ScriptAnswer::Failed("not a number: " + line.words[static_cast<std::size_t>(2 + i)]);
        }
    }
    std::vector<std::string> areas(line.words.begin() + 8, line.words.end());
    if (areas.empty())
        areas = {"Walkable", "Jump"};
    if (!NavMeshQueryManager::IsInitialized())
        return ScriptAnswer::Refused("path queries are not initialised");
    auto q = NavMeshQueryManager::AddRequest({v[0], v[1], v[2]}, {v[3], v[4], v[5]}, areas);
    // Waits at most 600 frames. The empty handle given when every slot is taken reads Fail, which
    // ends the loop before its first frame.
    for (int frames = 0; frames < 600; ++frames) {
        auto s = q.Status();
        if (s != JobSlotStatus::Waiting && s != JobSlotStatus::InProgress)
            break;
        if (!r.frame())
            break;
    }
    std::string note = std::string("path ") + statusName(q.Status());
    if (q.IsCompleted()) {
        std::vector<glm::vec3> corners;
        q.AddPathBefore(corners, 0);
        note += ", " + std::to_string(corners.size()) + " corners:";
        for (const auto &c : corners) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " (%.2f, %.2f, %.2f)", static_cast<double>(c.x), static_cast<double>(c.y),
                          static_cast<double>(c.z));
            note += buf;
        }
    }
    // A failed or unfinished request still holds its slot, and AddRequest takes only Ready ones.
    // The status is read above because releasing resets it.
    q.Release();
    return ScriptAnswer::Done(note);
}

} // namespace

void RegisterNavScriptCommands(ScriptRunner &runner) {
    runner.registerScriptCommand("nav", path);
}

} // namespace AppLogic
