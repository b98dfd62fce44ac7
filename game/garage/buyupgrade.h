#pragma once
// buyupgrade: one row of the garage's upgrade panel, one of the four engine upgrades (motor, rpm,
// suspension, turbo) of one bike. The row is its own buy button: a tap buys the next level with
// coins, or steps back up for free to a level already paid for. Its minus button (child 3, with
// `minuslevel`) steps the level down for free. The active level and the highest paid level are
// saved per bike and upgrade; child 0 shows the price of the next level, child 2 the level.
#include <string>

#include "engine/core/component.h"

namespace kaasu {

class buyupgrade : public eng::Component {
public:
    int isrpm = 0;           // the upgrade: 0 motor, 1 rpm, 2 suspension, 3 turbo
    int bikenumber = 0;      // 0 to 20
    int prize = 2000;        // the next level's price; the base price when the row starts
    int originalprize = 2000;
    int level = 1;           // active level, 1 to 10
    int paidlevel = 1;       // highest level paid for
    int coins = 0;           // the balance the last tap saw
    int paidpart = 0;        // the purchase counter after the last purchase

    void start() override;
    // Reloads the row with the bike's own base price and hides the minus button at level 1.
    void check();
    void click();
    // One level down, free; the paid level stays.
    void minuspower();

    static constexpr int maxLevel = 10;
    // The next level's price from level `level` on base `base`: B + R(B (L + 1) 0.3), the
    // product taken in single precision and rounded half to even.
    static int nextLevelPrice(int base, int level);
    // The base price of a bike's upgrades: 3000, 6000, 10000 or 30000 by bike number.
    static int basePrice(int bike);
    // "motor", "rpm", "suspension" or "turbo".
    static const char* upgradeName(int isrpm);
    // The saved keys of a bike's upgrade: the active level and the highest paid level.
    static std::string levelKey(int bike, int isrpm);
    static std::string paidKey(int bike, int isrpm);
    // The turbo model's local scale on x and y at a level (z stays 0.6).
    static float turboScale(int level);

private:
    void load();
    void display();
    void rescaleTurbo();
    void saveLevel();
    void showMinus(bool on);
    void setLevelText();
};

void registerbuyupgrade();

}  // namespace kaasu
