#pragma once
// A transform and its parents as they stood, by their change stamps: a kept answer worked out from their
// world pose still holds while holds() is true. Setters move a transform's stamp, a reparent its child's, and a
// destroyed parent is cut from its child. Chains deeper than kDepth, or with a rect transform (whose
// placement fields are written directly), are not kept.
#include "engine/scene/Transform.h"

#include <cstdint>

namespace engine {

struct TransformChain {
    static constexpr int kDepth = 4;
    const Transform* nodes[kDepth] = {};
    std::uint64_t stamps[kDepth] = {};
    int count = 0;   // 0: nothing kept

    // Keeps the chain from `from` up; false (nothing kept) when it cannot be.
    bool take(const Transform& from);
    // The same nodes, none changed since, and nothing above the last. In line: cameras, markers and the
    // recorded draws ask it several times a frame.
    bool holds(const Transform& from) const {
        if (count == 0) return false;
        const Transform* t = &from;
        for (int i = 0; i < count; ++i, t = t->parent())
            if (t != nodes[i] || t->changeStamp() != stamps[i]) return false;
        return t == nullptr;
    }
    bool sharesNodeWith(const TransformChain& other) const;
};

} // namespace engine
