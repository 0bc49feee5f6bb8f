/*
 * Builds the pet models from the config rows and the saved archives, and holds the rules that
 * decide what is unlocked and affordable. Load fills the archives and Init then joins each config
 * row to its archive, so Load has to come first for saved progress to reach the models. Init next
 * brings the saved values into range, checks the unlocks and subscribes to the events that can
 * change them. Save writes from the archives and not from the models. The unlock flags only go
 * from false to true in the checks, while the upgrade flag is worked out again whenever its inputs
 * change.
 */
#include "game/pet/PetManager.h"

#include "cfg/Tables.h"
#include "cfg/TbPetConfig.h"
#include "cfg/TbPetInfo.h"
#include "cfg/TbPetLevelUpInfo.h"
#include "cfg/rows/PetConfigData.h"
#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "cfg/rows/PetLevelUpInfo.h"
#include "game/account/AccountEvents.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/pet/PetEvents.h"
#include "game/record/GameRecord.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace AppLogic::Pet {

namespace RH = Nerith::Framework::RecordHelper;
using Nerith::Framework::EventBus;

// The rows are kept as plain pointers into the tables, so the tables must outlive this struct.
// Empty rows are left out, which lets Init read each info without a null test.
PetTables PetTables::FromTables(const cfg::Tables &tables) {
    PetTables t;
    for (const auto &row : tables.TbPetInfo().DataList())
        if (row)
            t.Infos.push_back(row.get());
    for (const auto &row : tables.TbPetLevelUpInfo().DataList())
        if (row)
            t.LevelUps[row->Id] = row.get();
    t.IconPathPrefix = std::string(tables.TbPetConfig().Data().IconPathPrefix);
    return t;
}

PetManager::PetManager() = default;
PetManager::~PetManager() = default;

// The shared fallback object means callers can use the result without a null test, even before
// neighbours are set.
PetNeighbours &PetManager::N() const {
    static PetNeighbours none;
    return _n ? *_n : none;
}

PetSignShowView &PetManager::SignView() const {
    static PetSignShowView none;
    return _signView ? *_signView : none;
}

const PetConfig &PetManager::Config() const {
    if (_config)
        return *_config;
    return *PetConfig::Instance();
}

void PetManager::Init() {
    // Tables handed in beforehand through SetTables are kept; the global ones are read only when
    // there are none.
    if (!_hasTables)
        SetTables(PetTables::FromTables(cfg::TableManager::Tables()));
    // The old models are destroyed here, so a PetModel pointer taken before this call must not be
    // used after it.
    _petModels.clear();
    _petDic.clear();
    for (const auto *info : _tables.Infos) {
        auto level = _tables.LevelUps.find(info->Id);
        // Without a level row there is no top level and no upgrade cost to work with, so the pet
        // gets no model. A saved archive for it stays in _petArchives, and Save still writes it.
        if (level == _tables.LevelUps.end() || !level->second) {
            engine::logError("PetManager: pet " + std::to_string(info->Id) + " has no TbPetLevelUpInfo row");
            continue;
        }
        PetArchive *archive = nullptr;
        // A saved archive is reused. A pet that is new in the config gets a fresh one, registered
        // in both containers so that Save and later lookups find it.
        if (auto it = _petArchiveDic.find(info->Id); it != _petArchiveDic.end())
            archive = it->second;
        else {
            _petArchives.push_back(std::make_unique<PetArchive>());
            archive = _petArchives.back().get();
            archive->Id = info->Id;
            _petArchiveDic[info->Id] = archive;
        }
        _petModels.push_back(std::make_unique<PetModel>(*archive, *info, *level->second, N(), _tables.IconPathPrefix));
        _petDic[info->Id] = _petModels.back().get();
    }
    // Clamping needs each model's MaxLevel, so it waits until all models exist, and it comes
    // before the unlock checks and events below.
    ClampArchives();
    // A pod rarity nobody can be drawn from is a content fault worth seeing at start-up.
    for (const auto *pod : {&Config().AdGachaInfo, &Config().NormalGachaInfo, &Config().AdvanceGachaInfo})
        if (*pod)
            for (const auto &[rarity, weight] : (*pod)->GachaRarityInfos)
                if (weight > 0 && std::none_of(_petModels.begin(), _petModels.end(),
                                               [r = rarity](const auto &m) { return m->Rarity() == r; }))
                    engine::logWarning("PetManager: pod rarity " + std::to_string(static_cast<int>(rarity)) +
                                       " has no pet row");

    _tokens.clear();
    CheckUnlock();
    // The subscription is needed only while the system is locked, because CheckUnlock returns at
    // once after that.
    if (!_isUnlock)
        _tokens.push_back(EventBus::Global().Subscribe<GlobalPlayerLevelChangeEvent>(
            [this](GlobalPlayerLevelChangeEvent &) { CheckUnlock(); }));
    CheckPetUnlock();
    RegisterDebugPage();
    _tokens.push_back(EventBus::Global().Subscribe<CurrencyChangedEvent>([this](CurrencyChangedEvent &e) {
        // Tin is the only currency that CheckPetNextLevelCost looks at. Pieces are no currency
        // here, and GetPet refreshes the flag itself when they grow.
        if (e.Type == cfg::Hearthold::GameCurrencyType::Tin)
            CheckCanUpdate();
    }));
}

