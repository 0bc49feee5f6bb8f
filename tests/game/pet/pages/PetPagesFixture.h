/*
 * Builds a small running game around the pet pages, so a test can open a page, tap its buttons and
 * read back what happened. PetPages starts the pet manager on a few config rows, then installs
 * FakePages as the services the pages call. Page opening and closing pass through that fake to a
 * real page manager, while toasts, payments and sounds are recorded in order for the tests to
 * count. Setup runs from config to manager to services, and teardown closes the pages before the
 * services are removed. The static helpers read cells, visibility and text from the opened pages.
 */
#pragma once
// The pet pages from the sample templates, opened by a real page manager over the pet fixture's manager, with a
// recording fake of the pages' neighbours (page roads, toasts, sounds, zone names).
#include "tests/game/messages/SamplePageFixture.h"
#include "tests/game/pet/PetFixture.h"

#include "game/framework/assets/GameAssetHelper.h"
#include "game/pet/pages/PetDetailPage.h"
#include "game/pet/pages/PetGachaPages.h"
#include "game/pet/pages/PetHandbookPage.h"
#include "game/pet/pages/PetPageServices.h"
#include "game/pet/pages/PetSmallPages.h"
#include "game/pet/pages/PetTroublePages.h"
#include "game/pet/pages/PetZonePages.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"

#include <algorithm>
#include <string>
#include <vector>

namespace petpagetest {

using namespace pettest;
using Audio = Nerith::Framework::Audio::AudioClipName;
using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

// The pages, manager and game pointers are borrowed. PetPages sets them before it installs the
// fake, and most calls here use them without a null check.
struct FakePages final : PetPageServices {
    pagetest::SamplePages *pages = nullptr;
    PetManager *manager = nullptr;
    std::vector<std::string> calls;
    std::vector<Audio> sounds;

    FakeGame *game = nullptr;
    PetManager *Pets() const override { return manager; }
    std::int64_t GetCurrency(GameCurrencyType t) const override { return game->GetCurrency(t); }
    // The payment is recorded and also taken from the game's wallet, so a test can check the call
    // or the balance that remains.
    void CostCurrency(GameCurrencyType t, std::int64_t n) override {
        calls.push_back("pay " + std::to_string(n));
        game->CostCurrency(t, n);
    }
    void AddCurrency(GameCurrencyType t, std::int64_t n) override { game->AddCurrency(t, n); }
    void HintToast(const std::string &text) override { calls.push_back("toast " + text); }
    void PlaySound(Audio clip) override { sounds.push_back(clip); }
    // The caller's flag is ignored and false is passed on. The call is recorded before the page
    // opens, so it comes ahead of anything that the opening page records itself.
    UIPage *OpenPage(UIPageId id, bool) override {
        calls.push_back("open " + std::string(Nerith::LightWeightUI::UIPageIdName(id)));
        return pages->ui->OpenPage(id, false);
    }
    // A close request is recorded even when the page is not open, but only an open page is really
    // closed. A recorded close is therefore no proof that a page was there.
    void ClosePage(UIPageId id, bool) override {
        calls.push_back("close " + std::string(Nerith::LightWeightUI::UIPageIdName(id)));
        if (pages->ui->IsPageOpen(id))
            pages->ui->ClosePage(id, false);
    }
    UIPage *GetPage(UIPageId id) const override { return pages->ui->IsPageOpen(id) ? pages->ui->GetPage(id) : nullptr; }
    // The name deliberately spans two lines: zone 1001 gives "Level", a line break, then "Room
    // 1001".
    std::string ZoneRoomName(int zoneId) const override { return "Level\nRoom " + std::to_string(zoneId); }
    std::map<int, PetZoneFacts> zones;
    std::map<int, PetTenantExp> tenants;
    // A zone that the test did not set up answers with default facts instead of failing.
    PetZoneFacts ZoneFacts(int zoneId) const override {
        auto it = zones.find(zoneId);
        return it == zones.end() ? PetZoneFacts{} : it->second;
    }
    // Nothing is drawn into the objects passed in. The result only tells whether the test
    // registered the tenant, and the call is recorded either way.
    bool ShowTenant(int tenantId, engine::GameObject *, engine::GameObject *, engine::Image *,
                    engine::Image *) override {
        calls.push_back("tenant " + std::to_string(tenantId));
        return tenants.count(tenantId) > 0;
    }
    // For an unknown tenant the result is false and out keeps whatever it held.
    bool TenantExp(int tenantId, PetTenantExp &out) const override {
        auto it = tenants.find(tenantId);
        if (it == tenants.end())
            return false;
        out = it->second;
        return true;
    }
    std::vector<std::function<void(int, bool)>> troubleEnds;
    // Ends one kind of trouble in a zone, at most once. If the flag is not set, it returns false
    // with no record and no notice. Otherwise the flag is cleared before the listeners run, so a
    // listener that asks for ZoneFacts already sees the trouble gone.
    bool CompleteZoneTrouble(int zoneId, bool sick) override {
        auto &facts = zones[zoneId];
        bool &has = sick ? facts.PetSick : facts.NoPetProtest;
        if (!has)
            return false;
        has = false;
        calls.push_back(std::string(sick ? "healed " : "appeased ") + std::to_string(zoneId));
        for (auto &f : troubleEnds)
            f(zoneId, sick);
        return true;
    }
    // No tokens are returned, so a listener stays in troubleEnds until the fixture's destructor
    // clears the list.
    std::vector<Nerith::Framework::SubscriptionToken> WatchTroubleEnd(std::function<void(int, bool)> onEnd) override {
        troubleEnds.push_back(std::move(onEnd));
        return {};
    }
    bool IsAnyGuideRunning() const override { return game && game->IsAnyGuideRunning(); }
    void OpenQuickDiamondPage(std::int64_t amount) override {
        calls.push_back("quick diamonds " + std::to_string(amount));
    }
    void ReportGemConsume(const std::string &source, std::int64_t amount) override {
        calls.push_back("report " + source + " " + std::to_string(amount));
    }
    void OpenShopOnCategory(int category) override { calls.push_back("shop " + std::to_string(category)); }
    void ReportIaaPetBoxGet(const std::string &source) override { calls.push_back("iaa " + source); }

