// What a player does with a drawn pet: copies, levels, names and signing to a dev zone; the level-entry and
// level-exit hooks that attach signed pets to the loaded country's zones; the short show after a signing.
#include "game/pet/PetManager.h"

#include "cfg/rows/PetInfo.h"
#include "cfg/rows/PetLevelInfo.h"
#include "game/framework/clock/AppTimeUtil.h"
#include "game/framework/events/EventBus.h"
#include "game/pet/PetEvents.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace AppLogic::Pet {

namespace RH = Nerith::Framework::RecordHelper;
using cfg::Hearthold::GameCurrencyType;
using cfg::Hearthold::PetUpdateConsumeType;
using Nerith::Framework::AppTimeUtil;
using Nerith::Framework::EventBus;
using Nerith::Framework::PauseGameCause;

// Level 0 means not owned, so the first copy sets Level to 1 and stamps GetTime. A later copy
// turns into pieces, or into diamonds once the pet is at its top level, where pieces could buy
// nothing more. For example, with PiecesGet 10, a pet holding 25 pieces below the top level ends
// at 35.
void PetManager::GetPet(int id, const std::string &res, bool /*isCheckUpdage*/) {
    PetModel *pet = GetPetModelById(id);
    if (!pet)
        return;
    PetArchive &a = pet->Archive;
    if (a.Level > 0) {
        if (pet->IsLevelMax())
            N().AddCurrency(GameCurrencyType::Diamond, pet->DiamondGotForPiece());
        else {
            a.Pieces += pet->Info.PiecesGet;
            if (!res.empty())
                N().Analytics("OnPetPieceGet", res, pet->Info.PiecesGet, id);
        }
    } else {
        a.Level = 1;
        a.GetTime = N().GameNow();
        // The pet moves between the country lists here, so that no full RebuildCountryLists is
        // needed. The find guards against a second entry, and a pet of another country stays out
        // of the list.
        std::erase(_unGotInCountry, pet);
        if (pet->Info.CountryId == N().TargetCountryId() &&
            std::find(_gotInCountry.begin(), _gotInCountry.end(), pet) == _gotInCountry.end())
            _gotInCountry.push_back(pet);
        if (!res.empty())
            N().Analytics("OnPetGet", res, 1, id);
    }
    // Both new pieces and a new owned pet can make an upgrade affordable, so the flag is worked
    // out again on either path.
    CheckCanUpdate();
}

// All checks come before the first payment, so a refused level-up costs nothing.
// CheckPetNextLevelCost returns true only when NextLevelInfo is not null, which the cost loop
// below relies on.
bool PetManager::TryLevelUpPet(int petId) {
    PetModel *pet = GetPetModelById(petId);
    if (!pet || !pet->IsGot() || pet->IsLevelMax() || !CheckPetNextLevelCost(petId))
        return false;
    {
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        // Only Tin and SelfPieces are charged, the same two kinds that CheckPetNextLevelCost
        // tests. A new cost kind has to be added in both places, or it would be neither checked
        // nor paid.
        for (const auto &cost : pet->NextLevelInfo()->UpgradeCost) {
            if (cost.Type == PetUpdateConsumeType::Tin)
                N().CostCurrency(GameCurrencyType::Tin, cost.Num);
            else if (cost.Type == PetUpdateConsumeType::SelfPieces) {
                pet->Archive.Pieces -= static_cast<std::int32_t>(cost.Num);
                N().Analytics("OnPetPieceUse", "宠物升级", cost.Num, petId);
            }
        }
        // The level rises after the loop because NextLevelInfo is read for the old level while
        // paying.
        pet->Archive.Level += 1;
        transaction.Dispose();
    }
    if (pet->RefDevZone > 0)
        N().EvaluateZone(pet->RefDevZone);
    PetLevelUpEvent e;
    EventBus::Global().Publish(e);
    // This runs after the payment and the new level, since the next step has its own cost and the
    // spent Tin may have put other pets out of reach.
    CheckCanUpdate();
    return true;
}

