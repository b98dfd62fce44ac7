#include "game/game_types.h"

namespace kaasu {

void registerGameTypes() {}

}  // namespace kaasu
