#pragma once
// PetManager: the pet registry. One model per pet row with the player's archive; the system and per-pet
// unlocks, the current country's lists, the red point, pod draws and the ad-draw stock, growth, renaming,
// signing to dev zones, the sign show and the hand-book order; all saved in the pet record.
#include "cfg/Enums.h"
#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/framework/events/Event.h"
#include "game/framework/settings/GuideIds.h"
#include "game/pet/PetConfig.h"
#include "game/pet/PetModel.h"
#include "game/pet/PetNeighbours.h"
#include "game/record/RecordManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cfg {
class Tables;
}

namespace AppLogic::Pet {

enum class GachaResultType : std::int32_t { Success = 0, NoMoreAd = 1, LackCurrency = 2, NoPet = 3, AdNotReady = 4 };
const char *GachaResultTypeName(GachaResultType type);

struct GachaSingleResult {
    PetModel *Model = nullptr;
    bool IsNew = false;
    std::int32_t Pieces = 0;
    std::int32_t Diamond = 0;
};

struct GachaResult {
    const GachaInfo *Info = nullptr;
    bool IsTenth = false;
    std::int32_t Tin = 0;
    std::vector<GachaSingleResult> SingleResults;
};

// The show's idle animation: "待机", or the first group of the pet's animation library whose name holds it;
// then that name's clip when the animation table has a row for it (clipOf answers empty when not).
inline constexpr const char *kIdleGroup = "待机";
std::string PetShowIdleAnimation(const std::vector<std::string> &libraryGroups,
                                 const std::function<std::string(const std::string &)> &clipOf);

// A pet's hand-book keys, read once per sort.
struct PetSortKey {
    int Rarity = 0;
    bool Sick = false;
    int Level = 0, Id = 0;
    double GetTime = 0;
    bool Income = false;
    PetModel *Model = nullptr;
};

enum class PetHandbookPageSelectType : std::int32_t { All = 0, Got = 1, UnGot = 2 };
enum class PetModelSortType : std::int32_t { Quality = 0, Level = 1, BuffType = 2, GetTime = 3 };

// The rows the registry is built from, in file order; FromTables reads the game's tables.
struct PetTables {
    std::vector<const cfg::Hearthold::PetInfo *> Infos;
    std::map<std::int32_t, const cfg::Hearthold::PetLevelUpInfo *> LevelUps;
    std::string IconPathPrefix;
    static PetTables FromTables(const cfg::Tables &tables);
};

class PetManager final : public Nerith::Framework::RecordHelper::IRecorderHandler {
public:
    static constexpr const char *kPetGuide = Nerith::Framework::GuideIds::Pet;
    static constexpr const char *kPetSickGuide = Nerith::Framework::GuideIds::PetSick;
    static constexpr int kPetDetailPage = 138, kPetRenamePage = 143;

    PetManager();
    ~PetManager() override;
    PetManager(const PetManager &) = delete;
    PetManager &operator=(const PetManager &) = delete;

    // The game's answers, the show views and the rows; null puts back the defaults. Callers keep them alive.
    void SetNeighbours(PetNeighbours *n) { _n = n; }
    void SetSignShowView(PetSignShowView *v) { _signView = v; }
    void SetGachaShowView(PetGachaShowView *v) { _gachaView = v; }
    void SetTables(PetTables tables) {
        _tables = std::move(tables);
        _hasTables = true;
    }
    void SetConfig(const PetConfig *config) { _config = config; }
    void SeedRandom(std::uint64_t seed) { _rng.seed(seed); }

    // --- Registry.
    void Init();
    void Tick() { Tick(engine::time().unscaledDeltaTime); } // on the frame's unscaled time
    void Tick(float unscaledDelta) {
        _timeCount += unscaledDelta;
        if (_timeCount > 1.0f) [[unlikely]]
            RunTimeCheck();
    }
    void OnDayPass() {}
    void CheckUnlock();
    void CheckPetUnlock();
    void CheckCanUpdate();
    PetModel *GetPetModelById(int petId) const;
    bool CheckHasPet(int devZoneId) const;
    bool IsUnlock() const { return _isUnlock; }
    bool IsPetProtestUnlock() const { return _isPetProtestUnlock; }
    bool HasAnyPetCanUpgrade() const { return _hasAnyPetCanUpgrade; }
    bool HasRedPoint() const { return _hasAnyPetCanUpgrade; }
    bool CheckPetNextLevelCost(int petId) const;
    bool IsPetSickTutorialComplete() const;
    const PetConfig &Config() const;
    const std::vector<std::unique_ptr<PetModel>> &PetModels() const { return _petModels; }
    const std::vector<PetModel *> &PetModelsUnlockedInCountry() const { return _unlockedInCountry; }
    const std::vector<PetModel *> &PetModelsGotInCountry() const { return _gotInCountry; }
    const std::vector<PetModel *> &PetModelsUnGotInCountry() const { return _unGotInCountry; }
    // Debug: every pet once, in one Debug transaction; signed zones first cleared, every level back to 0.
    void GetAllPetsDebug();
    void DeleteAllPetsDebug();
    void EmployPetAllDebug();

