// Pod draws: the weighted draw, one or ten openings, the ad pod and its refilling stock, the chance list.
#include "game/pet/PetManager.h"

#include "cfg/rows/PetInfo.h"
#include "game/framework/events/EventBus.h"
#include "game/pet/PetEvents.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace AppLogic::Pet {

namespace RH = Nerith::Framework::RecordHelper;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::PetRarityType;

using Clip = Nerith::Framework::Audio::AudioClipName;

namespace {
constexpr const char *kPodFault = "宠物卡池有问题 请检查";
}

const char *GachaResultTypeName(GachaResultType type) {
    switch (type) {
    case GachaResultType::Success:
        return "Success";
    case GachaResultType::NoMoreAd:
        return "NoMoreAd";
    case GachaResultType::LackCurrency:
        return "LackCurrency";
    case GachaResultType::NoPet:
        return "NoPet";
    case GachaResultType::AdNotReady:
        return "AdNotReady";
    }
    // Reached for a value that none of the cases names, such as a number cast to the type.
    return "?";
}

// The ad flag wins over the currency, and a paid pod whose currency is not NormalPetCoin gets the
// last label. The text goes to GetPet as the source of the pet.
const char *PetManager::GachaSource(const GachaInfo &info) {
    if (info.IsAd)
        return "免费宠物舱";
    return info.CostCurrencyType == GameCurrencyType::NormalPetCoin ? "基础宠物舱" : "豪华宠物舱";
}

bool PetManager::HasPetOfRarity(PetRarityType r) const {
    return std::any_of(_unlockedInCountry.begin(), _unlockedInCountry.end(),
                       [r](const PetModel *m) { return m->Rarity() == r; });
}

// A pod can pay out when some rarity of weight above 0 has an unlocked pet of the country, or while the pet
// guide forces its pet.
bool PetManager::PodHasPet(const GachaInfo &info) const {
    // The guide counts only if its pet exists; otherwise the weights decide, matching the fallback
    // in InternalGacha.
    if (N().IsGuideRunning(kPetGuide) && GetPetModelById(Config().TutorialPetId))
        return true;
    for (const auto &[rarity, weight] : info.GachaRarityInfos)
        if (weight > 0 && HasPetOfRarity(rarity))
            return true;
    return false;
}

// Draws one pet and hands it out. An id of -1 asks for a random pet; another id names the pet
// directly, but an unknown one falls back to the roll. The caller opens the transaction and
// charges the price.
GachaSingleResult PetManager::InternalGacha(const GachaInfo &info, const std::string &res, int id) {
    PetModel *pet = id != -1 ? GetPetModelById(id) : nullptr;
    if (!pet) {
        // Only rarities that can pay out take part, so the roll never misses.
        float total = 0;
        // Example: weights 70, 25 and 5, with no unlocked pet in the third rarity, give a total of
        // 95. A random value of 0.8 makes the roll 76; the running sum goes 70, then 95, and the
        // second rarity is picked.
        for (const auto &[rarity, weight] : info.GachaRarityInfos)
            if (weight > 0 && HasPetOfRarity(rarity))
                total += weight;
        if (total <= 0) {
            engine::logError(kPodFault);
            return {};
        }
        float roll = _rng.value() * total;
        PetRarityType picked{};
        bool found = false;
        float sum = 0;
        for (const auto &[rarity, weight] : info.GachaRarityInfos) {
            if (weight <= 0 || !HasPetOfRarity(rarity))
                continue;
            sum += weight;
            // Set before the test, so the last rarity that can pay out stays picked if the roll
            // equals the total or rounding leaves it above the sum.
            picked = rarity;
            found = true;
            if (roll < sum)
                break;
        }
        if (!found)
            return {};
        // A reused scratch list. It cannot end up empty, because the picked rarity passed
        // HasPetOfRarity, so the index below is valid.
        _gachaList.clear();
        for (PetModel *m : _unlockedInCountry)
            if (m->Rarity() == picked)
                _gachaList.push_back(m);
        pet = _gachaList[static_cast<std::size_t>(_rng.range(0, static_cast<int>(_gachaList.size())))];
    }
    GachaSingleResult r;
    r.Model = pet;
    // Read before GetPet, so the result describes the pet as it was before this draw. A pet not
    // yet owned gives neither pieces nor diamonds, an owned one below the top level gives pieces,
    // and one at the top level gives diamonds instead.
    r.IsNew = pet->Level() == 0;
    r.Pieces = pet->IsGot() && !pet->IsLevelMax() ? pet->Info.PiecesGet : 0;
    r.Diamond = pet->IsGot() && pet->IsLevelMax() ? pet->DiamondGotForPiece() : 0;
    GetPet(pet->Id(), res, false);
    return r;
}

