/*
 * Switches the art of the apartment building by level and plays the camera sequence of a rise. The
 * building forwards a target level to its parts, and each part shows the art of the highest level
 * it has that does not exceed the target. The two upgrade routines add camera moves, particles and
 * waits around that same UpdateArt call. Both treat the last part in the list as the entrance and
 * end at once if it is missing.
 */
#include "game/sim/ApartmentArtControl.h"

#include "game/sim/SimArtControls.h"
#include "game/sim/SimMainCamera.h"
#include "game/sim/SimManager.h"
#include "game/sim/SimPresentationNeighbours.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"

#include <algorithm>

namespace AppLogic {

namespace {
std::string levelLabel(int level) { return "等级" + std::to_string(level); }
} // namespace

void ArtUpgradableItemLevelInfo::describe(engine::data::Describe<ArtUpgradableItemLevelInfo> &d) {
    d.field("Level", &ArtUpgradableItemLevelInfo::Level).field("Art", &ArtUpgradableItemLevelInfo::Art);
}

// Scans the whole list, so entries need not be sorted. With art for levels 0, 2 and 5, target 4
// gives 2. If no entry is low enough it returns false and leaves -1 in maxAvailableLv.
bool ApartmentArtControlUpgradable::TryGetMaxAvailableLevel(int targetLevel, int &maxAvailableLv) const {
    bool found = false;
    maxAvailableLv = -1;
    for (const auto &info : UpgradableItemLevelArts)
        if (info.Level <= targetLevel && (!found || info.Level > maxAvailableLv)) {
            maxAvailableLv = info.Level;
            found = true;
        }
    return found;
}

void ApartmentArtControlUpgradable::UpdateArt(int targetLevel, bool forceDisable) {
    int level = -1;
    if (!forceDisable && TryGetMaxAvailableLevel(targetLevel, level)) {
        // Compares the level found, not the target: with art for 0, 2 and 5, going from target 2
        // to 4 changes nothing and stops here.
        if (level == _currentRealIndex) return;
        NextChangeLevel = -1;
        for (const auto &info : UpgradableItemLevelArts) {
            if (auto *art = info.Art.get()) art->setActive(info.Level == level);
            // Keeps the smallest level above the shown one. With art for 0, 2 and 5 and level 2
            // shown this ends at 5; with 5 shown it stays -1.
            if (info.Level > level && (NextChangeLevel == -1 || info.Level < NextChangeLevel))
                NextChangeLevel = info.Level;
        }
        _currentRealIndex = level;
        return;
    }
    for (const auto &info : UpgradableItemLevelArts)
        if (auto *art = info.Art.get(); art && art->activeSelf()) art->setActive(false);
    // Without this reset, a later call for the level shown before would stop at the early return
    // and the art would stay hidden.
    _currentRealIndex = -1;
}

std::vector<std::pair<std::string, int>> ApartmentArtControlUpgradable::CurrentLevelDropdown() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto &info : UpgradableItemLevelArts) out.emplace_back(levelLabel(info.Level), info.Level);
    return out;
}

// Hiding all art matches the initial current level of -1, so the first UpdateArt that finds a
// level turns its art on.
void ApartmentArtControlUpgradable::OnSimSceneBuildProcessor() {
    for (const auto &info : UpgradableItemLevelArts)
        if (auto *art = info.Art.get()) art->setActive(false);
}

void ApartmentArtControlUpgradable::describe(engine::data::Describe<ApartmentArtControlUpgradable> &d) {
    d.base<engine::Behaviour>()
        .field("SimMainCameraFocusBox", &ApartmentArtControlUpgradable::SimMainCameraFocusBox)
        .field("ArtControlUpgradeParticle", &ApartmentArtControlUpgradable::ArtControlUpgradeParticle)
        .field("UpgradableItemLevelArts", &ApartmentArtControlUpgradable::UpgradableItemLevelArts);
}

// --- The building.

void ApartmentArtControl::UpdateArt(int targetLevel, bool forceDisable) {
    for (auto &part : ApartmentArtControlUpgradables)
        if (auto *p = part.get()) p->UpdateArt(targetLevel, forceDisable);
}

SimMainCamera *ApartmentArtControl::Camera() { return SimManager::Instance ? SimManager::Instance->MainCamera : nullptr; }

// The top bar's mask counts only while the bar is open. Without a sim or its presentation both
// areas are passed as null.
engine::Rect ApartmentArtControl::FocusSpace() {
    SimPresentationNeighbours *ui = SimManager::Instance ? SimManager::Instance->Presentation() : nullptr;
    engine::RectTransform *area = ui ? ui->MainPageCameraFocusArea() : nullptr;
    engine::RectTransform *top = ui && ui->IsTopBarOpen() ? ui->TopBarCameraFocusMask() : nullptr;
    return SimMainCamera::GetAvailableSpaceUpon(area, top);
}

