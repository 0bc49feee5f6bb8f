/*
 * Gives the world map's pages a fake set of services that answers questions from plain public
 * fields and writes down what it is asked to do. A test fills the fields, lets a page run, and
 * then compares the noted calls, their times or the toasts. Opening and closing a page also
 * changes the set of open pages, so later questions see the effect of earlier calls. The level
 * system and the neighbours are borrowed pointers that the test sets and must keep alive. The fake
 * is reached through the installed services, so InstalledWorldMap has to exist while a page uses
 * them.
 */
#pragma once
// What the world map's page tests put around the pages: the level system's small world (LevelFixture.h) and
// a recording stand-in for the page roads, guides, toasts and reports.
#include "tests/game/level/LevelFixture.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/level/pages/WorldMapServices.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace level_test {

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// Notes carry the number and not a name, so expected strings read "ClosePage 91" for the cloud
// page.
inline std::string idOf(UIPageId id) {
    return std::to_string(static_cast<int>(id));
}

struct FakeWorldMap final : AppLogic::WorldMapServices {
    AppLogic::LevelSystem *levels = nullptr;
    FakeNeighbours *n = nullptr;
    std::set<UIPageId> open;             // pages that count as open
    std::map<UIPageId, UIPage *> pages;  // what GetPage and OpenPage give
    std::set<std::string> pendingGuides; // guides not completed
    bool guideRunning = false;
    std::vector<std::pair<std::string, double>> calls; // with the game time they came at
    std::vector<std::string> toasts;