void PetManager::DrawInto(GachaResult &result, const GachaInfo &info, bool isTenth) {
    const int draws = isTenth ? 10 : 1;
    // Read once, so all ten draws of a tenfold opening follow the same rule even if the guide's
    // state changes on the way.
    const bool guide = N().IsGuideRunning(kPetGuide);
    for (int i = 0; i < draws; ++i)
        result.SingleResults.push_back(InternalGacha(info, GachaSource(info), guide ? Config().TutorialPetId : -1));
    const int lo = isTenth ? info.TenTinMin : info.OneTinMin;
    const int hi = isTenth ? info.TenTinMax : info.OneTinMax;
    // The upper end of range is exclusive, hence the +1: limits 3 and 5 call range(3, 6) and give
    // 3, 4 or 5. Limits 4 and 4 give 4 without a roll.
    result.Tin = hi > lo ? _rng.range(lo, hi + 1) : lo;
    if (result.Tin != 0)
        N().AddCurrency(GameCurrencyType::Tin, result.Tin);
}

// Compares with the single price alone, so true says nothing about a tenfold draw.
bool PetManager::CanGachaOnce(const GachaInfo &info) const {
    return N().GetCurrency(info.CostCurrencyType) >= info.CostCurrencyNumOnce;
}

// Both refusals come before any state changes, so a failed draw leaves the last result, the
// running show and the balance as they were. An empty pod is reported ahead of missing currency.
GachaResultType PetManager::Gacha(const GachaInfo &info, bool isTenth, bool isFree) {
    const std::int64_t cost = isTenth ? info.CostCurrencyNumTenth : info.CostCurrencyNumOnce;
    if (!PodHasPet(info)) {
        engine::logError(kPodFault);
        return GachaResultType::NoPet;
    }
    if (!isFree && !info.IsAd && N().GetCurrency(info.CostCurrencyType) < cost)
        return GachaResultType::LackCurrency;
    StopGachaShow();
    // Keeps the address of the pod, so the pod must outlive the stored result and its show; a
    // temporary would leave a dangling pointer.
    _gachaResult.Info = &info;
    _gachaResult.IsTenth = isTenth;
    _gachaResult.Tin = 0;
    _gachaResult.SingleResults.clear();
    // Sums the pod's weights as configured, including rarities without an unlocked pet. The roll
    // does not use it; InternalGacha builds its own total.
    _totalWeight = 0;
    for (const auto &[rarity, weight] : info.GachaRarityInfos)
        _totalWeight += weight;
    {
        // Payment, stock change and payout share one transaction, which ends before the show
        // starts and the event goes out.
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        if (info.IsAd) {
            // While any guide runs, an ad draw leaves both the stock and its clock alone.
            if (!N().IsAnyGuideRunning()) {
                // With a cap of 3, going from 3 to 2 starts the clock, but going from 2 to 1 keeps
                // it running, so time already waited is not lost.
                if (_adGachaLeft >= Config().AdGachaTimesMax)
                    _lastGachaTimesAddTime = N().DeviceUtcNow(); // the refill clock starts with the first draw
                _adGachaLeft -= 1;
            }
        } else if (!isFree) {
            N().CostCurrency(info.CostCurrencyType, cost);
            // Spending is reported to analytics for diamonds, not for other currencies.
            if (info.CostCurrencyType == GameCurrencyType::Diamond)
                N().Analytics("OnGemConsume", "开豪华宠物舱", cost, 0);
        }
        DrawInto(_gachaResult, info, isTenth);
        transaction.Dispose();
    }
    _gachaShow = _routines.start(GachaCinematic());
    PetGachaEvent e;
    Nerith::Framework::EventBus::Global().Publish(e);
    return GachaResultType::Success;
}

