#pragma once
// The complete game booted on the sample content at 1080 x 1920 with the Recording back end, the executable's
// live services and script lines installed, and the rules every shown page must pass, read from the frame's
// draw list and the UI raycast as a player would see and tap it.
#include "game/ui/framework/UIPageId.h"

#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace Nerith::Framework {
class ScriptRunner;
}
namespace Nerith::LightWeightUI {
class UIPage;
}

namespace pages {

using Nerith::LightWeightUI::UIPageId;

// The contrast ratio of two colours (1 to 21), from their relative luminance.
double contrastRatio(engine::Color a, engine::Color b);
// The colour an image item puts at screen point p (alpha included), from its texture's pixels; alpha 0 where
// it draws nothing there.
engine::Color imageColorAt(const engine::render::DrawItem &item, engine::vec2 p);

class Game {
public:
    // Where the boot stops: in the launch (its page shown) or once the launch page has closed.
    enum class Boot { ToLaunchPage, ToMainPage };
    explicit Game(Boot boot = Boot::ToMainPage);
    ~Game();
    engine::Harness &harness() { return *h_; }
    // Runs script lines as `hearthold --script` would; the answers and errors go to the returned text.
    std::string script(const std::string &lines);
    int scriptErrors() const;
    void step(int frames = 1) { h_->step(frames); }
    bool stepUntil(const std::function<bool()> &pred, int frames) { return h_->stepUntil(pred, frames); }
    // Opens a page as a feature does (through the UI state machine) and lets its animations end.
    Nerith::LightWeightUI::UIPage *open(UIPageId id);
    Nerith::LightWeightUI::UIPage *page(UIPageId id) const;
    bool isOpen(UIPageId id) const;
    // Closes every page as the back-to-main road does and lets the closing animations end.
    void backToMain();
    const engine::render::RecordedFrame &frame() const { return h_->lastRender(); }

private:
    std::unique_ptr<engine::Harness> h_;
    std::unique_ptr<Nerith::Framework::ScriptRunner> runner_;
    std::string out_;
};

struct PageReport {
    std::vector<std::string> problems;    // one line each, naming the page and the object path
    std::vector<std::string> flatSprites; // sprites drawn as a flat colour: the content has no image for them
    std::vector<std::string> unpictured;  // images drawn with no sprite, or one flat colour, not declared plain
    int texts = 0, buttons = 0;
};

struct CheckOptions {
    std::size_t logFrom = 0; // log lines before this index were written before the page opened
};

// Every rule over the open page `id` in the last frame.
PageReport checkPage(Game &game, UIPageId id, const CheckOptions &options);

// An object's path from its scene root, as draw items name it; whether a path is the root's or below it.
std::string pathOf(const engine::GameObject &g);
bool under(const std::string &path, const std::string &root);

// The page's shown images that draw no sprite and that their template does not declare a plain shape, each as
// its path and size.
std::vector<std::string> unpicturedImages(const engine::GameObject &page, const engine::render::RecordedFrame &frame);

// Where each page's set-up (the least state it needs to show its content) lives; a page without one opens
// through the UI state machine as it is.
using PageSetup = std::function<void(Game &)>;
const PageSetup *setupFor(UIPageId id);
// Pages a player sees only while the game loads: checked in the launch, before the main page.
bool shownInLaunch(UIPageId id);

// The pages that have an id and a template in the sample content, by name.
std::vector<std::string> pagesWithTemplates();

// The rect of what is drawn for the top bar, while it is open; empty when it draws nothing.
std::vector<engine::Rect> topBarRects(const engine::render::RecordedFrame &frame);

// Writes the last frame as a PNG through the window's offscreen renderer; false when it cannot.
bool writeShot(const engine::render::RecordedFrame &frame, const std::string &file);

} // namespace pages