namespace {

// UTF-16 code units of a UTF-8 text; -1 when the bytes are no valid UTF-8.
int Utf16Units(const std::string &s) {
    int units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length. A stray continuation byte such
        // as 0x80 matches no pattern, yields 0 and is rejected.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is tested against the end of the text first, so the loop below can read every
        // continuation byte without running past it.
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size())
            return -1;
        std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 0x2)
                return -1;
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 0x03, and 0x03 << 6
            // | 0x29 gives 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by len. It rejects overlong forms:
        // C0 80 decodes to 0, which is below 0x80 for two bytes. The test below also refuses
        // surrogate halves and values above U+10FFFF.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        units += cp >= 0x10000 ? 2 : 1;
        i += static_cast<std::size_t>(len);
    }
    return units;
}

} // namespace

// Checks run from the text to the price, so a player is sent to the diamond page only for a name
// that would be accepted. Each refusal shows its own toast or page and leaves the model as it was.
bool PetManager::TryRenamePet(PetModel &model, const std::string &name) {
    const int units = Utf16Units(name);
    // Five emoji make 10 units and pass, six make 12 and are refused.
    if (units > 10) {
        N().HintToast("Pet_Name_Long");
        return false;
    }
    if (units <= 0) { // empty, or bytes that are no text
        N().HintToast("Pet_Name_Blank");
        return false;
    }
    // A pet without a name of its own skips this test, since there is nothing to compare with.
    if (model.Archive.Name && *model.Archive.Name == name) {
        N().HintToast("Pet_Name_Same");
        return false;
    }
    const std::int64_t cost = Config().PetChangeNameDiamondCost;
    if (N().GetCurrency(GameCurrencyType::Diamond) < cost) {
        N().OpenQuickDiamondPage(cost);
        return false;
    }
    {
        // Payment and new name share one transaction. The event, toast and page close come after
        // it, so listeners already see the new name.
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        N().CostCurrency(GameCurrencyType::Diamond, cost);
        model.Archive.Name = name;
        transaction.Dispose();
    }
    PetChangeNameEvent e;
    EventBus::Global().Publish(e);
    N().Analytics("OnGemConsume", "宠物改名", cost, 0);
    N().HintToast("Change_Name_Tips");
    if (N().IsPageOpen(kPetRenamePage))
        N().ClosePage(kPetRenamePage);
    return true;
}

// Signs a pet to a zone and frees both the zone's present pet and the pet's former zone. With pet
// 12 on zone 5 and pet 7 on zone 3, EmployPet(5, 7) dismisses 12 from 5 and 7 from 3, then puts 7
// on 5.
bool PetManager::EmployPet(int devzoneId, int petId) {
    PetModel *pet = GetPetModelById(petId);
    if (!pet || !pet->IsGot())
        return false;
    PetModel *current = nullptr;
    for (auto &m : _petModels)
        if (m->Archive.SignedDevZone == devzoneId) {
            current = m.get();
            break;
        }
    const int oldZone = pet->Archive.SignedDevZone;
    // DismissPet refuses while a zone's pet is sick. Testing both zones up front means nothing has
    // been changed when the swap is turned down.
    if ((oldZone >= 1 && N().IsDevZonePetSick(oldZone)) || N().IsDevZonePetSick(devzoneId))
        return false;
    {
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        if (current)
            DismissPet(current->Id());
        // The archive is read again because the pet may itself have been the current one. The
        // first dismissal has then set its zone to 0, and a second would have nothing to do.
        if (oldZone >= 1 && pet->Archive.SignedDevZone >= 1)
            DismissPet(petId);
        pet->Archive.SignedDevZone = devzoneId;
        transaction.Dispose();
    }
    // Views, mood and events matter only for a zone of the loaded country. For another zone just
    // the archive is written, and OnLevelEnter does the attaching from it.
    if (N().HasCountryZone(devzoneId)) {
        N().SignPetForDevZone(devzoneId, *pet);
        pet->SetDevZone(devzoneId);
        N().ResetSickTimeCount(devzoneId);
        PetSignEvent e;
        e.PetModel = pet;
        e.DevZoneId = devzoneId;
        EventBus::Global().Publish(e);
        N().CompleteNoPetProtestTrouble(devzoneId);
        N().UpdateTenantMood(devzoneId);
        N().Analytics("OnPetUse", std::to_string(N().ZoneLevelId(devzoneId)), devzoneId, petId);
    }
    return true;
}

