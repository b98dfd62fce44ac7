#pragma once
// What a UI control does when something happens to it: the engine's list of by-name operation
// calls (engine/core/operation_calls.h), under the names the UI code uses.
#include "engine/core/operation_calls.h"

namespace eng {

using UiCall = OperationCall;
using UiEvent = OperationCalls;

}  // namespace eng
