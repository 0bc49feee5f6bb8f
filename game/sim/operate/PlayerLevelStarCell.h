#pragma once
// One star of the operate page's fame bar (five stars, index 1 to 5): full, filling with its percentage,
// or empty by the zone's fame, on the sprite pair of the fame group (1 to 4, 5 to 9, 10 to 14).
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
class Sprite;
}

namespace AppLogic {

class DevZoneModel;

class PlayerLevelStarCell : public engine::Behaviour {
public:
    int index = 0; // its place in the bar, 1 to 5
    engine::Ref<engine::Text> TextPropertyValue;
    engine::Ref<engine::Image> process, Bg;
    engine::Ref<engine::GameObject> FX_glint, FXUI_RingExplo;
    engine::Ref<engine::Sprite> Bg1, star1, Bg2, star2, Bg3, star3;

    void SetData(DevZoneModel &zone, bool isAllMax);
    static int GetCurrentIndex(const DevZoneModel &zone);
    void PlayEffect();

    float Fill = 0;    // what process shows
    int SpritePair = 0; // 1 to 3, 0 while the sprites are left as they were
    int EffectsPlayed = 0;

    static void describe(engine::data::Describe<PlayerLevelStarCell> &d);

private:
    void Full();
    void UsePair(int pair);
};

// The star row's rules.
struct PlayerLevelStars {
    // 1 for a level below 0, else the group of groupSize levels the level lies in, counted from 1.
    static int GetGroup(int level, int groupSize);
    // Stars shown for a zone that gives at most maxLevel player levels and has given integerPart.
    static int VisibleCount(int maxLevel, int integerPart);
    // The star being filled, or the one just completed when no progress is left over.
    static int CurrentIndex(int integerPart, int percentagePart);
};

} // namespace AppLogic
