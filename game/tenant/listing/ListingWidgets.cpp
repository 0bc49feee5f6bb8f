/*
 * Looks widgets up by path, remembers them, and offers setters that accept null, so callers can
 * pass a failed lookup straight on.
 */
#include "game/tenant/listing/ListingWidgets.h"

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace AppLogic::listing {

engine::GameObject *WidgetCache::Find(engine::Component &owner, const std::string &path) {
    auto it = cache_.find(path);
    // The key is the path alone, so a cache should serve one owner. An emptied Ref leads to a new
    // search.
    if (it != cache_.end() && it->second) return it->second.get();
    engine::Transform *t = owner.transform().find(path);
    if (!t) {
        if (!missing_[path]) engine::logWarning("widget not found: " + owner.gameObject().name + "/" + path);
        missing_[path] = true;
        return nullptr;
    }
    cache_[path] = &t->gameObject();
    return &t->gameObject();
}

void Show(engine::GameObject *go, bool on) {
    // Compares the object's own flag, whereas Shown also depends on its parents.
    if (go && go->activeSelf() != on) go->setActive(on);
}

bool Shown(engine::GameObject *go) { return go && go->activeInHierarchy(); }

void SetText(engine::Text *t, const std::string &s) {
    if (t) t->setText(s);
}

void SetSprite(engine::Image *img, engine::Sprite *sprite) {
    if (img) img->sprite = sprite;
}

} // namespace AppLogic::listing