    // Counts exact matches of the whole string, argument included: "pay 20" is not found by asking
    // for "pay".
    int count(const std::string &call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    int played(Audio clip) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip)); }
};

// A stage with a top bar and every pet's actor, so a sign show starts.
struct Stage final : PetSignShowView {
    bool HasTopBar() const override { return true; }
    bool HasPetActor(const PetModel &) const override { return true; }
};

// The fixture's pet rows, pet 1 owned; the pages' fake installed.
struct PetPages : Pets {
    pagetest::SamplePages pages;
    FakePages fake;
    Stage stage;

    // petCount pets: 1 and 2 normal, then rare, super rare and ultra rare in turn.
    explicit PetPages(int petCount = 3) {
        // The asset helper keeps its state across fixtures, so it is set up only by the first one
        // that needs it.
        if (!Nerith::Framework::GameAssetHelper::IsInit())
            Nerith::Framework::GameAssetHelper::Init(); // sprites and the pulse clip
        const PetRarityType rarities[] = {PetRarityType::Rare, PetRarityType::SuperRare, PetRarityType::UltraRare};
        // From pet 3 on the rarity cycles: 3 is Rare, 4 SuperRare, 5 UltraRare, and 6 is Rare
        // again because (6 - 3) % 3 is 0.
        for (int id = 1; id <= petCount; ++id)
            rows.Add(id, id <= 2 ? PetRarityType::Normal : rarities[(id - 3) % 3]);
        // Rows and prices are filled in before Start, and pets are handed out only after it.
        config.PetChangeNameDiamondCost = 20;
        config.TinDiamondExchage = 5;
        config.PetPiecesDiamondExchageDic = {{PetRarityType::Normal, 20}, {PetRarityType::Rare, 40}};
        Start();
        manager.GetPet(1, "test");
        manager.SetSignShowView(&stage);
        fake.pages = &pages;
        fake.manager = &manager;
        fake.game = &game;
        // Installed last, when the fake's pointers are all set, since a page may call the services
        // as soon as it opens.
        PetPageServices::Install(&fake);
    }
    ~PetPages() {
        // The listeners go first, so none is called while the pages close. The pages are closed
        // while the services are still installed, and only then is the fake taken out. Closing
        // goes straight to the page manager and skips the recording.
        fake.troubleEnds.clear();
        for (auto id : {UIPageId::PetGachaLackCoinPage, UIPageId::PetGachaPetDetailInfoPage, UIPageId::PetGachaInfoPage,
                        UIPageId::PetGachaResultPage, UIPageId::PetGachaPopPage, UIPageId::DevZonePetSickPage, UIPageId::DevZoneNoPetProtestPage, UIPageId::PetSignSealPage,
                        UIPageId::PetDevZonePage, UIPageId::PetUnsignTipPage, UIPageId::PetCantUpdatePage,
                        UIPageId::PetRenamePage, UIPageId::PetWikiPage, UIPageId::PetHelpPage, UIPageId::PetDetailPage,
                        UIPageId::PetSelectPage, UIPageId::PetHandbookPage})
            if (pages.IsOpen(id))
                pages.ui->ClosePage(id, false);
        PetPageServices::Install(nullptr);
    }

