/*
 * Adapts a build page to the focus-page interface, forwarding calls to the page it refers to. Once
 * that reference is empty, the zone reads as null and the setters do nothing.
 */
#include "game/sim/build/BuildFocusPage.h"

#include "game/sim/FocusPageViews.h"
#include "game/sim/build/DevZoneBuildPage.h"

namespace AppLogic {

BuildFocusPage::BuildFocusPage(DevZoneBuildPage &page) : _page(&page) {}

DevZoneBuildPage *BuildFocusPage::Page() const { return _page.get(); }

DevZoneModel *BuildFocusPage::RefDevZoneModel() const { return _page ? _page->RefDevZoneModel : nullptr; }

// The camera flag is dropped, not passed on.
void BuildFocusPage::SetData(DevZoneModel &zone, bool) {
    if (auto *p = _page.get()) p->SetData(zone);
}

void BuildFocusPage::SetBackInitCamera(bool backInitCamera) {
    if (auto *p = _page.get()) p->_backInitCamera = backInitCamera;
}

DevZoneFocusPage *FocusPageOf(DevZoneBuildPage *page) { return FocusPageViewOf<BuildFocusPage>(page); }

} // namespace AppLogic
