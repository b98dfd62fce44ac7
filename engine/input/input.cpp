/*
 * Collects SDL events and scripted calls and turns them into the input state the game reads each
 * frame. Events and setters record keys, pad, touches, wheel and sensor readings as they arrive;
 * beginFrame then steps them on once, works out the named buttons from the bindings, and moves the
 * emulated tilt. Input for a frame therefore has to be fed in before that frame's beginFrame.
 * Named buttons live in one growing list, shared by scripts, bindings and queries, and bindings
 * refer to it by index.
 */
#include "engine/input/input.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input_script.h"

namespace eng {
namespace {

constexpr float kStickFullScale = 32767.0f;   // SDL's axis value at full travel
constexpr float kTriggerDown = 0.5f;          // trigger travel that presses it as a button
constexpr float kTriggerUp = 0.4f;            // and lets it go (a little lower, so it does not chatter)

bool isCtrl(SDL_Keycode key) { return key == SDLK_LCTRL || key == SDLK_RCTRL; }

}  // namespace

// Built on the first call; later calls return the same object.
Input& Input::instance() {
    static Input input;
    return input;
}

Input::Input() = default;

void Input::setScreenSize(int width, int height) {
    // Kept at 1 or more because the conversions below use size minus one: a height of 0 would make
    // the last row -1 and put positions off the screen.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Window pixels have their origin top-left; row 0 is the top row, which is row height-1 here.
Vec2 Input::fromWindow(float x, float y) const {
    // With a height of 720, window row 0 becomes 719 and row 719 becomes 0.
    return Vec2(x, static_cast<float>(screenHeight_ - 1) - y);
}

// SDL gives fingers as 0..1 across the window, top-left origin.
Vec2 Input::fromNormalised(float x, float y) const {
    // Scaling by size minus one puts 1.0 on the last pixel instead of one past it. On a 1280 by
    // 720 screen, (0.5, 0.25) becomes (639.5, 539.25).
    return Vec2(x * static_cast<float>(screenWidth_ - 1), (1.0f - y) * static_cast<float>(screenHeight_ - 1));
}

// ---- events ----------------------------------------------------------------------------------

void Input::handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL sends further key-down events while a key is held; only the real press and
            // release count.
            if (event.key.repeat == 0) setKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            handleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handleController(event);
            break;
        case SDL_SENSORUPDATE:
            handleSensor(event.sensor);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window);
            break;
        default:
            break;
    }
}

void Input::handleMouse(const SDL_Event& event) {
    // SDL also makes mouse events out of touches; the fingers themselves are used instead.
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 at = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) mouse_.buttonDown(event.button.button, at, ctrlDown_, touches_);
            else mouse_.buttonUp(event.button.button, at, touches_);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse_.moved(fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                         touches_);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With flipped (natural) scrolling SDL reports the wheel with its sign reversed, so it
            // is turned back here. Both users below get the same corrected value.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            mouse_.wheel(event.wheel.preciseY * flip, ctrlDown_, touches_);
            addWheel(event.wheel.preciseY * flip);
            break;
        }
        default:
            break;
    }
}

void Input::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // SDL can also make touches out of the mouse; the mouse is handled as itself.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    // A finger id means something only within its touch device, so both are part of the key. The
    // source keeps real fingers apart from scripted touches that happen to use the same numbers.
    const TouchKey key{TouchSource::Finger, f.touchId, f.fingerId};
    const Vec2 at = fromNormalised(f.x, f.y);
    if (event.type == SDL_FINGERDOWN) touches_.begin(key, at);
    else if (event.type == SDL_FINGERMOTION) touches_.move(key, at);
    else touches_.end(key, at);
}

