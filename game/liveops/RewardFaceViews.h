#pragma once
// How a live-ops reward shows in a view: the icon, or the luck-drop box with one star more than its type, or
// the pet's portrait.
#include "cfg/Fwd.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace AppLogic::LiveOpsViews {

inline constexpr const char *kLuckDropSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/箱子1.png";

// Null (and a logged warning from the asset service) for an address the packages lack; empty gives null.
engine::Sprite *FindSprite(const std::string &address);
// The stars shown under the box's first child, or -1 when the reward is no luck drop.
int ShowRewardFace(const cfg::Hearthold::CommonRewardInfo *reward, engine::Image *rewardImage,
                   engine::Image *luckyDropIcon, engine::Image *petIcon);
// Shows the first `count` children of `root` and hides the rest.
void ShowFirstChildren(engine::Transform *root, int count);

} // namespace AppLogic::LiveOpsViews
