#pragma once
// The player's coin balance, the preference "coins" (absent reads 0).

namespace kaasu {

// Adds `coins` to the balance in whole numbers and saves it; returns the new balance. Saturating:
// a balance near the int limit must not wrap into a debt.
int addCoins(long long coins);

}  // namespace kaasu
