/*
 * Checks whether an upgrade's power demand is covered, first by what the old level frees and then
 * by the sim's cached surplus. The list form picks out the power entries and runs the single check
 * on each.
 */
#include "game/account/ConsumeUtility.h"

#include "engine/core/Log.h"
#include "game/account/AccountManager.h"
#include "game/account/AccountNeighbours.h"

#include <string>

namespace AppLogic {

using cfg::Hearthold::ConsumeInfo_Power;

bool ConsumeUtility::Check(const ConsumeInfo_Power *oldPower, const ConsumeInfo_Power *newPower, int extraPower) {
    // With old 30, new 50 and extra 5 the need is 55; the old level covers 30, so a surplus of 25
    // is just enough.
    int need = extraPower + (newPower ? newPower->Value : 0);
    if (need == 0)
        return true;
    if (oldPower) {
        if (oldPower->Value >= need)
            return true;
        need -= oldPower->Value;
    }
    const AccountManager *account = AccountManager::Instance();
    // Without an account the surplus counts as 0.
    const int surplus = account ? account->Sim().SurplusElectricityCache() : 0;
    return surplus >= need;
}

bool ConsumeUtility::Check(const ConsumeList *oldConsumeInfos, const ConsumeList &newConsumeInfos,
                           std::vector<ConsumePair> *outFailedList, int extraPower) {
    std::shared_ptr<ConsumeInfo_Power> oldPower;
    if (oldConsumeInfos)
        oldPower = Find<ConsumeInfo_Power>(*oldConsumeInfos, ConsumeInfo_Power::kTypeId);
    bool all = true;
    for (const auto &entry : newConsumeInfos) {
        auto power = std::dynamic_pointer_cast<ConsumeInfo_Power>(entry);
        // A null entry lands here too. It fails the check without joining outFailedList, so a
        // false result can come with an empty list.
        if (!power) {
            engine::logError(
                "ConsumeUtility: 不支持的消耗类型 " +
                (entry ? std::to_string(entry->GetTypeId()) + " " + entry->ToString() : std::string("null")));
            all = false;
            continue;
        }
        if (Check(oldPower.get(), power.get(), extraPower))
            continue;
        all = false;
        if (outFailedList)
            outFailedList->emplace_back(oldPower, power);
    }
    return all;
}

} // namespace AppLogic
