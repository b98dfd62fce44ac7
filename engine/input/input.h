#pragma once
// The game's input: touches, keys, gamepad, accelerometer and gyroscope, and the named on-screen
// buttons pressed by desktop bindings. One of the engine's documented singletons
// (Input::instance()); tests make their own.
//
// Events arrive at any moment (handleSdlEvent from the app's event pump, or the set* calls from
// a script or a test); beginFrame() applies them, and everything read during the frame describes
// that frame. Every press lasts at least one frame: a key tapped between two frames reads
// pressed this frame and released the next, and a touch that lifted before the frame ran reads
// Began this frame and Ended the next.
//
// Positions are pixels of the window with the origin at the bottom-left (setScreenSize gives
// the height for the flip). The mouse is touch 0. Main thread only.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_sensor.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/bindings.h"
#include "engine/input/desktop_tilt.h"
#include "engine/input/device_motion.h"
#include "engine/input/key_table.h"
#include "engine/input/mouse_touches.h"
#include "engine/input/press_state.h"
#include "engine/input/touch.h"
#include "engine/input/touch_tracker.h"

namespace eng {

struct ScriptEvent;

// A named on-screen button as the bindings (and scripts) press it this frame.
struct ButtonState {
    std::string name;
    bool held = false;
    bool pressed = false;    // went down this frame
    bool released = false;   // went up this frame
    PressState scripted;     // held by setButtonDown
};

// Where acceleration() comes from this frame.
enum class AccelerationSource {
    Desktop,    // made up from bound keys or the gamepad's stick (desktop_tilt.h)
    Device,     // a real accelerometer has reported
    Override,   // set directly by setAcceleration (scripts and tests)
};

class Input {
public:
    static Input& instance();

    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Window size in pixels (1280 x 720 until told); touches and the mouse flip y with the
    // height. The window's size-changed events keep it current.
    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Keyboard, mouse, fingers, game controllers (opened when added), device sensors (those
    // opened by openDeviceSensors) and window size and focus.
    void handleSdlEvent(const SDL_Event& event);
    // Starts a frame of `unscaledSeconds` real time (the tilt ramp needs it).
    void beginFrame(float unscaledSeconds = Time::headlessFrame);
    std::int64_t frameCount() const { return frameCount_; }

    // Touches of this frame, oldest first.
    int touchCount() const { return touches_.count(); }
    const Touch& touch(int index) const { return touches_.touch(index); }   // throws out_of_range
    Vec2 mousePosition() const { return mouse_.position(); }
    // Mouse wheel steps that arrived before this frame (up positive), with or without Ctrl.
    float wheelSteps() const { return wheel_; }
    void addWheel(float steps) { pendingWheel_ += steps; }

    // Keys by SDL keycode (SDLK_UP, SDLK_a, ...).
    bool keyHeld(SDL_Keycode key) const { return keys_.held(key); }
    bool keyPressed(SDL_Keycode key) const { return keys_.pressed(key); }
    bool keyReleased(SDL_Keycode key) const { return keys_.released(key); }
    // Escape, the phone's back button or a pad's Start button went down this frame.
    bool backPressed() const;

    // Named axes, -1..1: "Horizontal" (Left or A -1, Right or D +1, the pad's left stick) and
    // "Vertical" (Down or S -1, Up or W +1), plus what a script holds on them (setAxis); 0 for
    // other names.
    float axis(std::string_view name) const;
    void setAxis(std::string_view name, float value);

    bool padButtonHeld(PadButton button) const;
    float padStickX() const { return stickX_; }   // the left stick, -1..1 before its dead zone

    // Gravity in g along the screen's axes (see desktop_tilt.h and device_motion.h).
    Vec3 acceleration() const;
    AccelerationSource accelerationSource() const;
    // Holds the accelerometer at `value` until clearAccelerationOverride.
    void setAcceleration(Vec3 value);
    void clearAccelerationOverride();
    TiltSettings& tiltSettings() { return tiltSettings_; }
    float desktopTilt() const { return tilt_.x(); }

    // Radians per second about the screen's axes; zero while the gyroscope is off.
    void setGyroEnabled(bool enabled) { gyroEnabled_ = enabled; }
    bool gyroEnabled() const { return gyroEnabled_; }
    Vec3 gyroRotationRate() const;

    // Opens every accelerometer and gyroscope SDL knows of (SDL_INIT_SENSOR must be up).
    void openDeviceSensors();
    enum class SensorKind { Accelerometer, Gyroscope };
    // Readings from the sensor with this instance id are used from now on.
    void registerSensor(SDL_SensorID id, SensorKind kind);
    void setScreenOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

    // Named on-screen buttons, driven by the binding table and by scripts.
    Bindings& bindings() { return bindings_; }
    const Bindings& bindings() const { return bindings_; }
    bool buttonHeld(std::string_view name) const;
    bool buttonPressedThisFrame(std::string_view name) const;
    bool buttonReleasedThisFrame(std::string_view name) const;
    // Every button name known so far, with this frame's state; the UI walks it each frame.
    std::span<const ButtonState> buttons() const { return buttons_; }

    // Direct input, for scripts and tests; the same paths as the SDL events.
    void setKey(SDL_Keycode key, bool down);
    void setPadButton(PadButton button, bool down);
    void setPadStick(float x);
    void setButtonDown(std::string_view name, bool down);
    // A scripted finger; `fingerId` is kept when free. Position in pixels, origin bottom-left;
    // Ended and Canceled keep the last position when none is given.
    void setTouch(int fingerId, TouchPhase phase, std::optional<Vec2> position = std::nullopt);
    void apply(const ScriptEvent& event);

private:
    struct Sensor {
        SDL_SensorID id = -1;
        SensorKind kind = SensorKind::Accelerometer;
    };
    static constexpr int maxSensors = 4;

    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleController(const SDL_Event& event);
    void handleSensor(const SDL_SensorEvent& event);
    void handleWindow(const SDL_WindowEvent& event);
    void updateButtons();
    void resolveBindings();
    const ButtonState* findButton(std::string_view name) const;
    ButtonState& buttonNamed(std::string_view name);
    bool inputHeld(InputCode code) const;
    float tiltTarget() const;

    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    std::int64_t frameCount_ = 0;

    TouchTracker touches_;
    MouseTouches mouse_;
    float pendingWheel_ = 0.0f;
    float wheel_ = 0.0f;
    KeyTable keys_;
    bool ctrlDown_ = false;

    std::array<PressState, padButtonCount> pad_{};
    float stickX_ = 0.0f;
    float scriptedHorizontal_ = 0.0f;
    float scriptedVertical_ = 0.0f;

    Bindings bindings_;
    std::uint64_t resolvedVersion_ = ~std::uint64_t{0};
    std::vector<int> bindingButton_;   // per button binding: index into buttons_
    std::vector<char> boundHeld_;      // per button, this frame: some binding's input is held
    std::vector<ButtonState> buttons_;

    TiltSettings tiltSettings_;
    DesktopTilt tilt_;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    std::array<Sensor, maxSensors> sensors_{};
    int sensorCount_ = 0;
    bool hasDeviceAcceleration_ = false;
    Vec3 deviceAcceleration_{0.0f, 0.0f, 0.0f};
    bool hasDeviceGyro_ = false;
    Vec3 deviceRotationRate_{0.0f, 0.0f, 0.0f};
    std::optional<Vec3> accelerationOverride_;
    bool gyroEnabled_ = false;
};

}  // namespace eng
