/*
 * Supplies the drift levels' settings to the shared picker, which does the work.
 */
#include "game/modes/selectdriftlevel.h"

namespace kaasu {

namespace {
// Level 12 is `maa` 312.
constexpr levelpicker::Levels driftLevels{"maxdriftlevel", "trackdriftleveltext", 300, 301, 399, 35};
}  // namespace

selectdriftlevel::selectdriftlevel() : levelpicker(driftLevels) {}

void registerselectdriftlevel() { registerPickerType<selectdriftlevel>("selectdriftlevel"); }

}  // namespace kaasu
