#pragma once
// achi: one row of the garage's achievements window. The row compares one progress counter from
// the saved preferences with its target: in progress it shows "value/target"; reached, it lights
// its claim button with the cash picture; claimed (`achidone{n}`), it shows the done picture and
// no text. A claim pays 50 000 coins once.
//
// Row layout: child 0 the claim button (its image shows `cash` or `done`), child 2 the progress text.
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace kaasu {

// One achievement: the counter it reads, its target and the value the counter must exceed.
struct AchievementRow {
    const char* counter;
    bool decimal;        // a float counter (else a whole number)
    bool oneDecimal;     // written with one decimal (else whole units)
    int target;
    float bound;         // reached when the counter is above this
};

// The row of achievement `number` (1 to 54); none outside.
std::optional<AchievementRow> achievementRow(int number);

class achi : public eng::Component {
public:
    static constexpr int prize = 50000;

    int achinumber = 1;
    int working = 0;     // 0: the row stays as the scene made it
    std::string done;    // sprite of a claimed row
    std::string cash;    // sprite of a row that can be claimed
    int coins = 0;       // the balance after the last claim

    void check();
    void take();

    static std::string doneKey(int number);
    // The progress text of a counter value: "value/target" (a reached row shows "target/target").
    static std::string progressText(const AchievementRow& row, float value);

private:
    float counterValue(const AchievementRow& row) const;
    bool claimed() const;
    void showClaimed();
};

void registerachi();

}  // namespace kaasu
