/*
 * Carries out what the zone markers ask for: sounds, toasts, the apartment star page and the page
 * a marker opens for its zone. A marker supplies a page id and a zone; OpenZonePage finds the
 * tenant room, opens the page and fills it, or hands pet pages to their own road.
 * installZoneMarkerServices registers the one static object behind this.
 */
#include "game/app/LiveZoneMarkers.h"

#include "game/app/AppFeatureRoads.h"
#include "game/app/LiveApp.h"
#include "game/app/LivePetPages.h"
#include "game/app/UIStateMachine.h"
#include "game/framework/events/EventBus.h"
#include "game/task/star/ApartmentStarLevelManager.h"
#include "game/task/star/StarLevelEvents.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimZoneMarkers.h"
#include "game/tenant/TenantManager.h"
#include "game/tenant/book/TenantStoryPages.h"
#include "game/tenant/lease/RoomReqMoodPages.h"
#include "game/tenant/progresspages/TenantLevelUpPage.h"

namespace NxGame::GameApp {

namespace {

using Nerith::LightWeightUI::UIPageId;

class LiveZoneMarkers final : public AppLogic::ZoneMarkerNeighbours {
public:
    void PlayClickSound() override { PlayClip("sfx_ui_common_click"); }
    void AddHintToast(const std::string &textKey, int messageId) override {
        // Qualified because the member of the same name hides the free function.
        NxGame::GameApp::AddHintToast(textKey, {}, messageId);
    }

    bool IsApartmentStarLevelUnlock() const override {
        auto *stars = AppLogic::ApartmentStarLevelManager::Instance();
        return stars && stars->IsUnlock();
    }
    void OpenApartmentStarLevelPage() override { UIStateMachine::OpenPage(UIPageId::ApartmentStarLevelPage, true); }
    // One callback serves four event types and is not told which one fired. Each subscription
    // holds its own copy of changed, which must not be empty.
    std::vector<Nerith::Framework::SubscriptionToken> SubscribeApartmentStarChanges(std::function<void()> changed) override {
        auto &bus = Nerith::Framework::EventBus::Global();
        return {bus.Subscribe<AppLogic::ApartmentStarLevelTaskUpdateEvent>([changed](auto &) { changed(); }),
                bus.Subscribe<AppLogic::ApartmentStarTaskClaimRewardEvent>([changed](auto &) { changed(); }),
                bus.Subscribe<AppLogic::ApartmentStarDailyClaimRewardEvent>([changed](auto &) { changed(); }),
                bus.Subscribe<AppLogic::ApartmentStarUpgradeEvent>([changed](auto &) { changed(); })};
    }

    // A page is filled only when it opened as the class the mark expects.
    void OpenZonePage(int pageId, AppLogic::DevZoneModel &zone) override {
        const auto id = static_cast<UIPageId>(pageId);
        // The pet pages branch off first because their road takes just the zone's id and needs no
        // tenant room.
        if (id == UIPageId::DevZonePetSickPage || id == UIPageId::DevZoneNoPetProtestPage) {
            OpenPetPageForZone(id, zone.Id());
            return;
        }
        auto *tm = live::tenants();
        auto *room = tm ? tm->Sim().GetDevZoneModelByIdAllLevel(zone.Id()) : nullptr;
        // Checked before the page is opened, so a zone without a room does not bring up an
        // unfilled page.
        if (!room)
            return;
        auto *page = UIStateMachine::OpenPage(id, true);
        if (auto *p = dynamic_cast<AppLogic::TenantLevelUpPage *>(page))
            p->SetData(room, AppLogic::OpenTenantLevelUpFromPage::Default);
        else if (auto *p = dynamic_cast<AppLogic::TenantStoryPage *>(page))
            p->SetData(room);
        else if (auto *p = dynamic_cast<AppLogic::DevZoneRoomReqMoodProtestPage *>(page))
            p->SetData(room);
    }
};

} // namespace

void installZoneMarkerServices() {
    static LiveZoneMarkers live;
    AppLogic::InstallZoneMarkerNeighbours(&live);
}

} // namespace NxGame::GameApp
