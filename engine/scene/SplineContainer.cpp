/*
 * Names the fields under which splines and slice references are described, and resolves a stored
 * reference to a slice.
 */
#include "engine/scene/SplineContainer.h"

namespace engine {

void SplineContainer::describe(data::Describe<SplineContainer>& d) {
    d.base<Behaviour>().field("Splines", &SplineContainer::splines);
}

void SplineSliceRef::describe(data::Describe<SplineSliceRef>& d) {
    d.field("Container", &SplineSliceRef::container)
        .field("Spline", &SplineSliceRef::spline)
        .field("Start", &SplineSliceRef::start)
        .field("Count", &SplineSliceRef::count);
}

SplineSlice SplineSliceRef::slice() const {
    const SplineContainer* c = container.get();
    // With two splines, index -1 or 2 gives the empty slice. Start and count are handed on as
    // stored.
    if (!c || spline < 0 || spline >= static_cast<int>(c->splines.size())) return {};
    return {&c->splines[static_cast<std::size_t>(spline)], start, count};
}

} // namespace engine
