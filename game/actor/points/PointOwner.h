#pragma once
// What a point, move point or queue reads of the zone or facility controller above it in the level scene.
// The sim's DevZone and Facility implement it; the keys exist once the controller's model is bound.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace AppLogic {

class PointOwner {
public:
    struct Keys {
        std::int32_t Type = 0; // the row's DevZoneType or FacilityType
        std::int32_t Id = 0;
    };
    virtual ~PointOwner() = default;
    // None until the controller's model is bound.
    virtual std::optional<Keys> PointOwnerKeys() const = 0;
    // The bound model's impression value (0 without a model).
    virtual int PointOwnerImpress() const = 0;
    // Where the owner's environment animations sit (a zone's content root, a facility's own object).
    virtual engine::Transform *PointEnvAnimRoot() = 0;
    virtual std::string PointOwnerName() const = 0;
};

// Learns the owner's keys once its model is bound, once: true when they were learnt now.
inline bool LearnOwnerKeys(const PointOwner *owner, std::optional<std::int32_t> &type,
                           std::optional<std::int32_t> &id) {
    if (!owner || type)
        return false;
    auto keys = owner->PointOwnerKeys();
    if (!keys)
        return false;
    type = keys->Type;
    id = keys->Id;
    return true;
}

// The two kinds, so a point tells its zone from its facility among its ancestors.
class PointDevZoneOwner : public PointOwner {};
class PointFacilityOwner : public PointOwner {};

} // namespace AppLogic
