#pragma once
// The router's rows: for each panel number the steps its open and its close run, in order.
#include <initializer_list>
#include <span>

namespace kaasu {

enum class RouterDo {
    Click,            // the button sound
    ParkA,            // panels parked at (9990, 150, 0)
    Hide,             // objects off (where present), so the panel is all that shows there
    Unhide,
    Show,             // the panel at (0, 0, 0)
    ParkC,            // panels parked at (9990, 0, 0)
    SellValue,        // the sell panel values the bike on show
    ToAnchor,         // the panel to the local position of the anchor
    Mopoinfo,         // "mopoinfomenu" to "mopoinfopaikka"
    ColourPanelOff,   // child 0 of "Main Camera" off
    PivotNormal,      // "camerapivot" at (0.13, -4.429, 40.31)
    WorkingOn,        // the showroom orbit on
    ClearPrizes,      // the parts shop's price back to 0
    LoadParts,        // "loadpartss" to "savepartsbutton"
    RateSaved,        // the card rates the saved parts again (`loadfrompre` 1, `calculatepowers3`)
};

struct RouterStep {
    RouterDo what;
    std::initializer_list<const char*> names{};   // panels; for ToAnchor {panel, anchor}
};

// The steps of number n's open or close; empty for a number without a row.
std::span<const RouterStep> routerOpenRow(int number);
std::span<const RouterStep> routerCloseRow(int number);

}  // namespace kaasu
