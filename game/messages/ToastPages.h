#pragma once
// The two toast pages: plain roots on the top layer that the toast views sit under. The back key passes
// through them.
#include "game/ui/framework/UIPage.h"

namespace engine::data {
template <class T> class Describe;
class TypeRegistry;
} // namespace engine::data

namespace AppLogic {

class AccomplishedToastPage : public Nerith::LightWeightUI::UIPage {
public:
    bool OnMobileNativeBackEvent() override { return true; }
    static void describe(engine::data::Describe<AccomplishedToastPage> &d);
};

class HintToastPage : public Nerith::LightWeightUI::UIPage {
public:
    bool OnMobileNativeBackEvent() override { return true; }
    static void describe(engine::data::Describe<HintToastPage> &d);
};

void RegisterMessageTypes(engine::data::TypeRegistry &r);

} // namespace AppLogic
