#pragma once
// NavMeshQueryManager: batched path queries for every actor of the level. A request takes one of a fixed
// number of query slots and is searched in engine jobs over the default navigation mesh, a bounded number
// of iterations per job and of jobs per frame; the caller polls its handle until the slot holds a straight
// path and copies the corners out. Tick runs in the update phase after the scene components' updates, and
// Tick_Late after the post-late-update phase; both idle until Init. Main thread only.
#include "engine/nav/NavQuery.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace NavQuerySystem {

enum class JobSlotStatus : std::int32_t {
    Unknown = -1,   // the search ended in any other status (a partial path, out of nodes, ...)
    Ready = 0,      // free
    InProgress = 1, // search begun
    Complete = 2,   // the slot holds a straight path
    Fail = 3,       // start or end not on the mesh, or the search failed
    Waiting = 4,    // accepted, search not yet begun
};

class NavMeshQueryManager {
public:
    // Names one request: (slot index, slot version). The empty handle (0, 0) names none.
    class NavMeshQueryHandle {
    public:
        NavMeshQueryHandle() = default;
        NavMeshQueryHandle(int slotIndex, int slotVersion) : _slotIndex(slotIndex), _slotVersion(slotVersion) {}

        // The slot still belongs to this request. The empty handle never is valid.
        bool IsValid() const;
        // The slot's current status (a stale handle reads whatever the slot holds now); the empty handle
        // reads Fail, so a caller polling it gives its target up.
        JobSlotStatus Status() const;
        bool IsCompleted() const { return Status() == JobSlotStatus::Complete; }
        // Frees the slot when the handle is valid; otherwise nothing.
        void Release() const;
        // Inserts the path's corners, in path order, before path[targetIndex] (0: at the front).
        void AddPathBefore(std::vector<glm::vec3> &path, int targetIndex) const;

        int SlotIndex() const { return _slotIndex; }
        int SlotVersion() const { return _slotVersion; }
        friend bool operator==(const NavMeshQueryHandle &, const NavMeshQueryHandle &) = default;

    private:
        int _slotIndex = 0;
        int _slotVersion = 0;
    };

    static constexpr int kMaxPathCorners = 100;
    static constexpr int kNodePoolSize = 1000;

    static void Init(int jobSlotCount, int jobPrecessNumPerFrame, int iterationCountPerJobPerFrame);
    // Takes the lowest free slot; the empty handle, with an error, when every slot is taken.
    static NavMeshQueryHandle AddRequest(glm::vec3 start, glm::vec3 end, const std::vector<std::string> &areaNames);
    static int GetAreaMaskFromNames(const std::vector<std::string> &areaNames);
    // Frees every slot; versions stay, so earlier handles stay valid and read Ready.
    static void Reset();

    // The two frame-loop steps.
    static void Tick();
    static void Tick_Late();

    static JobSlotStatus StatusSwitcher(engine::NavStatus status);
    static engine::NavStatus StatusSwitcher(JobSlotStatus status);

    static int IterationCountPerJobPerFrame();
    static bool IsInitialized();
    static int SlotCount();
    // How many jobs have run for a slot since Init (for tests and the debug page).
    static int JobRunCount(int slotIndex);
};

} // namespace NavQuerySystem

namespace AppLogic {
using NavQuerySystem::NavMeshQueryManager;
} // namespace AppLogic
