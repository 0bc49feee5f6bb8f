#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// online claim N | online drop | online bank: the online-time page's buttons.
void registerOnlineTimeScriptCommands(Nerith::Framework::ScriptRunner &runner);
// signin claim P D free|ad|paid | signin buy P: the month sign-in page's cells and pass button.
void registerMonthSignInScriptCommands(Nerith::Framework::ScriptRunner &runner);
// challenge claim ID: a goal cell of the first-day challenge page.
void registerChallengeScriptCommands(Nerith::Framework::ScriptRunner &runner);
