#pragma once
// What a scene camera switch asks of the scene root: the game camera follows the virtual camera, the
// world-space UI sits in front of it, and finger selection picks on the given layers. The scene root
// implements it and installs itself; while none is installed a switch only changes the sim's own state.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class VirtualCamera;
class Transform;
} // namespace engine

namespace Nerith::Framework {

class IMainCameraHost {
public:
    virtual ~IMainCameraHost() = default;
    virtual void SetMiniGameCamera(engine::VirtualCamera *vcam, bool isActive, std::uint32_t cullingMask) = 0;
    virtual void ReplaceWorldUiRootCanvas(const engine::Transform &targetCameraTransform) = 0;
    virtual void SetSelectLayer(const std::vector<std::string> &layerName) = 0;

    static IMainCameraHost *&Current() {
        static IMainCameraHost *host = nullptr;
        return host;
    }
};

} // namespace Nerith::Framework
