#pragma once
// Random identifiers that nobody can guess: drawn from the OS's entropy source, never from the
// game's seeded random.
#include <string>

namespace eng {

// A version-4 UUID in its usual text form ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case).
std::string randomUuid();

}  // namespace eng
