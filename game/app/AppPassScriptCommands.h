#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// battlepass star ZONE: a tap on the zone's newest star; battlepass buy: the premium purchase button;
// luckdrop ad: the luck-drop ad pop-up's draw.
namespace NxGame::GameApp {
void RegisterPassScriptCommands(Nerith::Framework::ScriptRunner &runner);
}
