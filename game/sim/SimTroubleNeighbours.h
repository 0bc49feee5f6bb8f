#pragma once
// What the room troubles ask of the features around the sim: the player's level, whether pets are open, the
// hint toast and the quick-purchase pages. The defaults are the game's own (account, messages), with pets
// locked until the pet feature answers.
#include "cfg/rows/GameCurrencyNum.h"

#include <string>

namespace AppLogic {

// The pets' sickness and protest timers (the pet settings, which this floor cannot read), in minutes.
struct PetTroubleTimers {
    float SickCheckMinMin = 2, SickCheckMinMax = 5, SickCD = 5;
    float NoPetProtestCheckMinMin = 2, NoPetProtestCheckMinMax = 5, NoPetProtestCheckProbability = 0.5f;
};

class SimTroubleNeighbours {
public:
    virtual PetTroubleTimers PetTimers() const { return {}; }
    virtual ~SimTroubleNeighbours() = default;
    virtual int GlobalPlayerLevel() const;
    // The player level room troubles start at (the tutorial's setting, which this floor cannot read).
    virtual int TroubleTriggerLevel() const { return 6; }
    virtual bool IsPetUnlock() const { return false; }
    virtual bool IsPetProtestUnlock() const { return false; }
    // A toast of the text key, its message id the key's hash.
    virtual void AddHintToast(const std::string &textKey);
    // The staff toasts carry their own message id (the staff room's, or one for a missing room).
    virtual void AddStaffHintToast(const std::string &textKey, int messageId);
    // The tutorial: until it answers no guide runs and the outage guide reads as completed.
    virtual bool IsGuideRunning() const { return false; }
    virtual bool IsDevZoneTroubleGuideCompleted() const { return true; }
    virtual float TroubleFixDuration() const { return 5; }
    virtual bool CheckCurrency(const cfg::Hearthold::GameCurrencyNum &price) const;
    virtual void CostCurrency(const cfg::Hearthold::GameCurrencyNum &price);
    // The quick-purchase page for diamonds or cash; nothing for other currencies.
    virtual void OpenQuickPurchase(const cfg::Hearthold::GameCurrencyNum &price);
};

// The message id a toast of the key carries: the same key always gives the same id.
int HintToastMessageId(const std::string &textKey);

} // namespace AppLogic
