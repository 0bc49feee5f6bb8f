// The hand-book's list: the country's pets by filter, ordered by one of four keys, the zone's own pet first.
#include "game/pet/PetManager.h"

#include "cfg/rows/PetInfo.h"

#include <algorithm>

namespace AppLogic::Pet {

namespace {
int Cmp(auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; }
int Signed(int v, bool descending) { return descending ? -v : v; }
} // namespace

int PetManager::NormalCompare(const PetModel &a, const PetModel &b, bool descending, bool ignoreQuality,
                              bool ignoreLevel) {
    if (!ignoreQuality)
        if (int c = Cmp(static_cast<int>(a.Rarity()), static_cast<int>(b.Rarity())))
            return Signed(c, descending);
    const bool sickA = a.IsSick(), sickB = b.IsSick();
    if (sickA != sickB)
        return Signed(sickA ? 1 : -1, descending);
    if (!ignoreLevel)
        if (int c = Cmp(a.Level(), b.Level()))
            return Signed(c, descending);
    return Signed(Cmp(a.Id(), b.Id()), descending);
}

int PetManager::Compare(const PetModel &a, const PetModel &b, PetModelSortType sortType, bool descending) {
    switch (sortType) {
    case PetModelSortType::Quality:
        if (int c = Cmp(static_cast<int>(a.Rarity()), static_cast<int>(b.Rarity())))
            return Signed(c, descending);
        return NormalCompare(a, b, descending, true, false);
    case PetModelSortType::Level:
        if (int c = Cmp(a.Level(), b.Level()))
            return Signed(c, descending);
        return NormalCompare(a, b, descending, false, true);
    case PetModelSortType::BuffType:
        if (a.IsPetBuffIsIncome() != b.IsPetBuffIsIncome())
            return Signed(a.IsPetBuffIsIncome() ? 1 : -1, descending);
        return NormalCompare(a, b, descending, false, false);
    case PetModelSortType::GetTime:
        if (int c = Cmp(a.Archive.GetTime, b.Archive.GetTime))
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
    list.assign(from.begin(), from.end());
    if (list.empty())
        return;
    const int key = static_cast<int>(sortType);
    if (key >= 0 && key <= static_cast<int>(PetModelSortType::GetTime))
        std::sort(list.begin(), list.end(), [sortType, SortDescending](const PetModel *a, const PetModel *b) {
            return Compare(*a, *b, sortType, SortDescending) < 0;
        });
    if (zoneId > 0) {
        auto it = std::find_if(list.begin(), list.end(), [zoneId](const PetModel *m) { return m->DevZoneId() == zoneId; });
        if (it != list.end())
            std::rotate(list.begin(), it, it + 1);
    }
}

} // namespace AppLogic::Pet
