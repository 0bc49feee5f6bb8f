#pragma once
// A scene component holding splines, and a reference to a knot range of one of them that scene data can
// hold (the container by reference, the spline by index).
#include "engine/math/Spline.h"
#include "engine/object/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class SplineContainer : public Behaviour {
public:
    std::vector<Spline> splines;
    static void describe(data::Describe<SplineContainer>& d);
};

struct SplineSliceRef {
    Ref<SplineContainer> container;
    int spline = 0;
    int start = 0;
    int count = 0;
    // Empty (no spline) when the container or the index is gone.
    SplineSlice slice() const;
    static void describe(data::Describe<SplineSliceRef>& d);
};

} // namespace engine
