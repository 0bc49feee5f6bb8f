#pragma once
// Where a live-ops manager finds the game: the answers installed by the composition root, or a default that
// answers as a game with nothing in it.

namespace AppLogic {

template <class T> class NeighbourSlot {
public:
    // Null puts back the default. The caller keeps the answers alive.
    void Set(T *neighbours) { neighbours_ = neighbours; }
    T &operator()() const {
        static T none;
        return neighbours_ ? *neighbours_ : none;
    }

private:
    T *neighbours_ = nullptr;
};

} // namespace AppLogic
