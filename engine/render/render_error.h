#pragma once
// The renderer's failure: a window or context that cannot be made, a shader that does not
// compile, an image file that cannot be read or written. The message names the thing.
#include <stdexcept>
#include <string>

namespace eng {

class RenderError : public std::runtime_error {
public:
    explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