// The save is outside input: levels, pieces and the ad stock are brought into range, and one zone keeps one pet.
void PetManager::ClampArchives() {
    // Maps a zone to the first pet found on it, in model order. If pets 3 and 8 are both saved on
    // zone 12 and 3 comes first, 8 is set back to 0, which means no zone.
    std::map<int, int> zoneOwner;
    for (auto &model : _petModels) {
        PetArchive &a = model->Archive;
        const int max = model->MaxLevel();
        // With a top level of 10, a saved 14 becomes 10 and a saved -2 becomes 0, which counts as
        // not owned.
        if (a.Level < 0 || a.Level > max) {
            engine::logWarning("PetManager: pet " + std::to_string(a.Id) + " saved at level " +
                               std::to_string(a.Level) + ", kept at " + std::to_string(std::clamp(a.Level, 0, max)));
            a.Level = std::clamp(a.Level, 0, max);
        }
        if (a.Pieces < 0) {
            engine::logWarning("PetManager: pet " + std::to_string(a.Id) + " saved with negative pieces");
            a.Pieces = 0;
        }
        if (a.SignedDevZone < 0)
            a.SignedDevZone = 0;
        if (a.SignedDevZone > 0) {
            auto [it, first] = zoneOwner.emplace(a.SignedDevZone, a.Id);
            if (!first) {
                engine::logWarning("PetManager: pets " + std::to_string(it->second) + " and " + std::to_string(a.Id) +
                                   " saved on zone " + std::to_string(a.SignedDevZone) + "; the first keeps it");
                a.SignedDevZone = 0;
            }
        }
    }
    if (_adGachaLeft < 0 || _adGachaLeft > Config().AdGachaTimesMax) {
        engine::logWarning("PetManager: saved ad draws " + std::to_string(_adGachaLeft) + " out of range");
        _adGachaLeft = std::clamp(_adGachaLeft, 0, Config().AdGachaTimesMax);
    }
    // A refill time ahead of the device clock (the clock was set back) is kept: restarting it at the earlier
    // time would hand out the draws again once the clock goes forward. Draws come once the clock passes it.
    if (_lastGachaTimesAddTime > N().DeviceUtcNow() + Config().AdGachaTimesRecoverSeconds)
        engine::logWarning("PetManager: the saved ad-draw refill time lies ahead of the device clock; kept");
}

// Compares level numbers, not ids, as ids need not follow the order of play. A number of 0 or less
// means the level has no row; it counts as not reached, or a target without a number would pass
// against it.
bool PetManager::LevelReached(int levelId) const {
    const int target = N().GetLevelNumber(N().TargetLevelId());
    const int need = N().GetLevelNumber(levelId);
    if (need <= 0)
        return false;
    return target >= need;
}

