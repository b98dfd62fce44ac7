/*
 * Drives one achievement row, from its number to its payout. achievementRow turns the number into
 * a counter key, a target and a bound; check compares the saved counter with the bound and shows
 * progress, a lit button or the claimed state; take repeats the test before it pays. The claim is
 * kept in the preferences under doneKey, so it outlives the row object.
 */
#include "game/modes/achi.h"

#include <array>
#include <charconv>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_button.h"
#include "game/bike/sound1.h"
#include "game/common/coin_balance.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

// Four (or two) achievements per counter, in number order from 1.
struct CounterRows {
    const char* counter;
    bool decimal;
    bool oneDecimal;
    std::array<int, 4> targets;
    // A counter has to exceed its bound, not equal it. 0.99 for the target 1 lets a float that
    // falls slightly short of 1 still count.
    std::array<float, 4> bounds;   // for the float counters; whole counters are reached at the target
    int count;
};

// Numbers follow from position: the first line holds 1 to 4, the second 5 to 8, and "paidmoped" 37
// and 38. Inserting or resizing a line shifts the later numbers and with them the saved "achidone"
// keys, so claims would move to other achievements.
constexpr std::array<CounterRows, 14> table = {{
    {"myrecord", true, false, {1000, 5000, 10000, 50000}, {999.0f, 4999.0f, 10000.0f, 50000.0f}, 4},
    {"myrecord2", true, false, {100, 200, 500, 1000}, {99.0f, 199.0f, 499.0f, 999.0f}, 4},
    {"totalwheelies", true, true, {1, 10, 100, 1000}, {0.99f, 9.99f, 99.99f, 999.99f}, 4},
    {"stuntsrecord", false, false, {50, 200, 1000, 5000}, {}, 4},
    {"fliprecord", false, false, {5, 20, 100, 500}, {}, 4},
    {"donutsrecord", false, false, {5, 20, 100, 500}, {}, 4},
    {"looprecord", false, false, {5, 20, 100, 500}, {}, 4},
    {"challengeopened", false, false, {10, 50, 100, 200}, {}, 4},
    {"paidpart", false, false, {10, 50, 100, 200}, {}, 4},
    {"paidmoped", false, false, {10, 20, 0, 0}, {}, 2},
    {"videorecord", false, false, {10, 20, 50, 100}, {}, 4},
    {"laprecord", false, false, {5, 20, 50, 100}, {}, 4},
    {"fastest", false, false, {100, 200, 300, 400}, {}, 4},
    {"bowlings", false, false, {10, 20, 50, 100}, {}, 4},
}};

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// A float counter as it reads in decimal (its shortest form), so that a kept 0.45 rounds as 0.45
// and not as the 0.4499999 the float holds.
double asWritten(float v) {
    // to_chars without a precision writes the shortest text that reads back as the same float;
    // parsing that text as a double gives the decimal value the formatter should round.
    std::array<char, 32> buf{};
    const auto written = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    double d = static_cast<double>(v);
    std::from_chars(buf.data(), written.ptr, d);
    return d;
}

}  // namespace

std::optional<AchievementRow> achievementRow(int number) {
    int first = 1;
    for (const CounterRows& c : table) {
        if (number >= first && number < first + c.count) {
            const auto i = static_cast<std::size_t>(number - first);
            // Whole counters use target - 1 so that the same strict comparison works: target 50
            // gives bound 49, and 50 passes.
            const float bound = c.decimal ? c.bounds[i] : static_cast<float>(c.targets[i] - 1);
            return AchievementRow{c.counter, c.decimal, c.oneDecimal, c.targets[i], bound};
        }
        // Number 38 reaches "paidmoped" with first at 37, so i is 1, the target 20 and the bound
        // 19. Numbers below 1 or above 54 match nothing.
        first += c.count;
    }
    return std::nullopt;
}

std::string achi::doneKey(int number) { return "achidone" + std::to_string(number); }

std::string achi::progressText(const AchievementRow& row, float value) {
    std::string shown;
    if (!row.decimal) shown = std::to_string(static_cast<long long>(value));
    else if (row.oneDecimal) shown = eng::formatHashDot(asWritten(value));
    else shown = eng::formatHash(asWritten(value));
    return shown + "/" + std::to_string(row.target);
}

float achi::counterValue(const AchievementRow& row) const {
    return row.decimal ? prefs().getFloat(row.counter) : static_cast<float>(prefs().getInt(row.counter));
}

bool achi::claimed() const { return prefs().getInt(doneKey(achinumber)) == 1; }

void achi::showClaimed() {
    eng::Transform& row = transform();
    eng::GameObject& button = row.child(0).gameObject();
    setText(row.child(2).gameObject(), "");
    setSprite(button, done);
    if (auto* b = button.tryComponent<eng::UiButton>()) b->interactable = false;
}

// Refreshes the row. The claimed test comes before the counter is read, so a paid row never lights
// its button again.
void achi::check() {
    if (working == 0) return;
    if (claimed()) return showClaimed();
    const std::optional<AchievementRow> row = achievementRow(achinumber);
    if (!row) return;
    eng::Transform& t = transform();
    const float value = counterValue(*row);
    if (value > row->bound) {
        // A reached row shows the target on both sides, such as "50/50", even when the counter has
        // gone beyond it.
        setText(t.child(2).gameObject(), std::to_string(row->target) + "/" + std::to_string(row->target));
        eng::GameObject& button = t.child(0).gameObject();
        if (auto* b = button.tryComponent<eng::UiButton>()) b->interactable = true;
        setSprite(button, cash);
        return;
    }
    setText(t.child(2).gameObject(), progressText(*row, value));
}

void achi::take() {
    // Only a reached row that is not yet claimed pays: a lit button pressed twice, or one that was
    // never earned, pays nothing.
    const std::optional<AchievementRow> row = achievementRow(achinumber);
    if (!row || claimed() || !(counterValue(*row) > row->bound)) return;
    // The claim is stored before the coins are added, so a second call stops at the test above.
    prefs().setInt(doneKey(achinumber), 1);
    showClaimed();
    coins = addCoins(prize);
    eng::World& w = world();
    // The sound and the coin display are optional; the payout stands without them.
    if (eng::GameObject* s = w.tryFind("sound1"))
        if (auto* player = s->tryComponent<sound1>()) player->soitaosto();
    if (eng::GameObject* text = w.tryFind("coins")) setText(*text, eng::coinText(coins));
}

void registerachi() {
    eng::Registry::instance()
        .component<achi>("achi")
        .field("achinumber", &achi::achinumber)
        .field("working", &achi::working)
        .field("done", &achi::done)
        .field("cash", &achi::cash)
        .field("coins", &achi::coins)
        .operation("check", &achi::check)
        .operation("take", &achi::take);
}

}  // namespace kaasu
