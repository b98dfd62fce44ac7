#pragma once
// timerCountDown: the race clock of the road demonstration "demo_countDown", on "gameScenario".
// It counts the seconds since the scene started; when the time is up before the gates were
// reached the race is lost ("FAILED !"), and 4 s later the menu scene comes back. It draws the
// task line, the clock (red in the last ten seconds) and the result.
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace kaasu {

class timerCountDown : public eng::Component {
public:
    float startTime = 0.0f;        // seconds, the world's time at start
    float currentTime = 0.0f;      // seconds, the world's time this frame
    float nowTime = 0.0f;          // seconds since start
    int countDownInSeconds = 60;   // scene content
    bool endStatus = false;        // the race is decided
    std::string lostStatus;        // the result text: "WIN !" or "FAILED !"

    void start() override;
    void update() override;
    void onGUI() override;

    // Ends the race with `result` unless it has already ended; then back to the menu.
    bool finish(const std::string& result);
    // The clock text ("00:07") and whether it shows red, for `nowTime`.
    std::string clockText() const;
    bool clockRed() const;

private:
    eng::Routine backToMenu();
};

void registertimerCountDown();

}  // namespace kaasu
