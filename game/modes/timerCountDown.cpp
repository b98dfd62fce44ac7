#include "game/modes/timerCountDown.h"

#include <cmath>
#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/modes/demo_gui.h"

namespace kaasu {

namespace {
constexpr float resultShown = 4.0f;    // seconds the result stays before the fade
constexpr int redSeconds = 10;         // the clock turns red with this many seconds left or fewer
const char* const menuScene = "demo_Select";
const eng::Color red{1.0f, 0.1f, 0.1f, 1.0f};
const eng::Color white{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void timerCountDown::start() { startTime = static_cast<float>(world().time().time); }

void timerCountDown::update() {
    currentTime = static_cast<float>(world().time().time);
    nowTime = currentTime - startTime;
    if (nowTime > static_cast<float>(countDownInSeconds)) finish("FAILED !");
}

bool timerCountDown::finish(const std::string& result) {
    if (endStatus) return false;
    endStatus = true;
    lostStatus = result;
    eng::startRoutine(*this, backToMenu());
    return true;
}

eng::Routine timerCountDown::backToMenu() {
    co_await eng::wait(resultShown);
    eng::startRoutine(*this, demo::fadeAndLoad(world(), menuScene));
}

// Minutes, then the seconds left of the countdown. Once the time is over the clock stays at
// "00:00" (counting on would show the minutes going up and the seconds running from the top).
std::string timerCountDown::clockText() const {
    if (nowTime >= static_cast<float>(countDownInSeconds)) return "00:00";
    const float m = std::floor(nowTime / 60.0f);
    const float s = std::floor(nowTime - 60.0f * m);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(m), countDownInSeconds - static_cast<int>(s));
    return text;
}

bool timerCountDown::clockRed() const {
    return static_cast<float>(countDownInSeconds) - std::floor(nowTime) <= static_cast<float>(redSeconds);
}

void timerCountDown::onGUI() {
    const eng::Vec2 s = demo::screen();
    demo::shadowLabel(s.x / 2.0f, s.y / 1.095f, "Drive fast 1000 meters until 60 seconds !", 14.0f, 1.0f);
    demo::label(s.x / 1.1f, s.y / 20.0f, "Time", 14.0f);
    demo::label(s.x / 1.1f, s.y / 7.0f, clockText(), 24.0f, clockRed() ? red : white);
    // The result in its 460 x 120 box at (w/3.5, h/4), with a red copy over it.
    demo::shadowLabel(s.x / 3.5f + 230.0f, s.y / 4.0f + 60.0f, lostStatus, 100.0f, 1.0f, white, red);
}

void registertimerCountDown() {
    eng::Registry::instance()
        .component<timerCountDown>("timerCountDown")
        .field("countDownInSeconds", &timerCountDown::countDownInSeconds)
        .field("endStatus", &timerCountDown::endStatus)
        .field("lostStatus", &timerCountDown::lostStatus);
}

}  // namespace kaasu
