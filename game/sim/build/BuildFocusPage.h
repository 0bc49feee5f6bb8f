#pragma once
// The build page as one of the sim's focus pages.
#include "engine/scene/GameObject.h"
#include "game/sim/SimPresentationNeighbours.h"

namespace AppLogic {

class DevZoneBuildPage;

class BuildFocusPage final : public DevZoneFocusPage {
public:
    explicit BuildFocusPage(DevZoneBuildPage &page);
    DevZoneBuildPage *Page() const;
    DevZoneFocusPageKind Kind() const override { return DevZoneFocusPageKind::Build; }
    DevZoneModel *RefDevZoneModel() const override;
    // The build page always frames its zone.
    void SetData(DevZoneModel &zone, bool needCameraFocus) override;
    void SetBackInitCamera(bool backInitCamera) override;

private:
    engine::Ref<DevZoneBuildPage> _page;
};

// The focus-page view of a build page: one per page object, made on first use; none for none.
DevZoneFocusPage *FocusPageOf(DevZoneBuildPage *page);

} // namespace AppLogic
