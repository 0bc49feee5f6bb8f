#pragma once
// Marks the graphic on its object as a plain shape by design (a panel, a bar, a backdrop, a hit area): it draws
// without a sprite and stands for no picture. Read by tools that look for pictures missing from a page.
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class PlainShape : public Behaviour {
public:
    std::string kind; // "panel", "bar", "backdrop" or "hit"
    static void describe(data::Describe<PlainShape> &d) { d.base<Behaviour>().field("kind", &PlainShape::kind); }
};

} // namespace engine
