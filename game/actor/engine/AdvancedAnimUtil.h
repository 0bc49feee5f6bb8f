#pragma once
// The weighted pick of the animation groups: a draw r in [0, sum of weights), then the first entry whose
// weight is above what is left of r. All weights 0 pick the first entry.
#include <vector>

namespace cfg::Hearthold {
class AnimRandomWeight;
}
namespace engine {
class Rng;
}

namespace AppLogic {

class AdvancedAnimUtil {
public:
    // Throws std::invalid_argument for an empty list.
    static const cfg::Hearthold::AnimRandomWeight *
    RandomElement(const std::vector<const cfg::Hearthold::AnimRandomWeight *> &list);
    // The same, drawing from a generator the caller holds (the shared one, looked up once).
    static const cfg::Hearthold::AnimRandomWeight *
    RandomElement(const std::vector<const cfg::Hearthold::AnimRandomWeight *> &list, engine::Rng &rng);
    // The same walk for a given draw.
    static const cfg::Hearthold::AnimRandomWeight *
    PickWithDraw(const std::vector<const cfg::Hearthold::AnimRandomWeight *> &list, int r);
};

} // namespace AppLogic