// Returns false for an unknown pet, for one that is not signed and for one whose zone has a sick
// pet. EmployPet calls it too, so a swap also publishes PetUnSignEvent and plays the recall sound.
bool PetManager::DismissPet(int petId) {
    PetModel *pet = GetPetModelById(petId);
    if (!pet) {
        engine::logError("无PetModel:" + std::to_string(petId));
        return false;
    }
    // The zone is kept in a local because the archive is cleared before the zone's own clean-up
    // and the event need it.
    const int zone = pet->Archive.SignedDevZone;
    if (zone < 1 || N().IsDevZonePetSick(zone))
        return false;
    {
        RH::RecordTransaction transaction(RH::ETransactionName::Pet);
        pet->Archive.SignedDevZone = 0;
        transaction.Dispose();
    }
    if (N().HasCountryZone(zone)) {
        N().UnSignPetForDevZone(zone);
        pet->DismissDevZone();
        N().UpdateTenantMood(zone);
        PetUnSignEvent e;
        e.PetModel = pet;
        e.DevZoneId = zone;
        EventBus::Global().Publish(e);
    }
    N().PlayRecallSound();
    return true;
}

// Splits the country's unlocked pets into owned and not owned, in the order of _petModels. The
// lists hold plain pointers to models that _petModels owns.
void PetManager::RebuildCountryLists() {
    _unlockedInCountry.clear();
    _gotInCountry.clear();
    _unGotInCountry.clear();
    const int country = N().TargetCountryId();
    for (auto &m : _petModels) {
        if (m->Info.CountryId != country || !m->IsUnlock())
            continue;
        _unlockedInCountry.push_back(m.get());
        (m->Level() != 0 ? _gotInCountry : _unGotInCountry).push_back(m.get());
    }
}

void PetManager::OnLevelEnter() {
    // Unlock states come first, because RebuildCountryLists leaves out locked pets and the loop
    // that attaches signed pets walks its result.
    CheckUnlock();
    CheckPetUnlock();
    // Once set, the flag is not tested again here, so going back to an earlier level doesn't lock
    // protests.
    if (!_isPetProtestUnlock) {
        const int number = N().GetLevelNumber(N().TargetLevelId());
        _isPetProtestUnlock = number > 0 && number >= Config().PetProtestUnlockMapLevel;
    }
    RebuildCountryLists();
    for (PetModel *m : _unlockedInCountry) {
        const int zone = m->Archive.SignedDevZone;
        if (zone >= 1 && N().HasCountryZone(zone)) {
            N().SignPetForDevZone(zone, *m);
            m->SetDevZone(zone);
        }
    }
    CheckCanUpdate();
    N().UpdateAllTenantMoodState();
}

void PetManager::OnLevelLeave() {
    // The scene goes with the level: the show ends here, the shading leaves black mode, the mesh is pooled.
    if (_gachaShow.running()) {
        StopGachaShow();
        GachaView().ResetPet();
    }
    // DismissPet clears the saved zone as a step of its own. There is no such step here, so
    // OnLevelEnter can attach the pets again from Archive.SignedDevZone.
    for (PetModel *m : _unlockedInCountry)
        m->DismissDevZone();
}

void PetManager::ShowPetSign(int devZoneId) {
    // Any running show is stopped first, so two shows don't move the camera and the pages at once.
    StopSignShow();
    _signShow = _routines.start(WaitForShowPetSign(devZoneId));
}

void PetManager::StopSignShow() {
    if (_signShow.running())
        _routines.stop(_signShow);
    _signShow = {};
}

