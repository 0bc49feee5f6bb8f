#pragma once
// UI hints: marks on screens whose visibility is decided here. Features switch permanent hints by their
// table id and every enabled component of that id follows; while a guide runs every permanent hint hides.
// Nothing of it is saved: each permanent hint starts off until its feature sets it.
#include "game/framework/events/Event.h"

#include <map>
#include <optional>
#include <set>

namespace AppLogic {

class UIHintController;
class UIHintOneTime;
class UIHintPermanent;

class GameUIHintManager final {
public:
    GameUIHintManager();
    ~GameUIHintManager();
    GameUIHintManager(const GameUIHintManager &) = delete;
    GameUIHintManager &operator=(const GameUIHintManager &) = delete;

    // The one the game runs with (the last made); null when none lives.
    static GameUIHintManager *Instance();

    void Init();
    void Register(UIHintController *hintController);
    void UnRegister(UIHintController *hintController);
    void SetPermanentStateHint(int hintId, bool isActive);
    bool GetPermanentHintState(int hintId) const;

private:
    void OnGuideStart();
    void OnGuideEnd();
    void UpdateAllPermanent();

    std::map<int, bool> _permanentHintDict;
    std::map<int, std::set<UIHintPermanent *>> _runningPermanentHintMap;
    std::optional<bool> _overridePermanentHint;
    std::map<int, std::set<UIHintOneTime *>> _runningOneTimeHintMap;
    Nerith::Framework::ScopedSubscription guideStart_, guideEnd_;
};

} // namespace AppLogic
