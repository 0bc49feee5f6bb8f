#pragma once
// The one list of the do-nothing defaults still installed in the running game, each under the name of what
// it stands for. A stand-in is allowed only while its owner is a placeholder; the owner's feature takes its
// name off this list (the StandIns test fails when an owner was built and its name is still here).
#include <string>
#include <vector>

namespace NxGame::GameApp {

struct StandIn {
    std::string name;        // what it stands for
    std::string standsIn;    // the answers given in its place
    bool ownerBuilt = false; // the owner is no longer a placeholder
};

const std::vector<StandIn> &StandIns();
// "stand-ins: A, B" or "stand-ins: none".
std::string StandInsLine();

} // namespace NxGame::GameApp
