#pragma once
// Widgets found once by their path below a page or card and kept; a missing one is warned about once.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <map>
#include <string>

namespace engine {
class Image;
class Text;
class Sprite;
} // namespace engine

namespace AppLogic::listing {

class WidgetCache {
public:
    engine::GameObject *Find(engine::Component &owner, const std::string &path);
    template <class T> T *Get(engine::Component &owner, const std::string &path) {
        auto *go = Find(owner, path);
        return go ? go->getComponent<T>() : nullptr;
    }

private:
    std::map<std::string, engine::Ref<engine::GameObject>> cache_;
    std::map<std::string, bool> missing_;
};

void Show(engine::GameObject *go, bool on);
void SetText(engine::Text *t, const std::string &s);
void SetSprite(engine::Image *img, engine::Sprite *sprite);
bool Shown(engine::GameObject *go);

} // namespace AppLogic::listing
