// The pictures rule of the page check: every image a page shows draws a sprite, or its template declares it a
// plain shape (a panel, a bar, a backdrop, a hit area). An image with neither is a box where a picture belongs.
#include "PageCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PlainShape.h"

#include <map>

namespace pages {

namespace {
std::string size(const engine::Rect &r) {
    return std::to_string(static_cast<int>(r.width + 0.5f)) + "x" + std::to_string(static_cast<int>(r.height + 0.5f));
}

bool drawsAPicture(const engine::render::DrawItem &item) {
    return item.kind != engine::render::ItemKind::Image || item.sprite || item.texture;
}
} // namespace

std::vector<std::string> unpicturedImages(const engine::GameObject &page, const engine::render::RecordedFrame &frame) {
    const std::string root = pathOf(page);
    // Objects of one path (cells of a list) come from one template line: any declaration among them holds.
    std::map<std::string, bool> declared;
    for (auto *image : page.getComponentsInChildren<engine::Graphic>(false)) {
        const auto *shape = image->gameObject().getComponent<engine::PlainShape>();
        declared[pathOf(image->gameObject())] |= shape && !shape->kind.empty();
    }
    const engine::Rect screen{0, 0, frame.screenSize.x, frame.screenSize.y};
    std::vector<std::string> out;
    for (const auto *item : frame.items()) {
        if (drawsAPicture(*item) || !under(item->path, root))
            continue;
        // Nearly clear draws nothing a player sees; a line a few pixels thin is a rule, not a box.
        if (item->color.a < 0.05f || item->rect.width < 6 || item->rect.height < 6)
            continue;
        engine::Rect r = item->rect;
        if (item->clipped)
            r = {std::max(r.x, item->clip.x), std::max(r.y, item->clip.y),
                 std::min(r.xMax(), item->clip.xMax()) - std::max(r.x, item->clip.x),
                 std::min(r.yMax(), item->clip.yMax()) - std::max(r.y, item->clip.y)};
        if (r.width <= 1 || r.height <= 1 || r.xMax() <= screen.x || r.x >= screen.xMax() || r.yMax() <= 0 ||
            r.y >= screen.yMax())
            continue;
        if (auto it = declared.find(item->path); it != declared.end() && it->second)
            continue;
        out.push_back(item->path + " (" + size(item->rect) + ")");
    }
    return out;
}

} // namespace pages