    // Gives null when the opened page is not of type P, so a wrong id shows up as a failed null
    // check.
    template <class P> P *open(UIPageId id) { return dynamic_cast<P *>(fake.OpenPage(id, false)); }
    template <class P> P *page(UIPageId id) { return pages.Page<P>(id); }
    // One page class serves two ids: Sign opens the picker, any other type the hand-book. The use
    // type is set after opening, then one step runs so the page has been updated once before the
    // test looks at it.
    PetHandbookPage *book(PetHandbookPageUseType type = PetHandbookPageUseType::Normal, int zone = 0,
                          bool normalSign = true) {
        const auto id = type == PetHandbookPageUseType::Sign ? UIPageId::PetSelectPage : UIPageId::PetHandbookPage;
        auto *p = open<PetHandbookPage>(id);
        if (p)
            p->SetUseType(type, zone, normalSign);
        h->step();
        return p;
    }
    PetDetailPage *detail(int petId) {
        auto *p = open<PetDetailPage>(UIPageId::PetDetailPage);
        if (p)
            p->SetData(&pet(petId));
        return p;
    }
    // The shown cells of a grid, in data order.
    static std::vector<PetHandbookItem *> cells(PetHandbookPage &page) {
        std::vector<PetHandbookItem *> out;
        for (auto *c : page.grid->activeCells())
            if (auto *item = dynamic_cast<PetHandbookItem *>(c))
                out.push_back(item);
        // The grid's own cell order is not relied on. Cells are ordered by where their model
        // stands in ModelList, and a model that is not in the list sorts to the end.
        std::sort(out.begin(), out.end(), [&](auto *a, auto *b) {
            auto &l = page.ModelList();
            return std::find(l.begin(), l.end(), a->Model()) < std::find(l.begin(), l.end(), b->Model());
        });
        return out;
    }
    // Visible means the object and all its parents are active. A null object counts as not
    // visible.
    static bool On(engine::GameObject *go) { return go && go->activeInHierarchy(); }
    template <class C> static bool On(const engine::Ref<C> &r) {
        // A game object is asked directly, while a component is asked through the object it sits
        // on. The choice is made at compile time because a GameObject need not offer gameObject().
        if constexpr (std::is_same_v<C, engine::GameObject>)
            return On(r.get());
        else
            return r && r->gameObject().activeInHierarchy();
    }
    template <class C> static bool On(C *c) { return c && c->gameObject().activeInHierarchy(); }
    // A missing label yields a marker text, so a comparison fails with a readable message instead
    // of a crash.
    static std::string Txt(engine::Text *t) { return t ? t->text : "<none>"; }
    static std::string Txt(const engine::Ref<engine::Text> &t) { return Txt(t.get()); }
};

} // namespace petpagetest