namespace {

// The show's own pause: released when the show ends or is stopped, whatever other causes hold the game.
struct SignShowPause {
    bool held = false;
    void Hold() {
        AppTimeUtil::PauseGame(PauseGameCause::PetSignShow);
        held = true;
    }
    void Release() {
        // The held flag makes Release harmless to repeat: after the show's own call the destructor
        // starts nothing a second time.
        if (held)
            AppTimeUtil::StartGame(PauseGameCause::PetSignShow);
        held = false;
    }
    ~SignShowPause() { Release(); }
};

} // namespace

// Pushes the camera to the pet, hides the pages, plays the seal with the game paused, then brings
// the view back. The early exits stand before the first change to the view, so they have nothing
// to undo.
engine::Routine PetManager::WaitForShowPetSign(int devZoneId) {
    if (N().IsPageOpen(kPetDetailPage))
        co_return;
    PetModel *pet = nullptr;
    for (auto &m : _petModels)
        if (m->Archive.SignedDevZone == devZoneId)
            pet = m.get();
    if (!pet || !SignView().HasTopBar() || !SignView().HasPetActor(*pet))
        co_return;
    co_await engine::wait::nextFrame();

    PetSignShowView &view = SignView();
    // Lives in the routine's frame, so its destructor gives the pause back if the routine is
    // destroyed between Hold and Release.
    SignShowPause pause;
    view.PushCameraAndFocusOnPet(*pet, Config().PetSignCameraSize);
    view.FadePages(0, 0.2f);
    view.CloseNoPetProtestPage();
    view.OpenSealPage(devZoneId);
    pause.Hold();
    view.HidePetActor(*pet, true);
    // The waits run on real time because the game is paused. The pet stays hidden for 0.5 s and
    // the seal shows for 2 s more, so the pause lasts about 2.5 s.
    co_await engine::wait::realtime(0.5f);
    view.HidePetActor(*pet, false);
    co_await engine::wait::realtime(2.0f);
    pause.Release();
    view.CloseSealPage();
    // While the pet guide runs, the camera stays on the pet and the pages stay faded.
    // TutorialShowDevZoneOperateAndPetDevZonePage later takes the move lock again and fades the
    // pages in.
    if (N().IsGuideRunning(kPetGuide)) {
        view.ReleaseCameraMoveLock();
        co_return;
    }
    view.PopCamera();
    view.FadePages(1, 0.2f);
    view.PlayPropertyAnimation();
    co_await engine::wait::realtime(1.0f);
}

void PetManager::TutorialShowDevZoneOperateAndPetDevZonePage() {
    SignView().TakeCameraMoveLock();
    SignView().FadePages(1, 0.2f);
}

void PetManager::EmployPetAllDebug() {
    // Gives each empty room zone the first owned pet without a zone, and stops when no idle pet is
    // left. SignedDevZone is read afresh for each zone, so a pet just placed is not picked twice.
    for (int zone : N().CountryZoneIds()) {
        if (!N().IsRoomZone(zone) || CheckHasPet(zone))
            continue;
        PetModel *idle = nullptr;
        for (PetModel *m : _gotInCountry)
            if (m->Archive.SignedDevZone < 1) {
                idle = m;
                break;
            }
        if (!idle)
            return;
        EmployPet(zone, idle->Id());
    }
}

void PetManager::GetAllPetsDebug() {
    RH::RecordTransaction transaction(RH::ETransactionName::Debug);
    // Owned pets are not skipped: GetPet gives them pieces or diamonds as for any further copy.
    for (auto &m : _petModels)
        GetPet(m->Id(), "", false);
    transaction.Dispose();
}

void PetManager::DeleteAllPetsDebug() {
    RH::RecordTransaction transaction(RH::ETransactionName::Debug);
    for (auto &m : _petModels) {
        if (!m->IsGot())
            continue;
        // The pet leaves its zone before the level is cleared, so the zone is freed while the pet
        // still counts as owned.
        if (m->IsSigned())
            DismissPet(m->Id());
        m->Archive.Level = 0;
    }
    // Levels were cleared directly, without moving pets between the lists, so the lists are built
    // anew before CheckCanUpdate walks the owned ones.
    RebuildCountryLists();
    CheckCanUpdate();
    transaction.Dispose();
}

} // namespace AppLogic::Pet