void Input::handleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL sends a controller's button and axis events only once it has been opened.
            SDL_GameControllerOpen(event.cdevice.which);   // device index; closed when removed
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
                SDL_GameControllerClose(pad);
            // No button-up will follow from a pad that is gone, so its buttons would stay held.
            // One set of states serves all controllers, so removing one lets go of the buttons of
            // the others too.
            for (PressState& b : pad_) b.set(false);
            stickX_ = 0.0f;
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The cast needs PadButton to number its buttons as SDL does. The triggers are axes in
            // SDL and reach setPadButton through the branch below.
            if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
                setPadButton(static_cast<PadButton>(event.cbutton.button),
                             event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis runs from -32768 to 32767, so full left divides to slightly beyond -1 and
            // needs the clamp.
            const float value = std::clamp(static_cast<float>(event.caxis.value) / kStickFullScale, -1.0f, 1.0f);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                setPadStick(value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                       event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                const PadButton b = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? PadButton::LeftTrigger
                                                                                       : PadButton::RightTrigger;
                // Compares with the last recorded state, not the frame's, since several axis
                // events can arrive within one frame. Travel of 0.45 keeps a pressed trigger down
                // but does not press a released one; at 0.4 or less it lets go.
                const bool wasDown = pad_[static_cast<int>(b)].latest;
                setPadButton(b, wasDown ? value > kTriggerUp : value > kTriggerDown);
            }
            break;
        }
        default:
            break;
    }
}

// Readings from sensors that registerSensor did not record match no entry and are ignored. Each
// reading is converted with the orientation in force when it arrives.
void Input::handleSensor(const SDL_SensorEvent& event) {
    for (int i = 0; i < sensorCount_; ++i) {
        if (sensors_[i].id != event.which) continue;
        if (sensors_[i].kind == SensorKind::Accelerometer) {
            deviceAcceleration_ = accelerationFromSensor(event.data, orientation_);
            // The first reading, not the opening of the sensor, makes accelerationSource() answer
            // Device; until then the desktop tilt stays in use.
            hasDeviceAcceleration_ = true;
        } else {
            deviceRotationRate_ = rotationRateFromSensor(event.data, orientation_);
            hasDeviceGyro_ = true;
        }
        return;
    }
}

// Losing focus ends pointer input only; pad buttons, scripted buttons and scripted axes keep their
// state.
void Input::handleWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        setScreenSize(event.data1, event.data2);
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // No button-up or finger-up may follow; SDL itself lets go of the keys.
        mouse_.cancel(touches_);
        touches_.cancelAll();
    }
}

// Opening uses the device index, but sensor events carry the instance id, so that id is what gets
// registered. On a machine without sensors the loop does nothing and the desktop tilt is used.
void Input::openDeviceSensors() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        const SDL_SensorType type = SDL_SensorGetDeviceType(i);
        if (type != SDL_SENSOR_ACCEL && type != SDL_SENSOR_GYRO) continue;
        if (SDL_Sensor* sensor = SDL_SensorOpen(i))
            registerSensor(SDL_SensorGetInstanceID(sensor),
                           type == SDL_SENSOR_ACCEL ? SensorKind::Accelerometer : SensorKind::Gyroscope);
    }
}

// Registering an id again only changes its kind. Once maxSensors are recorded, a new one is
// dropped and handleSensor ignores its readings.
void Input::registerSensor(SDL_SensorID id, SensorKind kind) {
    for (int i = 0; i < sensorCount_; ++i) {
        if (sensors_[i].id == id) {
            sensors_[i].kind = kind;
            return;
        }
    }
    if (sensorCount_ < maxSensors) sensors_[sensorCount_++] = Sensor{id, kind};
}

// ---- direct input ----------------------------------------------------------------------------

void Input::setKey(SDL_Keycode key, bool down) {
    keys_.set(key, down);
    // Tracked at once instead of at the next beginFrame, so a click that follows Ctrl within the
    // same frame already sees it. Either Ctrl key counts: letting go of the left one while the
    // right is down is not a release, and mouse_ is told only when the last one goes up.
    if (isCtrl(key)) {
        const bool wasDown = ctrlDown_;
        ctrlDown_ = keys_.latest(SDLK_LCTRL) || keys_.latest(SDLK_RCTRL);
        if (wasDown && !ctrlDown_) mouse_.ctrlReleased(touches_);
    }
}

void Input::setPadButton(PadButton button, bool down) {
    const int index = static_cast<int>(button);
    // The triggers have slots in this array too. Values outside it are ignored.
    if (index >= 0 && index < padButtonCount) pad_[index].set(down);
}

void Input::setPadStick(float x) { stickX_ = std::clamp(x, -1.0f, 1.0f); }

// Kept apart from the bound inputs, so a script letting go of a button does not release it while a
// bound key still holds it. A name not seen before is added to the list.
void Input::setButtonDown(std::string_view name, bool down) { buttonNamed(name).scripted.set(down); }

