#pragma once
// The two-room floor of tests/fixtures/nav, baked once per test binary: room A around the origin, a door
// in the area "Jump" to room B, and an island that no path reaches.
#include "engine/nav/NavMesh.h"
#include "engine/nav/bake/NavBake.h"
#include "engine/testing/BuildPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace navtest {

inline const engine::nav::NavBakeResult &twoRoomsBake() {
    static const engine::nav::NavBakeResult r =
        engine::nav::bakeFloorFile(std::string(HH_SOURCE_DIR) + "/tests/fixtures/nav/two_rooms.floors.json");
    return r;
}

inline const engine::NavMesh &twoRooms() {
    static const std::unique_ptr<engine::NavMesh> mesh = [] {
        std::string error;
        auto m = engine::NavMesh::load(twoRoomsBake().bytes, error);
        if (!m)
            ADD_FAILURE() << twoRoomsBake().error << error;
        return m;
    }();
    return *mesh;
}

} // namespace navtest
