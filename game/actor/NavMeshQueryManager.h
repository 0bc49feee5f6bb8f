#pragma once
// NavMeshQueryManager: a placeholder until batched path queries are built; keeps the sizes it is given.
namespace AppLogic {

class NavMeshQueryManager {
public:
    static void Init(int jobSlots, int jobsPerFrame, int iterationsPerJob) {
        JobSlots = jobSlots;
        JobsPerFrame = jobsPerFrame;
        IterationsPerJob = iterationsPerJob;
    }
    static inline int JobSlots = 0;
    static inline int JobsPerFrame = 0;
    static inline int IterationsPerJob = 0;
};

} // namespace AppLogic
