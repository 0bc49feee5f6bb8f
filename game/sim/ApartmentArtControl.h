#pragma once
// The building's look by the apartment's star level: each part (the entrance last) has one prepared art object
// per star level, and a rise plays a short camera sequence over the building while the parts change.
#include "engine/async/Routine.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

class SimMainCamera;
class SimMainCameraFocusBox;
class ArtControlUpgradeParticle;

// One prepared art object and the level it stands for.
struct ArtUpgradableItemLevelInfo {
    int Level = 0;
    engine::Ref<engine::GameObject> Art;
    static void describe(engine::data::Describe<ArtUpgradableItemLevelInfo> &d);
};

class ApartmentArtControlUpgradable : public engine::Behaviour {
public:
    engine::Ref<::AppLogic::SimMainCameraFocusBox> SimMainCameraFocusBox;
    engine::Ref<::AppLogic::ArtControlUpgradeParticle> ArtControlUpgradeParticle;
    std::vector<ArtUpgradableItemLevelInfo> UpgradableItemLevelArts;
    int NextChangeLevel = -1; // level of the art entry after the shown one; -1 when none

    int CurrentLevel() const { return _currentRealIndex; }
    // Shows the art of the highest level at most the target (none with forceDisable or below every level).
    void UpdateArt(int targetLevel, bool forceDisable);
    bool TryGetMaxAvailableLevel(int targetLevel, int &maxAvailableLv) const;
    // One entry per art level, labelled "等级{0}".
    std::vector<std::pair<std::string, int>> CurrentLevelDropdown() const;
    void OnSimSceneBuildProcessor();
    static void describe(engine::data::Describe<ApartmentArtControlUpgradable> &d);

private:
    int _currentRealIndex = -1;
};

class ApartmentArtControl : public engine::Behaviour {
public:
    std::vector<engine::Ref<ApartmentArtControlUpgradable>> ApartmentArtControlUpgradables; // the entrance last
    engine::Ref<SimMainCameraFocusBox> ApartmentCameraFocusBox;

    void UpdateArt(int targetLevel, bool forceDisable);
    // Frames the entrance, then the whole building while the parts change, then the entrance again.
    engine::Routine UpgradeArt(int targetLevel);
    // The same change part by part; nothing in the game plays it.
    engine::Routine UpgradeArtOneByOne(int targetLevel);
    // Levels 0 up to the highest art level of any part, labelled "等级{0}".
    std::vector<std::pair<std::string, int>> CurrentLevelDropdown() const;
    void OnSimSceneBuildProcessor();

    // "idle" or "step k" (1 to 4) while the sequence runs.
    int SequenceStep = 0;
    // "apartment: parts <a>/<b>/<c> at art levels …, sequence <idle|step k>".
    std::string StatusLine() const;

    // The camera and the free screen area the sequence frames in; the sim's by default.
    static SimMainCamera *Camera();
    static engine::Rect FocusSpace();

    static void describe(engine::data::Describe<ApartmentArtControl> &d);
};

} // namespace AppLogic