// Both the map level and the player level must be reached. With limits of 5 and 8, a player on map
// level 6 with player level 7 stays locked until the player level rises. The event goes out once,
// at the change.
void PetManager::CheckUnlock() {
    if (_isUnlock)
        return;
    const int number = N().GetLevelNumber(N().TargetLevelId());
    if (number < Config().UnlockMapLevel)
        return;
    _isUnlock = N().GlobalPlayerLevel() >= Config().UnlockPlayerLevel;
    if (_isUnlock) {
        PetSystemUnlockEvent e;
        EventBus::Global().Publish(e);
    }
}

void PetManager::CheckPetUnlock() {
    for (auto &model : _petModels) {
        if (model->Archive.IsUnlock)
            continue;
        // LevelReached would also return false here. The separate test is there to log the bad
        // row, since such a pet could not be told apart from one that is merely not reached yet.
        if (N().GetLevelNumber(model->Info.UnlockLevel) <= 0) {
            engine::logWarning("PetManager: pet " + std::to_string(model->Id()) + " unlocks at level " +
                               std::to_string(model->Info.UnlockLevel) + ", which has no row");
            continue;
        }
        model->Archive.IsUnlock = LevelReached(model->Info.UnlockLevel);
    }
}

// Call this after any change to pieces, Tin, pet levels or the list of owned pets. One affordable
// pet is enough, and the event is sent only when the answer changes, so repeated calls are quiet.
void PetManager::CheckCanUpdate() {
    const bool old = _hasAnyPetCanUpgrade;
    _hasAnyPetCanUpgrade = false;
    for (auto *model : _gotInCountry)
        if (CheckPetNextLevelCost(model->Id())) {
            _hasAnyPetCanUpgrade = true;
            break;
        }
    if (old != _hasAnyPetCanUpgrade) {
        PetHasAnyPetCanUpgradeEvent e;
        EventBus::Global().Publish(e);
    }
}

PetModel *PetManager::GetPetModelById(int petId) const {
    auto it = _petDic.find(petId);
    return it == _petDic.end() ? nullptr : it->second;
}

// Reads the archives, so it also answers for zones outside the loaded country. Pass an id of 1 or
// more: pets without a zone hold 0 and would match a 0.
bool PetManager::CheckHasPet(int devZoneId) const {
    return std::any_of(_petArchives.begin(), _petArchives.end(),
                       [devZoneId](const auto &a) { return a->SignedDevZone == devZoneId; });
}

// Every Tin and SelfPieces cost must be covered; other kinds are passed over. A pet with 30 pieces
// and a cost of 40 fails however much Tin there is. An unknown, unowned or top-level pet gives
// false.
bool PetManager::CheckPetNextLevelCost(int petId) const {
    const PetModel *model = GetPetModelById(petId);
    if (!model || !model->IsGot() || model->IsLevelMax())
        return false;
    const auto *next = model->NextLevelInfo();
    if (!next)
        return false;
    for (const auto &cost : next->UpgradeCost) {
        if (cost.Type == cfg::Hearthold::PetUpdateConsumeType::Tin &&
            N().GetCurrency(cfg::Hearthold::GameCurrencyType::Tin) < cost.Num)
            return false;
        if (cost.Type == cfg::Hearthold::PetUpdateConsumeType::SelfPieces && model->Archive.Pieces < cost.Num)
            return false;
    }
    return true;
}

bool PetManager::IsPetSickTutorialComplete() const {
    // A guide that is still running counts as complete, so callers don't have to wait for its end.
    return N().IsGuideCompleted(kPetSickGuide) || N().IsGuideRunning(kPetSickGuide);
}

void PetManager::RunTimeCheck() {
    CheckAdGachaTime();
    _timeCount = 0;
}