void Input::setTouch(int fingerId, TouchPhase phase, std::optional<Vec2> position) {
    const TouchKey key{TouchSource::Script, 0, fingerId};
    switch (phase) {
        case TouchPhase::Began:
            // A touch that begins without a position starts at (0, 0), the bottom-left corner.
            touches_.begin(key, position.value_or(Vec2(0.0f)), fingerId);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Without a position there is nowhere to move to, so the touch stays where it is.
            if (position) touches_.move(key, *position);
            break;
        case TouchPhase::Ended:
            if (position) touches_.end(key, *position);
            else touches_.end(key);
            break;
        case TouchPhase::Canceled:
            // cancel takes no position, so the touch is moved to its final place first.
            if (position) touches_.move(key, *position);
            touches_.cancel(key);
            break;
    }
}

void Input::apply(const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Kind::Key:
            setKey(event.key, event.down);
            break;
        case ScriptEvent::Kind::Touch:
            setTouch(event.touch, event.phase,
                     event.hasPosition ? std::optional<Vec2>(event.position) : std::nullopt);
            break;
        case ScriptEvent::Kind::Accel:
            // Releasing hands acceleration back to the device's sensor, or to the desktop tilt
            // where no reading has come in.
            if (event.releaseAccel) clearAccelerationOverride();
            else setAcceleration(event.accel);
            break;
        case ScriptEvent::Kind::Button:
            setButtonDown(event.button, event.down);
            break;
    }
}

// ---- the frame -------------------------------------------------------------------------------

void Input::beginFrame(float unscaledSeconds) {
    ++frameCount_;
    // Wheel movement gathered since the last frame is shown for this frame only, then gathering
    // restarts from zero.
    wheel_ = pendingWheel_;
    pendingWheel_ = 0.0f;
    // Keys and pad must advance before updateButtons and tiltTarget, because both ask inputHeld;
    // in another order named buttons and tilt would lag a frame behind the keys.
    keys_.advance();
    for (PressState& b : pad_) b.advance();
    updateButtons();
    touches_.advance();
    tilt_.update(tiltTarget(), unscaledSeconds, tiltSettings_);
}

// Pad codes outside the array read as not held, so a binding with such a code does nothing.
bool Input::inputHeld(InputCode code) const {
    if (code.device == InputCode::Device::Key) return keys_.held(code.code);
    return code.code >= 0 && code.code < padButtonCount && pad_[code.code].held;
}

float Input::tiltTarget() const {
    float keys = 0.0f;
    for (const TiltBinding& t : bindings_.tilts())
        if (inputHeld(t.input)) keys += t.direction;
    // Opposite keys cancel out, and two keys for one side count once: Left and A sum to -2, clamp
    // to -1 and, with the default keyTilt, aim for -0.6. The stick is added on top, so a right key
    // with a full right stick gives 1.6, which DesktopTilt::update clamps to 1.
    const float fromKeys = std::clamp(keys, -1.0f, 1.0f) * tiltSettings_.keyTilt;
    return fromKeys + DesktopTilt::stickTarget(stickX_, tiltSettings_);
}

// Matches each binding to its button's slot; runs only when the table has changed.
void Input::resolveBindings() {
    const auto& list = bindings_.buttons();
    bindingButton_.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // buttonNamed may grow the list and move its elements, so a pointer kept from an earlier
        // binding could dangle. The reference is turned into an index at once, which stays right
        // as long as buttons are only appended.
        ButtonState& b = buttonNamed(list[i].button);
        bindingButton_[i] = static_cast<int>(&b - buttons_.data());
    }
    resolvedVersion_ = bindings_.version();
}

// One pass over the bindings marks the buttons a held input holds, then one over the buttons
// moves their states on: linear in bindings plus buttons.
void Input::updateButtons() {
    // Has to come before boundHeld_ is sized, since resolving can add buttons and the stored
    // indices must fit the array.
    if (resolvedVersion_ != bindings_.version()) resolveBindings();
    const auto& list = bindings_.buttons();
    boundHeld_.assign(buttons_.size(), 0);   // reuses its storage once the buttons are all named
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto index = static_cast<std::size_t>(bindingButton_[i]);
        if (!boundHeld_[index] && inputHeld(list[i].input)) boundHeld_[index] = 1;
    }
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        ButtonState& b = buttons_[index];
        b.scripted.advance();
        // A button counts as one however many inputs hold it. If W goes down while Up holds the
        // throttle and Up is then let go, the button stays held and reports neither a release nor
        // a new press.
        const bool held = b.scripted.held || boundHeld_[index];
        // Both edges compare with b.held from the previous frame, so it must be overwritten last.
        b.pressed = held && !b.held;
        b.released = !held && b.held;
        b.held = held;
    }
}

