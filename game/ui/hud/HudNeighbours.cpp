/*
 * Hands out the installed HudQueries, or a default one made on first use that passes text and time
 * formatting to shared utilities.
 */
#include "game/ui/hud/HudNeighbours.h"

#include "game/account/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"

namespace AppLogic::UI {

namespace {
HudQueries& newGame() {
    static HudQueries q;
    return q;
}
HudQueries* installed = nullptr;
} // namespace

std::string HudQueries::Text(const std::string& key) const { return Nerith::Framework::UiUtility::GetText(key); }

std::string HudQueries::FormatTimeLocalize(double seconds) const {
    return AppLogic::FormatUtility::FormatTimeLocalize(seconds, "0");
}

HudQueries& HudQueries::Current() { return installed ? *installed : newGame(); }
// Keeps just the pointer, so q must outlive its installation; null restores the default.
void HudQueries::Install(HudQueries* q) { installed = q; }

} // namespace AppLogic::UI