// Runs for 1.7 + 2.3 + 2 + 1 = 7 seconds, with SequenceStep going from 1 to 4 and back to 0. A
// missing camera or focus box skips that move but not its wait.
engine::Routine ApartmentArtControl::UpgradeArt(int targetLevel) {
    ApartmentArtControlUpgradable *entrance =
        ApartmentArtControlUpgradables.empty() ? nullptr : ApartmentArtControlUpgradables.back().get();
    if (!entrance) co_return;
    // Measured once, so the three camera moves share one frame even if the top bar opens
    // meanwhile. The lambda may hold it by reference because it lives in the coroutine's frame
    // across the waits.
    const engine::Rect space = FocusSpace();
    auto focus = [&space](SimMainCameraFocusBox *box, float duration) {
        SimMainCamera *camera = Camera();
        if (camera && box) camera->FocusCameraOnBound(box->Bounds(), space, 1, duration);
    };
    SequenceStep = 1;
    focus(entrance->SimMainCameraFocusBox.get(), 1);
    co_await engine::wait::seconds(1.7f);
    SequenceStep = 2;
    focus(ApartmentCameraFocusBox.get(), 2);
    co_await engine::wait::seconds(2.3f);
    SequenceStep = 3;
    // On the rise from 0 to 1 the entrance alone changes here. An entrance that shows no art is at
    // -1, not 0, and takes the other branch.
    if (entrance->CurrentLevel() == 0 && targetLevel == 1) {
        if (auto *particle = entrance->ArtControlUpgradeParticle.get()) particle->Play();
        entrance->UpdateArt(targetLevel, false);
    } else {
        for (auto &part : ApartmentArtControlUpgradables) {
            auto *p = part.get();
            if (!p) continue;
            if (auto *particle = p->ArtControlUpgradeParticle.get()) particle->Play();
            p->UpdateArt(targetLevel, false);
        }
    }
    co_await engine::wait::seconds(2);
    SequenceStep = 4;
    focus(entrance->SimMainCameraFocusBox.get(), 1);
    co_await engine::wait::seconds(1);
    SequenceStep = 0;
}

// Takes 1.5 seconds for each part present and leaves SequenceStep alone, so StatusLine does not
// report it.
engine::Routine ApartmentArtControl::UpgradeArtOneByOne(int targetLevel) {
    ApartmentArtControlUpgradable *entrance =
        ApartmentArtControlUpgradables.empty() ? nullptr : ApartmentArtControlUpgradables.back().get();
    if (!entrance) co_return;
    auto focus = [](ApartmentArtControlUpgradable &part) {
        SimMainCamera *camera = Camera();
        auto *box = part.SimMainCameraFocusBox.get();
        if (!camera || !box) return;
        // The duration and ease are set on the camera before each move, and -1 is passed where
        // UpgradeArt gives a duration.
        camera->focusTweenDuration = camera->FocusTweenDuration_DevZoneOrFacility;
        camera->focusEase = camera->FocusEase_DevZoneOrFacility;
        camera->FocusCameraOnBound(box->Bounds(), FocusSpace(), 1, -1);
    };
    auto change = [targetLevel](ApartmentArtControlUpgradable &part) {
        if (auto *particle = part.ArtControlUpgradeParticle.get()) particle->Play();
        part.UpdateArt(targetLevel, false);
    };
    if (entrance->CurrentLevel() == 0 && targetLevel == 1) {
        focus(*entrance);
        co_await engine::wait::seconds(1);
        change(*entrance);
        co_await engine::wait::seconds(0.5f);
        // Brings the remaining parts to the target without particles; the entrance already shows
        // its level and returns early.
        UpdateArt(targetLevel, false);
        co_return;
    }
    for (std::size_t i = 0; i < ApartmentArtControlUpgradables.size(); ++i) {
        auto *p = ApartmentArtControlUpgradables[i].get();
        if (!p) continue;
        focus(*p);
        co_await engine::wait::seconds(1);
        change(*p);
        co_await engine::wait::seconds(0.5f);
    }
}

// Unlike the list of a single part, this one has no gaps: a highest art level of 5 gives six
// entries, 0 to 5. With no parts it still offers level 0.
std::vector<std::pair<std::string, int>> ApartmentArtControl::CurrentLevelDropdown() const {
    int top = 0;
    for (const auto &part : ApartmentArtControlUpgradables)
        if (const auto *p = part.get())
            for (const auto &info : p->UpgradableItemLevelArts) top = std::max(top, info.Level);
    std::vector<std::pair<std::string, int>> out;
    for (int level = 0; level <= top; ++level) out.emplace_back(levelLabel(level), level);
    return out;
}

void ApartmentArtControl::OnSimSceneBuildProcessor() {
    for (auto &part : ApartmentArtControlUpgradables)
        if (auto *p = part.get()) p->OnSimSceneBuildProcessor();
}

// A missing part is written as "none" with level -1, so names and levels stay lined up by
// position.
std::string ApartmentArtControl::StatusLine() const {
    std::string names, levels;
    for (const auto &part : ApartmentArtControlUpgradables) {
        const auto *p = part.get();
        names += (names.empty() ? "" : "/") + (p ? p->gameObject().name : std::string("none"));
        levels += (levels.empty() ? "" : "/") + std::to_string(p ? p->CurrentLevel() : -1);
    }
    return "apartment: parts " + (names.empty() ? std::string("none") : names) + " at art levels " +
           (levels.empty() ? std::string("none") : levels) + ", sequence " +
           (SequenceStep == 0 ? std::string("idle") : "step " + std::to_string(SequenceStep));
}

void ApartmentArtControl::describe(engine::data::Describe<ApartmentArtControl> &d) {
    d.base<engine::Behaviour>()
        .field("ApartmentArtControlUpgradables", &ApartmentArtControl::ApartmentArtControlUpgradables)
        .field("ApartmentCameraFocusBox", &ApartmentArtControl::ApartmentCameraFocusBox);
}

} // namespace AppLogic