// Finds the button or appends it. The returned reference holds only until a later call appends
// another name.
ButtonState& Input::buttonNamed(std::string_view name) {
    for (ButtonState& b : buttons_)
        if (b.name == name) return b;
    ButtonState added;
    added.name = std::string(name);
    buttons_.push_back(std::move(added));
    return buttons_.back();
}

// Unlike buttonNamed, this adds nothing, so asking about an unknown name reads as not held,
// pressed or released and does not grow the list.
const ButtonState* Input::findButton(std::string_view name) const {
    for (const ButtonState& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

bool Input::buttonHeld(std::string_view name) const {
    const ButtonState* b = findButton(name);
    return b && b->held;
}

bool Input::buttonPressedThisFrame(std::string_view name) const {
    const ButtonState* b = findButton(name);
    return b && b->pressed;
}

bool Input::buttonReleasedThisFrame(std::string_view name) const {
    const ButtonState* b = findButton(name);
    return b && b->released;
}

// Opposite keys give 0, and Right together with D still counts as 1. The stick is added without
// the dead zone that tiltTarget applies, and only to "Horizontal"; an unknown axis name reads 0.
float Input::axis(std::string_view name) const {
    auto keys = [this](SDL_Keycode minus1, SDL_Keycode minus2, SDL_Keycode plus1, SDL_Keycode plus2) {
        return (keyHeld(plus1) || keyHeld(plus2) ? 1.0f : 0.0f) - (keyHeld(minus1) || keyHeld(minus2) ? 1.0f : 0.0f);
    };
    if (name == "Horizontal")
        return std::clamp(keys(SDLK_LEFT, SDLK_a, SDLK_RIGHT, SDLK_d) + stickX_ + scriptedHorizontal_, -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(keys(SDLK_DOWN, SDLK_s, SDLK_UP, SDLK_w) + scriptedVertical_, -1.0f, 1.0f);
    return 0.0f;
}

// The value stays until it is set again and adds to keys and stick; axis() clamps the total, so a
// scripted 1 with the left key held gives 0.
void Input::setAxis(std::string_view name, float value) {
    if (name == "Horizontal") scriptedHorizontal_ = value;
    else if (name == "Vertical") scriptedVertical_ = value;
}

bool Input::backPressed() const {
    // SDLK_AC_BACK is the Back button of an Android device.
    return keys_.pressed(SDLK_ESCAPE) || keys_.pressed(SDLK_AC_BACK) || pad_[static_cast<int>(PadButton::Start)].pressed;
}

bool Input::padButtonHeld(PadButton button) const { return inputHeld(InputCode::pad(button)); }

// ---- motion ----------------------------------------------------------------------------------

AccelerationSource Input::accelerationSource() const {
    // A set override wins even over a real sensor, and a real sensor over the made-up tilt.
    if (accelerationOverride_) return AccelerationSource::Override;
    if (hasDeviceAcceleration_) return AccelerationSource::Device;
    return AccelerationSource::Desktop;
}

Vec3 Input::acceleration() const {
    switch (accelerationSource()) {
        // The optional holds a value here, because accelerationSource() answers Override only when
        // one is set.
        case AccelerationSource::Override: return *accelerationOverride_;
        case AccelerationSource::Device: return deviceAcceleration_;
        case AccelerationSource::Desktop: break;
    }
    return tilt_.acceleration(tiltSettings_);
}

void Input::setAcceleration(Vec3 value) { accelerationOverride_ = value; }

void Input::clearAccelerationOverride() { accelerationOverride_.reset(); }

// Chosen separately from acceleration: a device with only an accelerometer gives real acceleration
// while the rotation comes from the desktop tilt, and an acceleration override has no effect here.
// Until the gyroscope is enabled the rate is zero.
Vec3 Input::gyroRotationRate() const {
    if (!gyroEnabled_) return Vec3(0.0f);
    return hasDeviceGyro_ ? deviceRotationRate_ : tilt_.rotationRate();
}

}  // namespace eng
