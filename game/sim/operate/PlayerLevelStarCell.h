#pragma once
// Thin stand-in for the zone panels' star cell (the sim presentation replaces it in place): one star of the
// operate page's player-level row, filled, part filled or empty by its index and the zone's fame.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace AppLogic {

class DevZoneModel;

class PlayerLevelStarCell : public engine::Behaviour {
public:
    int Index = 0; // its place in the row
    engine::Ref<engine::Image> ImgFill;

    void SetData(DevZoneModel &zone, bool isAllMax);
    void PlayEffect() { ++EffectsPlayed; }

    float Fill = 0; // 1 filled, 0 empty, else the part of the star being filled
    int EffectsPlayed = 0;

    static void describe(engine::data::Describe<PlayerLevelStarCell> &d);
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
