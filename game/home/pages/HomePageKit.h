#pragma once
// Small helpers the home's page files share: showing, texts, sprites, sounds and the cloud transition.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/home/HomeManager.h"
#include "game/ui/widgets/WidgetLookup.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}

namespace AppLogic::HomePageKit {

inline HomeManager *home() {
    return HomeManager::Instance;
}
inline void show(engine::GameObject *go, bool on) {
    if (go)
        go->setActive(on);
}
template <class C> void show(C *c, bool on) {
    if (c)
        c->gameObject().setActive(on);
}
inline void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->setText(s);
}
void setSprite(engine::Image *image, engine::Sprite *sprite);
std::string text(const std::string &key);
std::string text(const std::string &key, const std::string &arg0);
std::string text(const std::string &key, const std::string &arg0, const std::string &arg1);
// The sprite at an asset address; none when the address is empty or unknown.
engine::Sprite *sprite(const std::string &address);
engine::Sprite *currencySprite(cfg::Hearthold::GameCurrencyType type);
void sound(Nerith::Framework::Audio::AudioClipName clip);
inline void click() {
    sound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}
// The cloud transition; action runs once the clouds are in. Nothing when the transition page cannot open.
void runTransition(std::function<void()> action);
// The first text at or below an object.
engine::Text *firstText(engine::GameObject *go);

} // namespace AppLogic::HomePageKit
