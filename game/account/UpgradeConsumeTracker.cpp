/*
 * Turns payment records into text and logs the diamond ones; printing leaves the records in place.
 */
#include "game/account/UpgradeConsumeTracker.h"

#include "engine/core/Log.h"

namespace AppLogic {

std::string UpgradeConsumeTracker::LineText(const UpgradeConsumeLog &log) {
    std::string line = "[Consume] " + log.Source;
    // Without a sub-source the arrow goes too: "[Consume] Lobby | Diamond +5 | reason".
    if (!log.SubSource.empty())
        line += "->" + log.SubSource;
    line += std::string(" | ") + cfg::Hearthold::EnumName(log.Type) + " +" + std::to_string(log.Amount) + " | " +
            log.Reason;
    return line;
}

void UpgradeConsumeTracker::PrintLogs() const {
    for (const UpgradeConsumeLog &log : _logs)
        if (log.Type == cfg::Hearthold::GameCurrencyType::Diamond)
            engine::logWarning(LineText(log));
}

} // namespace AppLogic
