#include "game/sim/operate/PlayerLevelStarCell.h"

#include "engine/data/Describe.h"
#include "game/sim/DevZoneModel.h"

namespace AppLogic {

void PlayerLevelStarCell::SetData(DevZoneModel &zone, bool isAllMax) {
    const int whole = zone.TotalFameValueIntegerPart % 5;
    const int group = PlayerLevelStars::GetGroup(zone.TotalFameValueIntegerPart, 5);
    if (isAllMax)
        Fill = 1;
    else if (group > 1 && whole == 0 && zone.TotalFameValuePercentagePart == 0)
        Fill = 1; // a group just completed shows all five
    else if (Index < whole)
        Fill = 1;
    else if (Index == whole)
        Fill = zone.TotalFameValuePercentagePart / 100.f;
    else
        Fill = 0;
    if (auto *img = ImgFill.get()) img->setFillAmount(Fill);
}

void PlayerLevelStarCell::describe(engine::data::Describe<PlayerLevelStarCell> &d) {
    d.base<engine::Behaviour>().field("Index", &PlayerLevelStarCell::Index).field("ImgFill", &PlayerLevelStarCell::ImgFill);
}

int PlayerLevelStars::GetGroup(int level, int groupSize) { return level < 0 ? 1 : level / groupSize + 1; }

int PlayerLevelStars::VisibleCount(int maxLevel, int integerPart) {
    const int groupEnd = GetGroup(integerPart, 5) * 5;
    return groupEnd >= maxLevel && maxLevel % 5 != 0 ? maxLevel % 5 : 5;
}

int PlayerLevelStars::CurrentIndex(int integerPart, int percentagePart) {
    if (integerPart == 0) return 0;
    const int r = integerPart % 5;
    if (percentagePart != 0) return r;
    return r == 0 ? 4 : r - 1;
}

} // namespace AppLogic