void PetManager::Load(const RH::GameRecord &record) {
    const RH::PetRecord &r = record.PetRecord;
    _isUnlock = r.IsUnlocked;
    _isPetProtestUnlock = r.IsPetProtestUnlock;
    _adGachaToday = r.AdGachaToday;
    _loadedVersion = r.PetRecordVersion;
    // Records of the Init version don't supply the ad stock, so the player starts with a full one
    // and the refill time counts from now.
    if (r.PetRecordVersion > RH::PetRecordVersion::Init) {
        _adGachaLeft = r.AdGachaLeft;
        _lastGachaTimesAddTime = r.LastGachaTimesAddTime;
    } else {
        _adGachaLeft = Config().AdGachaTimesMax;
        _lastGachaTimesAddTime = N().DeviceUtcNow();
    }
    // The dictionary points into the archives that _petArchives owns, so both are cleared
    // together.
    _petArchives.clear();
    _petArchiveDic.clear();
    if (r.PetSingleRecords)
        for (const auto &s : *r.PetSingleRecords) {
            auto a = std::make_unique<PetArchive>();
            a->Id = s.Id;
            a->IsUnlock = s.IsUnlock;
            a->Level = s.Level;
            a->Pieces = s.Pieces;
            a->SignedDevZone = s.SignedDevZone;
            a->GetTime = s.GetTime;
            a->Name = s.Name;
            // The first record of an id is the one Init will find. A later one with the same id
            // stays in _petArchives only.
            if (!_petArchiveDic.count(a->Id))
                _petArchiveDic[a->Id] = a.get();
            _petArchives.push_back(std::move(a));
        }
    _loaded = true;
}

void PetManager::Save(RH::GameRecord &record) {
    RH::PetRecord &r = record.PetRecord;
    // The version is always the current one, whatever was loaded, so that the next Load takes the
    // saved ad stock instead of a full one.
    r.PetRecordVersion = RH::PetRecordVersion::AdGachaTimeChange;
    r.IsUnlocked = _isUnlock;
    std::vector<RH::PetSingleRecord> list;
    list.reserve(_petArchives.size());
    for (const auto &a : _petArchives)
        list.emplace_back(RH::RecordString(std::string()), a->Id, a->IsUnlock, a->Level, a->Pieces, a->SignedDevZone,
                          a->GetTime, a->Name);
    r.PetSingleRecords = std::move(list);
    r.AdGachaToday = _adGachaToday;
    r.IsPetProtestUnlock = _isPetProtestUnlock;
    r.AdGachaLeft = _adGachaLeft;
    r.LastGachaTimesAddTime = _lastGachaTimesAddTime;
}

std::string PetManager::StatusLine() const {
    std::string signedList;
    int owned = 0, unlocked = 0;
    for (const auto &m : _petModels) {
        if (!m->IsUnlock())
            continue;
        ++unlocked;
        owned += m->IsGot() ? 1 : 0;
    }
    std::vector<std::pair<int, int>> signs;
    for (const auto &m : _petModels)
        if (m->IsSigned())
            signs.emplace_back(m->DevZoneId(), m->Id());
    // Sorted by zone and then by pet id, so equal states give equal lines. Pet 7 on zone 3 and pet
    // 12 on zone 5 print as 3=7 5=12.
    std::sort(signs.begin(), signs.end());
    for (const auto &[zone, pet] : signs)
        signedList += (signedList.empty() ? "" : " ") + std::to_string(zone) + "=" + std::to_string(pet);
    return std::string("pets: unlocked ") + (_isUnlock ? "yes" : "no") + ", protest " +
           (_isPetProtestUnlock ? "unlocked" : "locked") + ", owned " + std::to_string(owned) + " of " +
           std::to_string(unlocked) + ", ad draws " + std::to_string(_adGachaLeft) + "/" +
           std::to_string(Config().AdGachaTimesMax) + ", signed " + (signedList.empty() ? "none" : signedList) +
           ", red point " + (_hasAnyPetCanUpgrade ? "yes" : "no");
}

} // namespace AppLogic::Pet
