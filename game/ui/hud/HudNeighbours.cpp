#include "game/ui/hud/HudNeighbours.h"

namespace AppLogic::UI {

namespace {
HudQueries& newGame() {
    static HudQueries q;
    return q;
}
HudQueries* installed = nullptr;
} // namespace

HudQueries& HudQueries::Current() { return installed ? *installed : newGame(); }
void HudQueries::Install(HudQueries* q) { installed = q; }

} // namespace AppLogic::UI
