#include "engine/render/Render.h"

#include "engine/core/App.h"
#include "engine/core/Screen.h"

namespace engine::render {

std::vector<const DrawItem*> RecordedFrame::items() const {
    std::vector<const DrawItem*> out;
    for (auto& c : canvases)
        for (auto& i : c->items) out.push_back(&i);
    return out;
}

const DrawItem* RecordedFrame::find(std::string_view suffix) const {
    for (auto& c : canvases)
        for (auto& i : c->items) {
            std::string_view p = i.path;
            if (p.size() >= suffix.size() && p.substr(p.size() - suffix.size()) == suffix &&
                (p.size() == suffix.size() || p[p.size() - suffix.size() - 1] == '/'))
                return &i;
        }
    return nullptr;
}

RenderSystem::RenderSystem() = default;

void RenderSystem::setBackend(Backend b, std::shared_ptr<Presenter> presenter) {
    backend_ = b;
    presenter_ = std::move(presenter);
    if (b == Backend::Off) {
        hook_.reset();
        pending_.clear();
        last_ = {};
        return;
    }
    if (!hook_) hook_ = Engine::current().addSystem(FramePoint::Render, "render", [this] { render(); });
}

bool RenderSystem::rendersThisFrame() const {
    if (backend_ == Backend::Off) return false;
    int n = app::renderFrameInterval;
    return n <= 1 || Engine::current().time().frameCount % n == 0;
}

void RenderSystem::render() {
    if (!rendersThisFrame()) return;
    const Time& t = Engine::current().time();
    const Screen& s = screen();
    last_.frameCount = t.frameCount;
    last_.screenSize = {static_cast<float>(s.width), static_cast<float>(s.height)};
    // The shared lists are kept, not copied: an unchanged canvas hands over the same one again.
    last_.canvases.assign(pending_.begin(), pending_.end());
    ++rendered_;
    if (backend_ == Backend::Window && presenter_) presenter_->present(last_);
}

RenderSystem& renderSystem() { return Engine::current().service<RenderSystem>(); }
RenderSystem* findRenderSystem() { return Engine::exists() ? Engine::current().findService<RenderSystem>() : nullptr; }

} // namespace engine::render
