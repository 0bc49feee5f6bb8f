#pragma once
// Helpers the pet page files share: showing, texts, sprites, sounds and toasts.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioClipName.h"
#include "game/pet/pages/PetPageServices.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
namespace AppLogic {
class GoodsUIContainer_DiamondPurchase;
}

namespace AppLogic::Pet::Kit {

inline PetPageServices &svc() {
    return PetPageServices::Get();
}
inline void show(engine::GameObject *go, bool on) {
    if (go)
        go->setActive(on);
}
template <class C> void show(C *c, bool on) {
    if (c) {
        if constexpr (std::is_same_v<C, engine::GameObject>)
            c->setActive(on);
        else
            c->gameObject().setActive(on);
    }
}
template <class C> void show(const engine::Ref<C> &r, bool on) {
    show(r.get(), on);
}
void setText(engine::Text *t, const std::string &s);
inline void setText(const engine::Ref<engine::Text> &t, const std::string &s) {
    setText(t.get(), s);
}
void setSprite(engine::Image *image, engine::Sprite *sprite);
inline void setSprite(const engine::Ref<engine::Image> &image, engine::Sprite *sprite) {
    setSprite(image.get(), sprite);
}
std::string text(const std::string &key);
std::string text(const std::string &key, const std::string &arg0);
void sound(Nerith::Framework::Audio::AudioClipName clip);
inline void click() {
    sound(Nerith::Framework::Audio::AudioClipName::sfx_ui_common_click);
}
// A hint toast of an already localised text.
void toast(const std::string &localised);
void bind(engine::Button *b, void *owner, const char *key, std::function<void()> fn);
inline void bind(const engine::Ref<engine::Button> &b, void *owner, const char *key, std::function<void()> fn) {
    bind(b.get(), owner, key, std::move(fn));
}
// A single-precision value in its default text form: 110, 32.5, 0.25.
std::string num(float v);
// "x" + (buff + 100) + "%".
std::string buffMultiplier(float buff);
// held "/" need, held in red while short.
std::string costText(std::int64_t held, std::int64_t need);

// Fills the diamond-pack containers of a short-of-coins page with their goods, one per gift id; a container
// without a gift or goods stays as it is.
void fillDiamondGifts(const std::vector<engine::Ref<GoodsUIContainer_DiamondPurchase>> &containers,
                      const std::vector<int> &gifts, std::function<void()> onBought);
} // namespace AppLogic::Pet::Kit
