#pragma once
// Where granted currencies land on the top bar. The top bar page implements it; the fly effects ask the
// open top bar page for it and land on their default target when no page answers.
namespace engine {
class Transform;
}

namespace AppLogic {

class ICurrencyFlyAnchors {
public:
    virtual ~ICurrencyFlyAnchors() = default;
    virtual engine::Transform* rectCash() const = 0;
    virtual engine::Transform* rectDiamond() const = 0;
    virtual engine::Transform* rectFrame() const = 0;
    virtual engine::Transform* rectContract() const = 0;
    virtual engine::Transform* rectTenantExpCard() const = 0;
};

} // namespace AppLogic
