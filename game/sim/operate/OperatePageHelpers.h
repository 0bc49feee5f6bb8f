/*
 * Small wrappers that let page code update optional widgets and reach both service objects
 * briefly; the unnamed namespace gives each including source file its own copies.
 */
#pragma once
// Helpers the operate page files share.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/framework/settings/GuideIds.h"
#include "game/sim/operate/OperatePageServices.h"
#include "game/sim/operate/OperatePanelServices.h"
#include <string>

namespace AppLogic {
namespace {

constexpr const char *kTenantGuide = Nerith::Framework::GuideIds::TenantDemand;
inline void show(engine::GameObject *g, bool on) {
    if (g) g->setActive(on);
}
inline void setText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}
// Looks the services up on each call, so a later Install takes effect at once.
inline OperatePageServices &svc() { return OperatePageServices::Get(); }
inline OperatePanelServices &panels() { return OperatePanelServices::Get(); }

} // namespace
} // namespace AppLogic