    // Game time stands still while the time scale is 0, so calls made during a pause all carry the
    // same time.
    void note(const std::string &what) { calls.emplace_back(what, engine::time().time); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto &c : calls)
            out.push_back(c.first);
        return out;
    }
    // Gives the time of the first matching call. A call that never came gives −1, which lies well
    // off any expected time and so fails the check instead of passing by chance.
    double at(const std::string &what) const {
        for (const auto &c : calls)
            if (c.first == what)
                return c.second;
        return -1;
    }

    AppLogic::LevelSystem *Levels() const override { return levels; }
    bool IsPageOpen(UIPageId id) const override { return open.count(id) > 0; }
    // Looks only at the table of pages, not at the open set: a page can count as open and still
    // give null here.
    UIPage *GetPage(UIPageId id) const override {
        auto it = pages.find(id);
        return it == pages.end() ? nullptr : it->second;
    }
    UIPage *OpenPage(UIPageId id, bool) override {
        note("OpenPage " + idOf(id));
        // The id is marked open even when no page is registered for it and the result is null.
        open.insert(id);
        return GetPage(id);
    }
    void ClosePage(UIPageId id, bool animated) override {
        note("ClosePage " + idOf(id) + (animated ? " animated" : ""));
        open.erase(id);
    }
    void ClosePage(UIPage *page, bool animated) override {
        // Finds the id by comparing pointers and hands over to the overload above, so both ways of
        // closing leave the same note. An unregistered page is noted with "?" and changes nothing
        // in the open set.
        for (const auto &[id, p] : pages)
            if (p == page)
                return ClosePage(id, animated);
        note("ClosePage ?");
    }
    // Closes two pages but leaves one note, the parent first and then the owner, so it cannot be
    // mistaken for two single closings.
    void ClosePageWithParentPage(UIPageId parent, UIPageId owner, bool animated) override {
        note("ClosePageWithParentPage " + idOf(parent) + " " + idOf(owner) + (animated ? " animated" : ""));
        open.erase(parent);
        open.erase(owner);
    }
    void MainPageReturned(UIPage &) override { note("MainPageReturned"); }
    // Guides count as completed unless listed, so a test that does not care about them needs no
    // set-up.
    bool IsGuideCompleted(const std::string &guide) const override { return !pendingGuides.count(guide); }
    bool IsGuideRunning() const override { return guideRunning; }
    std::int32_t TargetLevelId() const override { return n ? n->level : 0; }
    std::int32_t GlobalPlayerLevel() const override { return n ? n->playerLevel : 0; }
    void AddHintToast(const std::string &key, const std::string &text, std::int32_t messageId) override {
        // With a key the text is dropped and the message id appended, as in
        // "General_Tips_Map#12001"; without one the finished text is kept as it is.
        toasts.push_back(key.empty() ? text : key + "#" + std::to_string(messageId));
    }
    // Nothing is translated: the key and its arguments stay readable, as in
    // "General_SystemUnlock(2)", so a test sees which values were passed.
    std::string Text(const std::string &key, const std::string &a) const override { return key + "(" + a + ")"; }
    std::string Text(const std::string &key, const std::string &a, const std::string &b) const override {
        return key + "(" + a + "|" + b + ")";
    }
    // Sounds are kept apart from the calls, so tests that compare names() need not list them.
    std::vector<Nerith::Framework::Audio::AudioClipName> sounds;
    void PlaySound(Nerith::Framework::Audio::AudioClipName clip) override { sounds.push_back(clip); }
    void SetBgmLayer(Nerith::Framework::Audio::AudioBgmLayerId layer, Nerith::Framework::Audio::AudioClipName, float,
                     float otherVolume) override {
        char v[16];
        // %g writes a volume of 0 as "0" and not "0.000000", which keeps the expected notes short.
        std::snprintf(v, sizeof v, "%g", otherVolume);
        note("bgm " + std::to_string(static_cast<int>(layer)) + " others " + v);
    }
    void MuteBGM(Nerith::Framework::Audio::AudioBgmLayerId layer, float) override {
        note("mute " + std::to_string(static_cast<int>(layer)));
    }
    void OpenQuickCashPage(std::int64_t required) override { note("QuickCash " + std::to_string(required)); }
    bool CheckCurrencyCost(cfg::Hearthold::GameCurrencyType t, std::int64_t cost) const override {
        // Without neighbours nothing is affordable; with them an amount equal to the cost is
        // enough.
        return n && n->GetCurrency(t) >= cost;
    }
    std::int32_t homeLevel = 15;
    std::int32_t HomeEntryUnlockLevel() const override { return homeLevel; }
    std::set<std::int32_t> records; // levels with a level record
    bool HasLevelRecord(std::int32_t levelId) const override { return records.count(levelId) > 0; }
    engine::vec2 canvas{1080, 1920};
    engine::vec2 UiRootCanvasSize() const override { return canvas; }
};

// A UI object under a parent (or at the root), with one component of type C, which it gives.
template <class C> C *uiChild(engine::GameObject *parent, const std::string &name) {
    // A null parent puts the object at the root.
    auto *o = engine::world().createUiObject(name, parent ? &parent->transform() : nullptr);
    // Each branch compiles only for its own kind of C. A GameObject is the object itself. A
    // transform already exists on every object, so it is cast, giving null if it is of another
    // type, and never added. Anything else is added as a component.
    if constexpr (std::is_same_v<C, engine::GameObject>)
        return o;
    else if constexpr (std::is_base_of_v<engine::Transform, C>)
        return dynamic_cast<C *>(&o->transform());
    else
        return o->addComponent<C>();
}
// Null reads as inactive, so a false answer does not tell a hidden widget from an absent one. Only
// the object's own switch counts: a child of a hidden parent still reads as active.
inline bool active(engine::Component *c) {
    return c && c->gameObject().activeSelf();
}
inline bool active(engine::GameObject *g) {
    return g && g->activeSelf();
}

// Installs the fake for one test.
struct InstalledWorldMap {
    FakeWorldMap fake;
    // The services keep the address of this member, so the object must stay where it was made
    // until its destructor takes the fake out again.
    InstalledWorldMap() { AppLogic::WorldMapServices::Install(&fake); }
    ~InstalledWorldMap() { AppLogic::WorldMapServices::Install(nullptr); }
};

} // namespace level_test
