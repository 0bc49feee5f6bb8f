#pragma once
// Small types that hand-written row operations hand out.
#include <cstdint>

namespace cfg::Hearthold {

// A level's area on the world map.
enum class AreaState : std::int32_t { Locked = 0, Preview = 1, Unlockable = 2, Unlocked = 3 };

// The build's store target; only IOS_GL reads the iOS product id.
enum class SdkTarget : std::int32_t { None = 0, Android_GooglePlay = 1, IOS_GL = 2, IOS_CN = 3, WebGl_WeiXin = 4 };

// The running build's target, set once at start-up by the build settings (None until then).
SdkTarget CurrentSdkTarget();
void SetCurrentSdkTarget(SdkTarget target);

} // namespace cfg::Hearthold
