#pragma once
// Registers every game component type (and the engine's, which the game's content uses).
namespace kaasu {

void registerGameTypes();

}  // namespace kaasu
