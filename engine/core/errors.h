#pragma once
// Errors the engine's callback boundary understands.
#include <stdexcept>
#include <string>

namespace eng {

// Thrown by required lookups (`find`, `component<T>()`, `child(i)`) when content lacks what the
// code needs. The engine catches it at every callback, logs one line and carries on, so a missing
// scene object stops only the operation that needed it.
class MissingContent : public std::runtime_error {
public:
    explicit MissingContent(const std::string& what) : std::runtime_error(what) {}
};

// A content file that does not say what the loader expects: names the file, the JSON pointer
// and what was expected.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
