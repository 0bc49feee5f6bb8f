#pragma once
// Finding UI objects by path, tapping them through the real input and event path, and a text dump of
// a UI tree for tests and the executable.
#include "engine/ui/EventSystem.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

// "Root/Layer/Page/@_btnOk": names from a root, inactive objects included; "Name[2]" is the third child of
// that name.
GameObject* findPath(std::string_view path);

struct TapResult {
    bool found = false;            // the path named an object
    GameObject* hit = nullptr;     // what the raycast hit at the tap point
    bool clicked = false;          // a click was delivered
    GameObject* clickedObject = nullptr;
    explicit operator bool() const { return clicked; }
};

// The centre of the object's rect on screen.
vec2 screenCenter(const GameObject& g);
// Presses finger 0 in one frame and releases it in the next; stepFrame runs one engine frame.
TapResult tapScreen(vec2 screen, const std::function<void()>& stepFrame);
TapResult tap(std::string_view path, const std::function<void()>& stepFrame);

// The string of the first Text at or below the object (inactive ones included); empty when there is none.
std::string textOf(const GameObject& g);

// Active in the hierarchy, effective alpha above 0, not clipped away by a mask, and on screen.
bool visible(const GameObject& g);

// One line per object, indented by depth: name, [inactive], rect (x y w h on screen), "text", and
// interactable=0/1 for selectables.
std::string dump(const GameObject& root, bool includeInactive = true);
// Every screen-space root canvas, in draw order.
std::string dumpAll(bool includeInactive = true);

} // namespace engine::ui
