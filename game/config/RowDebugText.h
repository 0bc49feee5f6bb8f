#pragma once
// The debug pages' lines for a level's unlock conditions and costs: "PREFIX[CLASS]:TEXT", the class being the
// condition's own (Condition_GlobalPlayerLevel, ...) or the cost's record type, the text the row's text form.
#include "cfg/rows/ConditionBase.h"
#include "cfg/rows/GameCurrencyNum.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace cfg {

inline std::string RowClassName(const std::type_info &type) {
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && name ? name : type.name();
    std::free(name);
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

template <class Conditions>
std::vector<std::string> ConditionDebugLines(const std::string &prefix, const Conditions &conditions) {
    std::vector<std::string> lines;
    for (const auto &c : conditions)
        if (c)
            lines.push_back(prefix + "[" + RowClassName(typeid(*c)) + "]:" + c->ToString());
    return lines;
}

template <class Costs> std::vector<std::string> CostDebugLines(const std::string &prefix, const Costs &costs) {
    std::vector<std::string> lines;
    for (const auto &cost : costs)
        lines.push_back(prefix + "[GameCurrencyNum]:" + cost.ToString());
    return lines;
}

} // namespace cfg