// Success means that the ad call was accepted, not that a pet was drawn. The draw happens when the
// callback runs, and Gacha lowers the stock there.
GachaResultType PetManager::AdGacha() {
    if (_adGachaLeft < 1)
        return GachaResultType::NoMoreAd;
    const auto &pod = Config().AdGachaInfo;
    if (!pod || !PodHasPet(*pod)) {
        engine::logError(kPodFault);
        return GachaResultType::NoPet;
    }
    // Points into the config's optional and is kept by the callback, so the pod must still be in
    // place when the ad ends.
    const GachaInfo *info = &*pod;
    if (!N().CallPetAd([this, info] { Gacha(*info, false, false); }))
        return GachaResultType::AdNotReady;
    return GachaResultType::Success;
}

// Makes one opening and returns its own result, without payment, show or event, and leaves the
// stored result alone. If the pod cannot pay out, the result has the pod but no pets.
GachaResult PetManager::GachaProcess(const GachaInfo &info) {
    GachaResult result;
    result.Info = &info;
    if (!PodHasPet(info)) {
        engine::logError(kPodFault);
        return result;
    }
    _totalWeight = 0;
    for (const auto &[rarity, weight] : info.GachaRarityInfos)
        _totalWeight += weight;
    RH::RecordTransaction transaction(RH::ETransactionName::Pet);
    const bool guide = N().IsGuideRunning(kPetGuide);
    result.SingleResults.push_back(InternalGacha(info, GachaSource(info), guide ? Config().TutorialPetId : -1));
    result.Tin = info.OneTinMax > info.OneTinMin ? _rng.range(info.OneTinMin, info.OneTinMax + 1) : info.OneTinMin;
    if (result.Tin != 0)
        N().AddCurrency(GameCurrencyType::Tin, result.Tin);
    transaction.Dispose();
    return result;
}

// Catches up on all the refills due since the last call. Example with a period of 7200: stock 0
// and 15000 seconds passed add one draw, leaving 7800, then another, leaving 600. Those 600
// seconds count towards the third.
void PetManager::CheckAdGachaTime() {
    const int max = Config().AdGachaTimesMax;
    if (_adGachaLeft >= max)
        return;
    const std::int64_t period = Config().AdGachaTimesRecoverSeconds;
    const std::int64_t now = N().DeviceUtcNow();
    bool added = false;
    // The comparison is strict, so exactly one period adds nothing yet. A period of 0 or less
    // refills nothing.
    while (_adGachaLeft < max && period > 0 && now - _lastGachaTimesAddTime > period) {
        _adGachaLeft += 1;
        _lastGachaTimesAddTime += period;
        added = true;
    }
    // One event covers the whole catch-up, however many draws were added.
    if (added) {
        PetAdGachaAdEvent e;
        Nerith::Framework::EventBus::Global().Publish(e);
    }
}

// Example: stamp 1000, period 7200 and now 3000 give 5200. The value reaches 0 or below once a
// refill is due but CheckAdGachaTime has not booked it, and it ignores whether the stock is full.
double PetManager::NextGachaAdInSeconds() const {
    return static_cast<double>(_lastGachaTimesAddTime + Config().AdGachaTimesRecoverSeconds - N().DeviceUtcNow());
}

// Fills two lists of equal length in which the same index means the same pet. Example: weights 3
// and 1, with two pets in the first rarity and one in the second, give 0.375, 0.375 and 0.25. The
// guide's forced pet is not reflected.
void PetManager::GetPetsAndRates(std::vector<PetModel *> &list, std::vector<float> &rates, const GachaInfo &info) {
    list.clear();
    rates.clear();
    _tempPetRarityCount.clear();
    _tempPetRarityRateCount.clear();
    float sum = 0;
    for (PetModel *m : _unlockedInCountry) {
        auto w = info.GachaRarityInfos.find(m->Rarity());
        if (w == info.GachaRarityInfos.end() || w->second <= 0)
            continue;
        list.push_back(m);
        // The map starts a missing count at 0, so the weight is added for the first pet of a
        // rarity and not again for the others.
        if (_tempPetRarityCount[m->Rarity()]++ == 0)
            sum += w->second;
    }
    // Neither division can be by zero: a rarity counted here has at least one pet and a weight
    // above 0.
    for (const auto &[rarity, count] : _tempPetRarityCount)
        _tempPetRarityRateCount[rarity] = info.GachaRarityInfos.at(rarity) / sum / static_cast<float>(count);
    for (PetModel *m : list)
        rates.push_back(_tempPetRarityRateCount[m->Rarity()]);
}

