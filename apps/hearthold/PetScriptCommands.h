#pragma once
namespace Nerith::Framework {
class ScriptRunner;
}
// pet draw ad|normal|advance [ten] | pet sign ZONE [PET] | pet unsign PET | pet levelup PET | pet rename PET NAME:
// what the pet pages' buttons do.
void registerPetScriptCommands(Nerith::Framework::ScriptRunner &runner);
