/*
 * Draws one star of a fame bar from the zone's whole fame levels and the percentage towards the
 * next, and works out how many stars the bar shows and which one is current. SetData first settles
 * the fill and then the sprite pair for the group of five. Fill and SpritePair record the result
 * even where a widget is absent.
 */
#include "game/sim/operate/PlayerLevelStarCell.h"

#include "engine/assets/AssetTypes.h"
#include "engine/data/Describe.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/FacilityModel.h"

#include <algorithm>

namespace AppLogic {

namespace {
void setShown(engine::Text *t, bool shown) {
    if (t) t->gameObject().setActive(shown);
}
} // namespace

void PlayerLevelStarCell::Full() {
    Fill = 1;
    if (auto *p = process.get()) p->setFillAmount(1);
    setShown(TextPropertyValue.get(), false);
}

void PlayerLevelStarCell::UsePair(int pair) {
    if (pair < 1 || pair > 3) return; // past the third group the sprites stay as they are
    SpritePair = pair;
    const engine::Ref<engine::Sprite> *bg[] = {&Bg1, &Bg2, &Bg3}, *star[] = {&star1, &star2, &star3};
    if (auto *b = Bg.get()) b->sprite = *bg[pair - 1];
    if (auto *p = process.get()) p->sprite = *star[pair - 1];
}

void PlayerLevelStarCell::SetData(DevZoneModel &zone, bool isAllMax) {
    if (isAllMax) {
        Full();
        const int maxLevel = zone.GetMaxTotalPlayerLevel();
        // A finished zone shows its last group as full, so the limits sit one higher than at the
        // end of SetData: a maximum of 5 gives pair 1 here, while a fame of 5 in an unfinished
        // zone gives pair 2.
        UsePair(maxLevel < 6 ? 1 : maxLevel < 11 ? 2 : maxLevel <= 15 ? 3 : 0);
        return;
    }
    const int whole = zone.TotalFameValueIntegerPart, percent = zone.TotalFameValuePercentagePart;
    const int r = whole % 5;
    // Fame 7 with 40 percent gives r = 2: stars 1 and 2 are full, star 3 fills to 0.4, and stars 4
    // and 5 are empty.
    if (r >= index) {
        Full();
    } else if (index == r + 1) {
        Fill = percent / 100.f;
        if (auto *p = process.get()) p->setFillAmount(Fill);
        const auto &facilities = zone.FacilityModelList;
        // all_of is true for an empty list, so the empty check keeps the percentage visible in a
        // zone without facilities.
        const bool allMax = !facilities.empty() &&
                            std::all_of(facilities.begin(), facilities.end(), [](const FacilityModel *f) { return f->IsMaxLevel(); });
        if (auto *t = TextPropertyValue.get()) t->setText(std::to_string(percent) + "%");
        setShown(TextPropertyValue.get(), !allMax);
    } else {
        Fill = 0;
        if (auto *p = process.get()) p->setFillAmount(0);
        setShown(TextPropertyValue.get(), false);
    }
    UsePair(whole < 0 ? 0 : whole < 5 ? 1 : whole < 10 ? 2 : whole < 15 ? 3 : 0);
}

int PlayerLevelStarCell::GetCurrentIndex(const DevZoneModel &zone) { return zone.TotalFameValueIntegerPart % 5; }

void PlayerLevelStarCell::PlayEffect() {
    ++EffectsPlayed;
    for (auto *fx : {FX_glint.get(), FXUI_RingExplo.get()})
        if (fx) {
            fx->setActive(false);
            fx->setActive(true);
        }
}

void PlayerLevelStarCell::describe(engine::data::Describe<PlayerLevelStarCell> &d) {
    using T = PlayerLevelStarCell;
    d.base<engine::Behaviour>()
        .field("index", &T::index).field("TextPropertyValue", &T::TextPropertyValue).field("process", &T::process)
        .field("Bg", &T::Bg).field("FX_glint", &T::FX_glint).field("FXUI_RingExplo", &T::FXUI_RingExplo)
        .field("Bg1", &T::Bg1).field("star1", &T::star1).field("Bg2", &T::Bg2).field("star2", &T::star2)
        .field("Bg3", &T::Bg3).field("star3", &T::star3);
}

int PlayerLevelStars::GetGroup(int level, int groupSize) { return level < 0 ? 1 : level / groupSize + 1; }

int PlayerLevelStars::VisibleCount(int maxLevel, int integerPart) {
    // With maxLevel 13, integerPart 11 lies in group 3, which ends at 15, so 13 % 5 = 3 stars
    // show; integerPart 7 lies in a group that ends at 10, so 5 show.
    const int groupEnd = GetGroup(integerPart, 5) * 5;
    return groupEnd >= maxLevel && maxLevel % 5 != 0 ? maxLevel % 5 : 5;
}

// The result counts from 0, unlike the cell's index. 7 with 40 percent gives 2, the third star; 10
// with 0 percent gives 4, the last star of the group just completed.
int PlayerLevelStars::CurrentIndex(int integerPart, int percentagePart) {
    if (integerPart == 0) return 0;
    const int r = integerPart % 5;
    if (percentagePart != 0) return r;
    return r == 0 ? 4 : r - 1;
}

} // namespace AppLogic
