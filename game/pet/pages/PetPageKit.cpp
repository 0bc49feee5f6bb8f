/*
 * Gives the pet pages null-tolerant helpers for widgets, short routes to the page services, and
 * the number and cost texts they share. Widget helpers skip a missing widget, so a page can run
 * with some references unset.
 */
#include "game/pet/pages/PetPageKit.h"

#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/framework/localization/UiUtilityText.h"

#include <cstdio>

namespace AppLogic::Pet::Kit {

void setText(engine::Text *t, const std::string &s) {
    if (t)
        t->setText(s);
}

// Only the image is checked: a null sprite is assigned too and replaces the old picture.
void setSprite(engine::Image *image, engine::Sprite *sprite) {
    if (image)
        image->sprite = sprite;
}

std::string text(const std::string &key) {
    return Nerith::Framework::UiUtility::GetText(key);
}

std::string text(const std::string &key, const std::string &arg0) {
    return Nerith::Framework::UiUtility::GetText(key, engine::textfmt::Arg(arg0));
}

void sound(Nerith::Framework::Audio::AudioClipName clip) {
    svc().PlaySound(clip);
}

void toast(const std::string &localised) {
    svc().HintToast(localised);
}

// Owner and key together identify the listener, which is why each page passes itself and a key of
// its own.
void bind(engine::Button *b, void *owner, const char *key, std::function<void()> fn) {
    if (b)
        b->onClick.addListener({engine::DelegateKey{owner, key}, std::move(fn)});
}

// Seven significant digits without trailing zeros, so 32.50 gives "32.5".
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

// The buff is a percentage on top of 100: 10 gives "x110%".
std::string buffMultiplier(float buff) {
    return "x" + num(buff + 100) + "%";
}

// Holding exactly the need is not short: 5 of 5 gives a plain "5/5", while 3 of 5 colours only the
// 3.
std::string costText(std::int64_t held, std::int64_t need) {
    const std::string h = std::to_string(held);
    return (held < need ? "<color=#E8463A>" + h + "</color>" : h) + "/" + std::to_string(need);
}

void fillDiamondGifts(const std::vector<engine::Ref<GoodsUIContainer_DiamondPurchase>> &containers,
                      const std::vector<int> &gifts, std::function<void()> onBought) {
    auto *goods = GoodsItemManager::Instance();
    for (std::size_t i = 0; i < containers.size(); ++i) {
        auto *container = containers[i].get();
        GoodsItemModel *model = nullptr;
        // The index test comes before gifts[i] is read. Pairing is by position, so a skipped
        // container does not shift the later gifts.
        if (!container || !goods || i >= gifts.size() || !goods->TryGetGoodsItemModel(gifts[i], model))
            continue;
        container->SetData(model, onBought, "1");
    }
}

} // namespace AppLogic::Pet::Kit
