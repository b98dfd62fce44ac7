#pragma once
// The SDL window and its OpenGL ES 3.0 context. With SDL_VIDEODRIVER=offscreen the window is an
// EGL surface in memory (Mesa), so the same renderer runs with no display.
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace eng {

struct RenderSettings;

class Device {
public:
    // Throws RenderError saying what SDL refused.
    explicit Device(const RenderSettings& settings);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    SDL_Window* window() const { return window_; }
    // Pixels of the drawable area (may differ from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    bool offscreen() const { return offscreen_; }
    void present();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};

}  // namespace eng