// Takes the first group whose name contains kIdleGroup, or kIdleGroup itself when none does.
// Without a clipOf function, or when it gives an empty name, the group name is returned.
std::string PetShowIdleAnimation(const std::vector<std::string> &libraryGroups,
                                 const std::function<std::string(const std::string &)> &clipOf) {
    std::string name = kIdleGroup;
    for (const std::string &group : libraryGroups)
        if (group.find(kIdleGroup) != std::string::npos) {
            name = group;
            break;
        }
    std::string clip = clipOf ? clipOf(name) : std::string();
    return clip.empty() ? name : clip;
}

PetGachaShowView &PetManager::GachaView() const {
    // With no view set, callers get this one shared default object, so they need no null test.
    static PetGachaShowView none;
    return _gachaView ? *_gachaView : none;
}

// Also works when no show is running. Clearing the waiting flag matters, because a show stopped
// during its wait cannot clear it itself.
void PetManager::StopGachaShow() {
    if (_gachaShow.running())
        _routines.stop(_gachaShow);
    _gachaShow = {};
    _waitingForNext = false;
}

// The page and the waits run on real time, so the show keeps its pace whatever the game's speed.
engine::Routine PetManager::GachaCinematic() {
    // Both references are held across the waits, so a view set later is not picked up by this
    // show, and the current one must live until it ends.
    PetGachaShowView &view = GachaView();
    const GachaResult &result = _gachaResult;
    view.OpenResultPage(result);
    view.PlaySound(Clip::sfx_event_pet_openbox_01);
    view.ResetPet();
    view.PlayOpenGacha(result.Info ? result.Info->PetBoxType : PetBoxType::Ad, result.IsTenth);
    co_await engine::wait::realtime(1.7f);
    view.FadeBoxLayer();
    // Only new pets step out; pieces and diamonds wait for the cards. A new draw stops this routine before
    // it refills the result, so the index stays valid.
    for (std::size_t i = 0; i < result.SingleResults.size(); ++i) {
        // The fixed waits come to 1.8 + 0.2 + 0.5 = 2.5 seconds for a new pet. With the 1.7 at the
        // start, two new pets take at least 6.7 seconds, plus the player's time to confirm.
        const PetModel *pet = result.SingleResults[i].Model;
        if (!result.SingleResults[i].IsNew || !pet)
            continue;
        view.PlaySound(Clip::sfx_event_pet_openbox_02);
        view.ResetPetProperty();
        view.ShowPetModel(view.MeshPath(*pet), view.IdleAnimation(*pet));
        co_await engine::wait::realtime(1.8f);
        view.PlayShowPetEffect();
        view.PlaySound(Clip::sfx_event_pet_openbox_03);
        co_await engine::wait::realtime(0.2f);
        view.SetPetNormalMaterial();
        view.ShowPetProperty(*pet);
        co_await engine::wait::realtime(0.5f);
        // Cleared just before the wait, so a confirmation made during the reveal does not skip
        // this pet.
        _waitPlayerToConfirm = false;
        _waitingForNext = true;
        // The named lambda lives in the routine's own frame, so it still exists while the wait
        // keeps testing it.
        auto confirmed = [this] { return _waitPlayerToConfirm; };
        co_await engine::wait::until(confirmed);
        _waitingForNext = false;
    }
    // With no new pet in the result, the show comes here straight after the box fades.
    view.SetBlack(false);
    view.CloseCamera();
    view.PlaySound(Clip::sfx_event_cardpack_04);
    view.ShowResult();
}

} // namespace AppLogic::Pet
