#pragma once
// Script lines that tap the 3D scene through the real input path.
namespace Nerith::Framework {
class ScriptRunner;
}

void registerSimSceneScriptCommands(Nerith::Framework::ScriptRunner &runner);
