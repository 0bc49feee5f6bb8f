#pragma once
// Unlock conditions of rooms, facilities, tenants, goods and home items: one, a list with the unmet ones
// collected, or combined by And or Or. The feature that owns each state answers its kind.
#include "game/account/FindByTypeId.h"
#include "cfg/Enums.h"
#include "cfg/rows/ConditionBase.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace AppLogic {

class ConditionTarget;

class ConditionUtility {
public:
    using ConditionList = std::vector<std::shared_ptr<cfg::Hearthold::ConditionBase>>;

    // Only the own-zone level reads the target; for it a target that stands for no zone is a table error,
    // logged, and not met. A kind this game does not know is logged and not met.
    static bool Check(const ConditionTarget *target, const cfg::Hearthold::ConditionBase &unlockCondition);
    static bool Check(const cfg::Hearthold::ConditionBase &unlockCondition) { return Check(nullptr, unlockCondition); }
    // Every condition is checked; the unmet ones are appended to outFailedList (when given) in list order.
    // True when all hold, so an empty list holds.
    static bool Check(const ConditionList &inUnlockConditionsList, const ConditionTarget *target,
                      ConditionList *outFailedList);
    // And: all hold (every one is checked; an empty list holds). Or: the first that holds ends the walk; an
    // empty list does not hold. No target. Another operator throws std::out_of_range.
    static bool CheckByLogical(const ConditionList &conditions, cfg::Hearthold::LogicalOperator logicOperator);

    // The first condition of that type id, as T; null when none has it. One of that id that is not a T
    // throws std::bad_cast.
    template <class T> static std::shared_ptr<T> Find(const ConditionList &conditions, std::int32_t typeId) {
        return FindByTypeId<T>(conditions, typeId);
    }
};

} // namespace AppLogic
