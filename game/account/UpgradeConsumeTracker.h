#pragma once
// What the management panel's one-key upgrade paid, or what its dry run counted: one line per payment. The
// sim logs its diamond payments into it; the panel prints the diamond lines at the end of a run.
#include "cfg/Enums.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace AppLogic {

struct UpgradeConsumeLog {
    std::string Source;    // the zone's name
    std::string SubSource; // the facility's name; empty for the zone itself
    cfg::Hearthold::GameCurrencyType Type{};
    std::int64_t Amount = 0;
    std::string Reason;
};

class UpgradeConsumeTracker {
public:
    void AddLog(std::string source, std::string subSource, cfg::Hearthold::GameCurrencyType type, std::int64_t amount,
                std::string reason) {
        _logs.push_back({std::move(source), std::move(subSource), type, amount, std::move(reason)});
    }
    const std::vector<UpgradeConsumeLog> &Logs() const { return _logs; }
    // One warning line per diamond payment, in order: "[Consume] zone->facility | Diamond +N | reason".
    void PrintLogs() const;
    // The text PrintLogs writes for one line.
    static std::string LineText(const UpgradeConsumeLog &log);

private:
    std::vector<UpgradeConsumeLog> _logs;
};

} // namespace AppLogic
