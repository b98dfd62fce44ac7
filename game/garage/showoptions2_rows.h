#pragma once
// The router's rows: for each panel number the steps its open and its close run, in order.
#include <initializer_list>
#include <span>

namespace kaasu {

enum class RouterDo {
    Click,              // the button sound
    BackOn,             // the back button shows (yellow plate, arrow)
    BackOff,            // and hides
    ShownBike,          // "mopo" = the bike on show
    Show,               // panels at (0, 0, 0)
    ParkA,              // panels parked at (9990, 150, 0)
    ParkB,              // (99990, 150, 0)
    ParkC,              // (9990, 0, 0)
    ParkD,              // (99990, 0, 0)
    ToAnchor,           // the panel to the local position of the anchor
    Mopoinfo,           // "mopoinfomenu" to "mopoinfopaikka"
    ColourPanelOff,     // child 0 of "Main Camera" off
    ColourPanelOnPlain, // and on, when the card's bike has no special paint
    ColourPanelOffPlain,// off, when the card's bike has no special paint
    PivotNormal,        // "camerapivot" at (0.13, -4.429, 40.31)
    PivotAside,         // at (-0.5, -4.429, 40.31)
    WorkingOn,          // the showroom orbit on
    WorkingOff,
    ChildOn,            // child 0 of each named object on
    ChildOff,
    FirstPress,         // the first use of the ride menu: series buttons off, the help overlay
    Records,            // the records panel's texts from the saved records
    Achievements,       // every achievement row under `contentachi` refreshes
    Leaderboard,        // the named download of "verkko"
    Map,                // "maa" = value
    DailyEvent,         // "dailyevent" = 1
    NotInside,          // "playerisin" = 0
    TimeScaleOne,
    Loading,            // the loading icon
    Ride,               // the ratings of "mopo" handed over, scene 1 loads
    LoadHelmet,         // "savehelmetbutton" loads the helmet
    SellValue,          // the sell panel values the bike on show
    ClearPrizes,        // the parts shop's price back to 0
    LoadParts,          // "loadpartss" to "savepartsbutton"
    RateSaved,          // the card rates the saved parts again (`loadfrompre` 1, `calculatepowers3`)
    RateAndSave,        // `calculatepowers3` then `tallennastatsit` of the card
    Pause,              // the ride freezes
    Resume,             // and goes on
    ClosePopup,         // the button's parent is destroyed
    LevelsHome,         // `contentlevels` back to (0, 0, 0)
    UpgradeRows,        // the upgrade rows of the bike on show on, every other bike's off
};

struct RouterStep {
    RouterDo what;
    std::initializer_list<const char*> names{};   // panels; for ToAnchor {panel, anchor}
    int value = 0;                                // Map's map number
};

// The steps of number n's open or close; empty for a number without a row.
std::span<const RouterStep> routerOpenRow(int number);
std::span<const RouterStep> routerCloseRow(int number);
// Numbers that start a ride or open the ride menu: they do nothing but their click while the bike
// on show is locked.
bool routerNeedsOpenBike(int number);

}  // namespace kaasu
