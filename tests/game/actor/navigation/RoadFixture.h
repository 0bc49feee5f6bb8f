#pragma once
// A small road network built in code: way points by name, straight one-way roads between them (one spline
// each, in the order they are connected), and agents standing on way points.
#include "game/actor/navigation/RoadNetwork.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace RoadNetworkNavigation {

// Builds in the current world; create it after the engine (the harness).
struct StreetBuilder {
    StreetBuilder() {
        auto *root = engine::world().createObject("Network");
        container = root->addComponent<engine::SplineContainer>();
        network = root->addComponent<RoadNetwork>();
        network->SourceSplines = container;
    }
    Waypoint *Point(const std::string &name, glm::vec3 at) {
        auto *object = engine::world().createObject(name, &network->transform());
        object->transform().setPosition(at);
        auto *w = object->addComponent<Waypoint>();
        w->SetGameData(network);
        network->waypoints.emplace_back(w);
        points[name] = w;
        return w;
    }
    // A straight road from a to b, entered in a's dictionary after its earlier roads.
    void Connect(const std::string &a, const std::string &b) {
        engine::Spline s;
        s.knots = {{points[a]->transform().position()}, {points[b]->transform().position()}};
        container->splines.push_back(s);
        points[a]->splineSliceToWaypoint.getOrAdd(points[b]) = {container, static_cast<int>(container->splines.size()) - 1, 0, 2};
    }
    RoadNetworkAgent *Agent(const std::string &at, float maxSpeed) {
        auto *agent = engine::world().createObject("Agent")->addComponent<RoadNetworkAgent>();
        agent->Init(points[at], maxSpeed);
        return agent;
    }
    Road *RoadOf(const std::string &a, const std::string &b) {
        for (auto &[next, road] : points[a]->RoadsToWaypoint)
            if (next == points[b])
                return road;
        return nullptr;
    }
    // Roads stepped by hand at 20 frames a second.
    void Drive(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i)
            network->Tick(0.05f);
    }
    engine::SplineContainer *container = nullptr;
    RoadNetwork *network = nullptr;
    std::map<std::string, Waypoint *> points;
};

struct HarnessHolder {
    engine::Harness harness;
};

// The harness first, then the street in its world.
class RoadFixture : public ::testing::Test, protected HarnessHolder, protected StreetBuilder {};

} // namespace RoadNetworkNavigation
