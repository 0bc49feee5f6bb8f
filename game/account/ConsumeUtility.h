#pragma once
// The power an upgrade needs: what the new level consumes beyond the old level's consumption, which the
// upgrade frees, against the current level's surplus.
#include "game/account/FindByTypeId.h"
#include "cfg/rows/ConsumeInfo.h"
#include "cfg/rows/ConsumeInfo_Power.h"
#include "game/config/bytes/List.h"

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace AppLogic {

class ConsumeUtility {
public:
    using ConsumeList = cfg::List<std::shared_ptr<cfg::Hearthold::ConsumeInfo>>;
    using ConsumePair = std::pair<std::shared_ptr<cfg::Hearthold::ConsumeInfo_Power>,
                                  std::shared_ptr<cfg::Hearthold::ConsumeInfo_Power>>; // (old, new)

    // Each entry of the new list against the first power entry of the old list (none without one); failed
    // pairs are appended to outFailedList (when given). An entry that is not power is a table error, logged,
    // and fails the check. True when every pair passes, so an empty new list passes.
    static bool Check(const ConsumeList *oldConsumeInfos, const ConsumeList &newConsumeInfos,
                      std::vector<ConsumePair> *outFailedList, int extraPower);
    static bool Check(const cfg::Hearthold::ConsumeInfo_Power *oldPower,
                      const cfg::Hearthold::ConsumeInfo_Power *newPower, int extraPower);

    // The first entry of that type id, as T; null when none has it. One of that id that is not a T throws
    // std::bad_cast.
    template <class T> static std::shared_ptr<T> Find(const ConsumeList &infos, std::int32_t typeId) {
        return FindByTypeId<T>(infos, typeId);
    }
};

} // namespace AppLogic
