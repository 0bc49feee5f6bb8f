// The pictures rule of the page check: every image a page shows draws a sprite, or its template declares it a
// plain shape (a panel, a bar, a backdrop, a hit area). An image with neither, or whose sprite is one flat colour
// over its rect, is a box where a picture belongs.
#include "PageCheck.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PlainShape.h"

#include <cmath>
#include <map>

namespace pages {

namespace {
std::string size(const engine::Rect &r) {
    return std::to_string(static_cast<int>(r.width + 0.5f)) + "x" + std::to_string(static_cast<int>(r.height + 0.5f));
}

bool drawsAPicture(const engine::render::DrawItem &item) {
    return item.kind != engine::render::ItemKind::Image || item.sprite || item.texture;
}

// Whether a named sprite fills r as a block of one colour, read from its texture on a grid, while a one-colour
// silhouette (an arrow, a tick) is a picture by its shape.
bool flatOver(const engine::render::DrawItem &item, const engine::Rect &r) {
    if (!item.sprite || !item.texture)
        return false;
    // Read inside a margin: a rim or an outline round a flat block does not make it a picture.
    constexpr int kGrid = 9;
    constexpr float kInset = 0.15f;
    const engine::Color mid = imageColorAt(item, r.center());
    if (mid.a < 0.5f)
        return false;
    int opaque = 0, same = 0;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            const engine::Color c =
                imageColorAt(item, {r.x + r.width * (kInset + (1 - 2 * kInset) * (i + 0.5f) / kGrid),
                                    r.y + r.height * (kInset + (1 - 2 * kInset) * (j + 0.5f) / kGrid)});
            if (c.a < 0.5f)
                continue;
            ++opaque;
            // A few steps of 255 apart is one colour to a player's eye.
            same += std::abs(c.r - mid.r) <= 0.03f && std::abs(c.g - mid.g) <= 0.03f && std::abs(c.b - mid.b) <= 0.03f;
        }
    return opaque * 10 >= kGrid * kGrid * 7 && same == opaque;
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
        if (item->kind != engine::render::ItemKind::Image || !under(item->path, root))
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
        if (!drawsAPicture(*item))
            out.push_back(item->path + " (" + size(item->rect) + ")");
        else if (flatOver(*item, r))
            out.push_back(item->path + " (" + size(item->rect) + ", sprite " + item->sprite->name +
                          " is one flat colour)");
    }
    return out;
}

} // namespace pages
