#pragma once
// The quitting flag and random helpers on the engine's shared generator.
namespace Nerith::Framework {

class GameUtility {
public:
    // True once the engine has been asked to quit and let it go ahead; other services skip shutdown work.
    static bool IsApplicationQuit();
    // Hooks the quit notification; runs for every engine before its first scene loads.
    static void Init();
    // Between fmin and fmax, both ends possible.
    static float RandomFloat(float fmin, float fmax);
    // From imin to imax, both included.
    static int RandomInt(int imin, int imax);
};

} // namespace Nerith::Framework
