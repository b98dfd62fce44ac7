#pragma once
// savepoint: a marker a map can place; it has no behaviour of its own.
#include "engine/core/component.h"

namespace kaasu {

class savepoint : public eng::Component {};

void registersavepoint();

}  // namespace kaasu
