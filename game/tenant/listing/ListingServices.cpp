/*
 * Gives the listing code one place to reach the game: Get() returns the installed services or a
 * fallback built from the base class. TryGetUpgradeableFacilityId goes through Get() too, so it
 * follows whatever is installed, while FormatText depends on its arguments alone.
 */
#include "game/tenant/listing/ListingServices.h"

#include "game/framework/format/FormatUtility.h"
#include "game/tenant/TenantNeighbours.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace AppLogic {

namespace {
ListingServices *&installed() {
    static ListingServices *s = nullptr;
    return s;
}
} // namespace

ListingServices &ListingServices::Get() {
    // Install(nullptr) brings this fallback back. The installed pointer is not owned, so its
    // object must outlive its use.
    static ListingServices cautious;
    auto *s = installed();
    return s ? *s : cautious;
}

void ListingServices::Install(ListingServices *services) { installed() = services; }

std::string ListingServices::FormatTime(double seconds) const { return AppLogic::FormatUtility::FormatTime(seconds); }

std::string ListingServices::FormatTimeLocalize(double seconds, const std::string &format) const {
    return AppLogic::FormatUtility::FormatTimeLocalize(seconds, format);
}

std::optional<int> TryGetUpgradeableFacilityId(const ITenantZone &zone) {
    auto facilities = ListingServices::Get().Facilities(zone);
    if (facilities.empty()) {
        engine::logWarning("设施列表为空");
        return std::nullopt;
    }
    std::vector<ListingFacility> candidates;
    for (const auto &f : facilities)
        if (f.CanUpgradeWithCash) candidates.push_back(f);
    // Stability keeps list order among equal levels: ids 7, 4, 9 at levels 3, 2, 2 give 4.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ListingFacility &a, const ListingFacility &b) { return a.Level < b.Level; });
    if (candidates.empty()) return std::nullopt;
    return candidates.front().Id;
}

std::string FormatText(const std::string &pattern, const std::vector<std::string> &args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "{0}/{1}" with "2" and "5" gives "2/5". Braces without a valid index, such as "{}" or
        // "{9}" here, are copied unchanged, and inserted arguments are not scanned again.
        if (pattern[i] == '{') {
            const auto close = pattern.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                const std::string index = pattern.substr(i + 1, close - i - 1);
                if (std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    const auto n = static_cast<std::size_t>(std::stoul(index));
                    if (n < args.size()) {
                        out += args[n];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace AppLogic