    // --- Draws.
    GachaResultType Gacha(const GachaInfo &info, bool isTenth, bool isFree);
    GachaResultType AdGacha();
    GachaResult GachaProcess(const GachaInfo &info);
    bool CanGachaOnce(const GachaInfo &info) const;
    void GetPetsAndRates(std::vector<PetModel *> &list, std::vector<float> &rates, const GachaInfo &info);
    void CheckAdGachaTime();
    bool HasAdGachaLeft() const { return _adGachaLeft > 0; }
    std::int32_t AdGachaLeft() const { return _adGachaLeft; }
    // Seconds from the device clock to the next refill; negative once that moment has passed.
    double NextGachaAdInSeconds() const;
    std::int64_t LastGachaTimesAddTime() const { return _lastGachaTimesAddTime; }
    const GachaResult &LastGachaResult() const { return _gachaResult; }
    void NextOnGacha() { _waitPlayerToConfirm = true; }
    // The show stands on a revealed pet until the player's next.
    bool IsWaitingForNext() const { return _gachaShow.running() && _waitingForNext; }
    bool IsGachaShowRunning() const { return _gachaShow.running(); }
    // Stops the running pod show, where it stands.
    void StopGachaShow();
    static const char *GachaSource(const GachaInfo &info);

    // --- Growth and signing.
    void GetPet(int id, const std::string &res, bool isCheckUpdage = false);
    bool TryLevelUpPet(int petId);
    // True when renamed; otherwise the player was told why.
    bool TryRenamePet(PetModel &model, const std::string &name);
    bool EmployPet(int devzoneId, int petId);
    bool DismissPet(int petId);
    void OnLevelEnter();
    void OnLevelLeave();
    void ShowPetSign(int devZoneId);
    engine::Routine WaitForShowPetSign(int devZoneId);
    bool IsSignShowRunning() const { return _signShow.running(); }
    void StopSignShow();
    void TutorialShowDevZoneOperateAndPetDevZonePage();

    // --- Hand-book.
    void GetCurrentCountryPetModelBySort(std::vector<PetModel *> &list, PetHandbookPageSelectType selectType,
                                         PetModelSortType sortType, bool SortDescending, int zoneId);
    // Negative: a goes first.
    static PetSortKey KeyOf(PetModel &m);
    static int NormalCompare(const PetSortKey &a, const PetSortKey &b, bool descending, bool ignoreQuality,
                             bool ignoreLevel);
    static int Compare(const PetSortKey &a, const PetSortKey &b, PetModelSortType sortType, bool descending);

    // "pets: unlocked yes, protest locked, owned 1 of 2, ad draws 2/3, signed 1001=2, red point no".
    std::string StatusLine() const;

    void Load(const Nerith::Framework::RecordHelper::GameRecord &record) override;
    void Save(Nerith::Framework::RecordHelper::GameRecord &record) override;
    bool IsAllowSave() override { return true; }
    bool Validate(const Nerith::Framework::RecordHelper::GameRecord &) override { return true; }

private:
    PetNeighbours &N() const;
    PetSignShowView &SignView() const;
    bool HasPetOfRarity(cfg::Hearthold::PetRarityType r) const;
    bool PodHasPet(const GachaInfo &info) const;
    GachaSingleResult InternalGacha(const GachaInfo &info, const std::string &res, int id);
    void DrawInto(GachaResult &result, const GachaInfo &info, bool isTenth);
    void RebuildCountryLists();
    bool LevelReached(int levelId) const;
    void RegisterDebugPage();
    PetGachaShowView &GachaView() const;
    engine::Routine GachaCinematic();
    void ClampArchives();

    PetNeighbours *_n = nullptr;
    PetSignShowView *_signView = nullptr;
    PetGachaShowView *_gachaView = nullptr;
    const PetConfig *_config = nullptr;
    PetTables _tables;
    bool _hasTables = false;
    engine::Rng _rng;

    bool _isUnlock = false;
    bool _isPetProtestUnlock = false;
    std::vector<std::unique_ptr<PetModel>> _petModels;
    std::map<int, PetModel *> _petDic;
    std::vector<PetModel *> _unlockedInCountry, _gotInCountry, _unGotInCountry;
    bool _hasAnyPetCanUpgrade = false;
    void RunTimeCheck();
    float _timeCount = 0;

    GachaResult _gachaResult;
    std::vector<PetModel *> _gachaList;
    float _totalWeight = 0;
    bool _waitPlayerToConfirm = false;
    bool _waitingForNext = false;
    std::map<cfg::Hearthold::PetRarityType, int> _tempPetRarityCount;
    std::map<cfg::Hearthold::PetRarityType, float> _tempPetRarityRateCount;
    std::vector<PetSortKey> _sortScratch;

    std::int32_t _adGachaToday = 0;
    std::int32_t _adGachaLeft = 0;
    std::int64_t _lastGachaTimesAddTime = 0; // device UTC Unix seconds
    Nerith::Framework::RecordHelper::PetRecordVersion _loadedVersion{};
    bool _loaded = false;

    std::vector<std::unique_ptr<PetArchive>> _petArchives;
    std::map<int, PetArchive *> _petArchiveDic;

    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
    engine::RoutineOwner _routines;
    engine::RoutineHandle _signShow;
    engine::RoutineHandle _gachaShow;
};

} // namespace AppLogic::Pet
