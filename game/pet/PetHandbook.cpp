// The hand-book's list: the country's pets by filter, ordered by one of four keys, the zone's own pet first.
#include "game/pet/PetManager.h"

#include "cfg/rows/PetInfo.h"

#include <algorithm>

namespace AppLogic::Pet {

namespace {
int Cmp(auto a, auto b) {
    return a < b ? -1 : a > b ? 1 : 0;
}
// Turns an ascending result into a descending one. With rarities 3 and 2, Cmp gives 1 and
// descending makes it -1, so the rarer pet comes first.
int Signed(int v, bool descending) {
    return descending ? -v : v;
}
} // namespace

PetSortKey PetManager::KeyOf(PetModel &m) {
    return {static_cast<int>(m.Rarity()), m.IsSick(), m.Level(), m.Id(), m.Archive.GetTime, m.IsPetBuffIsIncome(), &m};
}

// The common tie-break: rarity, then sickness, then level, then id. The ignore flags leave out a
// key the caller has already found equal. Ending on the id matters because std::sort doesn't keep
// the order of equal elements.
int PetManager::NormalCompare(const PetSortKey &a, const PetSortKey &b, bool descending, bool ignoreQuality,
                              bool ignoreLevel) {
    if (!ignoreQuality)
        if (int c = Cmp(a.Rarity, b.Rarity))
            return Signed(c, descending);
    // Ascending order puts sick pets after healthy ones, descending order puts them first.
    if (a.Sick != b.Sick)
        return Signed(a.Sick ? 1 : -1, descending);
    if (!ignoreLevel)
        if (int c = Cmp(a.Level, b.Level))
            return Signed(c, descending);
    return Signed(Cmp(a.Id, b.Id), descending);
}

// Negative means that a comes first. The chosen key decides, and NormalCompare settles ties in the
// same direction, so descending turns the whole order round and not just the first key.
int PetManager::Compare(const PetSortKey &a, const PetSortKey &b, PetModelSortType sortType, bool descending) {
    switch (sortType) {
    case PetModelSortType::Quality:
        if (int c = Cmp(a.Rarity, b.Rarity))
            return Signed(c, descending);
        return NormalCompare(a, b, descending, true, false);
    case PetModelSortType::Level:
        if (int c = Cmp(a.Level, b.Level))
            return Signed(c, descending);
        return NormalCompare(a, b, descending, false, true);
    case PetModelSortType::BuffType:
        if (a.Income != b.Income)
            return Signed(a.Income ? 1 : -1, descending);
        return NormalCompare(a, b, descending, false, false);
    case PetModelSortType::GetTime:
        if (int c = Cmp(a.GetTime, b.GetTime))
            return Signed(c, descending);
        return NormalCompare(a, b, descending, false, false);
    }
    return 0;
}

void PetManager::GetCurrentCountryPetModelBySort(std::vector<PetModel *> &list, PetHandbookPageSelectType selectType,
                                                 PetModelSortType sortType, bool SortDescending, int zoneId) {
    list.clear();
    const auto &from = selectType == PetHandbookPageSelectType::UnGot ? _unGotInCountry
                       : selectType == PetHandbookPageSelectType::Got ? _gotInCountry
                                                                      : _unlockedInCountry;
    if (from.empty())
        return;
    // A sortType outside this range skips the sort and keeps the source list's order, since
    // Compare would call all pairs equal.
    const int key = static_cast<int>(sortType);
    if (key >= 0 && key <= static_cast<int>(PetModelSortType::GetTime)) {
        // Each pet's keys are read once, so the sort compares plain values.
        _sortScratch.clear();
        for (PetModel *m : from)
            _sortScratch.push_back(KeyOf(*m));
        std::sort(_sortScratch.begin(), _sortScratch.end(), [sortType, SortDescending](const auto &a, const auto &b) {
            return Compare(a, b, sortType, SortDescending) < 0;
        });
        for (const auto &k : _sortScratch)
            list.push_back(k.Model);
    } else
        list.assign(from.begin(), from.end());
    // This runs after the sort, so the zone's pet leads whatever the key or direction. Rotating
    // just the part up to it keeps the others in order: A B C D with C on the zone becomes C A B
    // D. If the filter left that pet out, nothing moves.
    if (zoneId > 0) {
        auto it =
            std::find_if(list.begin(), list.end(), [zoneId](const PetModel *m) { return m->DevZoneId() == zoneId; });
        if (it != list.end())
            std::rotate(list.begin(), it, it + 1);
    }
}

} // namespace AppLogic::Pet
