#include "game/modes/selectlavalevel.h"

namespace kaasu {

namespace {
// Lava levels share their numbers with the challenge levels: any ride from 100 to 299 starts
// the picker at that level.
constexpr levelpicker::Levels lavaLevels{"maxlavalevel", "tracklavaleveltext", 100, 100, 299, 149};
}  // namespace

selectlavalevel::selectlavalevel() : levelpicker(lavaLevels) {}

void registerselectlavalevel() { registerPickerType<selectlavalevel>("selectlavalevel"); }

}  // namespace kaasu
