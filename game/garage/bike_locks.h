#pragma once
// Which bikes the player may ride and fit: bikes 0 to 19 always; the last bike, 20, once it has
// been bought ("unlocked20" 1) or once twenty hidden helmets have been found.
namespace kaasu {

constexpr int lockedBike = 20;
constexpr int helmetsToOpen = 20;

bool isBikeOpen(int bike);

}  // namespace kaasu
