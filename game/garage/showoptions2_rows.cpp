/*
 * Holds the garage menu's behaviour as constant tables and hands out the right one for a panel
 * number. Each table lists the steps for one open or close, and showoptions2 runs them from first
 * to last. Moves go to absolute positions, so a row can run whatever was open before, and it lists
 * the panels it wants out of the way. Order matters where steps build on each other: the shown
 * bike is saved before a ride starts, and saved parts are loaded before they are rated. Opens and
 * closes are looked up separately, so a number may have just one of them.
 */
#include "game/garage/showoptions2_rows.h"

namespace kaasu {

namespace {

using D = RouterDo;

// ---- opens ------------------------------------------------------------------------------------

// 1: the ride menu, "levelwindow" (maps, free ride, test drive, challenge, series).
const RouterStep openRideMenu[] = {
    {D::BackOn},
    {D::Click},
    {D::ShownBike},
    {D::Show, {"levelwindow"}},
    {D::ColourPanelOff},
    {D::PivotNormal},
    {D::FirstPress},
    {D::ParkA, {"statspohja", "kustompohja"}},
};

// 2: the parts shop.
const RouterStep openParts[] = {
    {D::Click},
    {D::ToAnchor, {"partsmenu", "menuparent"}},
    {D::ParkA, {"drivermenu", "paintmenu", "upgradeskehys", "sellmenu"}},
    {D::Mopoinfo},
    {D::ColourPanelOff},
    {D::PivotNormal},
    {D::ParkA, {"statspohja", "kustompohja"}},
};

// 3: the paint panel.
const RouterStep openPaint[] = {
    {D::Click},
    {D::ToAnchor, {"paintmenu", "menuparent3"}},
    {D::ParkA, {"upgradeskehys", "partsmenu", "partsmenu2", "sellmenu", "mopoinfomenu", "drivermenu"}},
    {D::ColourPanelOnPlain},
    {D::ParkA, {"statspohja", "kustompohja"}},
    {D::PivotAside},
};

// 4: the upgrades panel, with the rows of the bike on show only, so each row and text name is
// found once.
const RouterStep openUpgrades[] = {
    {D::UpgradeRows},
    {D::Click},
    {D::ToAnchor, {"upgradeskehys", "menuparent3"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2", "sellmenu"}},
    {D::ColourPanelOff},
    {D::Mopoinfo},
    {D::WorkingOff},
    {D::PivotAside},
    {D::ParkA, {"statspohja", "kustompohja", "drivermenu"}},
};

// 5: the records panel.
const RouterStep openRecords[] = {
    {D::Click},
    {D::BackOn},
    {D::ParkA, {"statspohja", "drivermenu", "kustompohja"}},
    {D::Click},
    {D::PivotNormal},
    {D::Records},
    {D::ColourPanelOff},
    {D::Show, {"mystatswindow"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu"}},
    {D::ParkC, {"myachwindow"}},
};

// 6, 66 and 666: a leaderboard downloaded and shown; 6666 shows it without a download.
const RouterStep openBoard[] = {
    {D::PivotNormal},
    {D::ChildOn, {"dailyrankingmenu"}},
    {D::Click},
    {D::Leaderboard, {"gotoleadernow"}},
    {D::ParkD, {"mystatswindow"}},
    {D::ParkA, {"sellmenu"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2", "statspohja", "kustompohja"}},
    {D::ColourPanelOff},
};
// Number 66. The board rows switch on the first child of "dailyrankingmenu" but do not move the
// panel itself; the row of 600 is what brings it to (0, 0, 0). Unlike 6, this row leaves the
// camera pivot alone.
const RouterStep openBoard3[] = {
    {D::ChildOn, {"dailyrankingmenu"}},
    {D::Click},
    {D::Leaderboard, {"gotoleadernow3"}},
    {D::ParkD, {"mystatswindow"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2", "sellmenu"}},
    {D::ColourPanelOff},
    {D::ParkA, {"statspohja", "kustompohja"}},
};
// Number 666, which differs from 66 in the message it sends. The child goes on before the download
// is asked for, so the board is already up while the request runs.
const RouterStep openBoard4[] = {
    {D::ChildOn, {"dailyrankingmenu"}},
    {D::Click},
    {D::Leaderboard, {"gotoleadernow4"}},
    {D::ParkD, {"mystatswindow"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "sellmenu"}},
    {D::ColourPanelOff},
    {D::ParkA, {"statspohja", "kustompohja"}},
};
// Number 6666. With no Leaderboard step, the board shows whatever it already holds.
const RouterStep openBoardShown[] = {
    {D::ChildOn, {"dailyrankingmenu"}},
    {D::Click},
    {D::ParkD, {"mystatswindow"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2", "sellmenu"}},
    {D::ColourPanelOff},
    {D::ParkA, {"statspohja", "kustompohja"}},
};

// 8: the name panel.
const RouterStep openName[] = {
    {D::Click},
    {D::Show, {"namemenu"}},
    {D::ParkA, {"statspohja", "kustompohja"}},
    {D::ColourPanelOff},
};

// 9 and 12: a free ride on the bike on show; 13: the daily event.
const RouterStep openFreeRideHome[] = {
    {D::PivotNormal},
    {D::Click},
    {D::Map, {}, 999},
    {D::TimeScaleOne},
    {D::Loading},
    {D::ParkA, {"statspohja", "kustompohja"}},
    {D::ShownBike},
    {D::Ride},
    {D::ColourPanelOff},
};
// Number 12: the ride steps of 9 without its camera and card moves. ShownBike has to stay ahead of
// Ride, or the ratings of the previously saved bike would be handed over.
const RouterStep openFreeRide[] = {
    {D::Click},
    {D::Map, {}, 999},
    {D::TimeScaleOne},
    {D::Loading},
    {D::ShownBike},
    {D::Ride},
    {D::ColourPanelOff},
};
// Number 13. The map and the event mark are saved before Ride, because that step asks for the next
// scene.
const RouterStep openDailyEvent[] = {
    {D::Click},
    {D::Map, {}, 0},
    {D::DailyEvent},
    {D::TimeScaleOne},
    {D::Loading},
    {D::ShownBike},
    {D::Ride},
    {D::ColourPanelOff},
};

// 10: the level menu.
const RouterStep openLevelMenu[] = {
    {D::BackOn},
    {D::ColourPanelOff},
    {D::Click},
    {D::Show, {"levelmenu"}},
    {D::ParkA, {"statspohja", "kustompohja"}},
};

// 11: the pause of a ride.
const RouterStep openPause[] = {{D::Pause}};

// 33: the rider panel.
const RouterStep openRider[] = {
    {D::Click},
    {D::ToAnchor, {"drivermenu", "menuparent3h"}},
    {D::ParkA, {"upgradeskehys", "paintmenu", "partsmenu", "mopoinfomenu"}},
    {D::ChildOn, {"driverplace"}},
    {D::LoadHelmet},
    {D::ColourPanelOffPlain},
    {D::ParkA, {"kustompohja"}},
    {D::PivotAside},
};

// 55: the achievements.
const RouterStep openAchievements[] = {
    {D::BackOn},
    {D::Click},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2"}},
    {D::Show, {"myachwindow"}},
    {D::ChildOn, {"Viewportachi"}},
    {D::Achievements},
    {D::ParkA, {"sellmenu"}},
    {D::ColourPanelOff},
    {D::Mopoinfo},
    {D::WorkingOff},
    {D::PivotAside},
    {D::ParkA, {"statspohja", "kustompohja", "drivermenu"}},
};

// 77: back to the showroom. The orbit comes back on too: after the achievements or the daily
// ranking it would otherwise stay off until the next garage start.
const RouterStep openBack[] = {
    {D::Click},
    {D::ParkA, {"statspohja", "kustompohja"}},
    {D::ColourPanelOff},
    {D::ParkD, {"mystatswindow"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2"}},
    {D::ParkC, {"levelwindow", "levelswindow", "myachwindow"}},
    {D::ChildOff, {"Viewportachi"}},
    {D::ParkC, {"sellmenu"}},
    {D::ParkD, {"dailyrankingmenu"}},
    {D::BackOff},
    {D::ChildOff, {"iapcamera"}},
    {D::WorkingOn},
};

// 112: a ride from the levels.
const RouterStep openLevelRide[] = {
    {D::TimeScaleOne},
    {D::Loading},
    {D::NotInside},
    {D::ShownBike},
    {D::Ride},
};

// 222: the sell panel.
const RouterStep openSell[] = {
    {D::Click},
    {D::Show, {"sellmenu"}},
    {D::SellValue},
    {D::ParkA, {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys"}},
    {D::Mopoinfo},
    {D::ColourPanelOff},
    {D::PivotNormal},
    {D::ParkA, {"statspohja", "kustompohja"}},
};

// 600: the daily ranking panel.
const RouterStep openRanking[] = {
    {D::BackOn},
    {D::Click},
    {D::Show, {"dailyrankingmenu"}},
    {D::ParkA, {"drivermenu"}},
    {D::ParkD, {"mystatswindow"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2", "sellmenu"}},
    {D::ColourPanelOff},
    {D::WorkingOff},
    {D::ParkA, {"statspohja", "kustompohja"}},
};

// A RouterStep keeps only a view of its names, not a copy. This list is shared by several rows, so
// it has to live as long as they do, which namespace scope gives it.
constexpr std::initializer_list<const char*> shopPanels{"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys"};

// 1011 and 1122: the card's two tabs, tuning and customising.
const RouterStep openStatsTab[] = {
    {D::Click},
    {D::ParkA, shopPanels},
    {D::ToAnchor, {"statspohja", "menuparent5b"}},
    {D::ParkA, {"kustompohja"}},
    {D::PivotNormal},
};
// Mirrors the tuning tab: each of the two parks the other's panel, so they do not overlap. Their
// anchors differ, "menuparent5" here and "menuparent5b" there.
const RouterStep openCustomiseTab[] = {
    {D::Click},
    {D::ParkA, shopPanels},
    {D::ToAnchor, {"kustompohja", "menuparent5"}},
    {D::ParkA, {"statspohja"}},
    {D::PivotNormal},
};

// 1123: the ride menu from the customise tab, with the bike's saved parts rated and handed on.
const RouterStep openRideMenuRated[] = {
    {D::Click},
    {D::ParkA, {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys", "statspohja", "kustompohja"}},
    {D::PivotNormal},
    {D::LoadParts},
    {D::RateAndSave},
    {D::BackOn},
    {D::Click},
    {D::ShownBike},
    {D::Show, {"levelwindow"}},
    {D::ColourPanelOff},
    {D::PivotNormal},
};

// 10111: the settings.
const RouterStep openSettings[] = {
    {D::Click},
    {D::ParkA, {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys", "statspohja", "kustompohja"}},
    {D::PivotNormal},
    {D::Show, {"settingsmenu"}},
};

// ---- closes -----------------------------------------------------------------------------------

const RouterStep clickOnly[] = {{D::Click}};

// A preview that was never fitted counts nowhere once the shop closes: the card rates the saved
// variants again, the ones "loadpartss" puts back on the bike.
const RouterStep closeParts[] = {
    {D::Click},
    {D::ParkA, shopPanels},
    {D::ClearPrizes},
    {D::LoadParts},
    {D::RateSaved},
    {D::WorkingOn},
    {D::PivotNormal},
};
// Takes the colour panel off without asking about the paint, since off is right for each bike once
// the panel is closed. The orbit is switched on even though opening paint does not stop it,
// because the upgrades, achievements or ranking may have done so before.
const RouterStep closePaint[] = {
    {D::Click},
    {D::ParkA, shopPanels},
    {D::ColourPanelOff},
    {D::WorkingOn},
    {D::PivotNormal},
};
// Undoes the two camera changes of the open, the stopped orbit and the pivot moved aside. The
// upgrade groups are left as they are, because the next open sets them again for the bike then on
// show.
const RouterStep closeUpgrades[] = {
    {D::Click},
    {D::ParkA, {"upgradeskehys"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2"}},
    {D::WorkingOn},
    {D::PivotNormal},
};
// The pivot needs no step, as the open already put it at its normal place. The back button keeps
// its look: only the row of 77 has BackOff.
const RouterStep closeRecords[] = {
    {D::Click},
    {D::ParkC, {"mystatswindow"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2"}},
    {D::WorkingOn},
};
// Switches the child off as well as parking the panel, which undoes the ChildOn of the board rows.
// Only 6 leads here; 66, 666 and 6666 have no close row.
const RouterStep closeBoard[] = {
    {D::ChildOff, {"dailyrankingmenu"}},
    {D::Click},
    {D::ParkD, {"dailyrankingmenu"}},
    {D::ParkB, {"paintmenu"}},
    {D::ParkA, {"partsmenu", "partsmenu2"}},
    {D::WorkingOn},
};
// The card's panels "statspohja" and "kustompohja" are not brought back here or in any other close
// row. They return through the tabs, 1011 and 1122.
const RouterStep closeName[] = {
    {D::Click},
    {D::ParkC, {"namemenu"}},
    {D::WorkingOn},
};
// The counterpart of the Pause step under the same number, 11. Neither row has a Click.
const RouterStep closePause[] = {{D::Resume}};
// Closing 12 does not undo its open, which starts a ride. It destroys the parent of the object
// carrying the router, so it suits a button placed directly under its popup.
const RouterStep closePopup[] = {{D::ClosePopup}};
// Number 15, not 1: closing 1 only clicks and leaves "levelwindow" where it is.
const RouterStep closeRideMenu[] = {{D::ParkC, {"levelwindow"}}};
// Number 16, the close for the level menu that 10 opens. The list goes back to (0, 0, 0), so a
// list scrolled away starts from its home position next time.
const RouterStep closeLevelMenu[] = {
    {D::ParkC, {"levelmenu"}},
    {D::ChildOn, {"dailystats"}},
    {D::LevelsHome},
};
// Undoes the open's pivot move and its ChildOn for "driverplace". The other panels that the open
// parked stay parked.
const RouterStep closeRider[] = {
    {D::ParkA, {"drivermenu"}},
    {D::PivotNormal},
    {D::ChildOff, {"driverplace"}},
};
// Nothing else needs resetting, since each open works out the sale value again.
const RouterStep closeSell[] = {{D::ParkC, {"sellmenu"}}};
// Parks the same panels as the open did, so one that was brought up while the settings showed goes
// away too.
const RouterStep closeSettings[] = {
    {D::Click},
    {D::ParkA, {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys", "statspohja", "kustompohja"}},
    {D::PivotNormal},
    {D::ParkD, {"settingsmenu"}},
};

}  // namespace

// The span points into a table with static lifetime, so the caller may keep it. A new panel needs
// its table above and a case here; without the case its button does nothing.
std::span<const RouterStep> routerOpenRow(int number) {
    switch (number) {
    case 1: return openRideMenu;
    case 2: return openParts;
    case 3: return openPaint;
    case 4: return openUpgrades;
    case 5: return openRecords;
    case 6: return openBoard;
    case 8: return openName;
    case 9: return openFreeRideHome;
    case 10: return openLevelMenu;
    case 11: return openPause;
    case 12: return openFreeRide;
    case 13: return openDailyEvent;
    case 33: return openRider;
    case 55: return openAchievements;
    case 66: return openBoard3;
    case 77: return openBack;
    case 112: return openLevelRide;
    case 222: return openSell;
    case 600: return openRanking;
    case 666: return openBoard4;
    case 1011: return openStatsTab;
    case 1122: return openCustomiseTab;
    case 1123: return openRideMenuRated;
    case 6666: return openBoardShown;
    case 10111: return openSettings;
    // An empty span makes the caller's loop run no steps, so an unknown number is no error.
    default: return {};
    }
}

// The numbers do not mirror the opens: 15 and 16 exist only as closes, while 9, 10, 13, 55, 77 and
// others exist only as opens.
std::span<const RouterStep> routerCloseRow(int number) {
    switch (number) {
    case 1: return clickOnly;
    case 2: return closeParts;
    case 3: return closePaint;
    case 4: return closeUpgrades;
    case 5: return closeRecords;
    case 6: return closeBoard;
    case 8: return closeName;
    case 11: return closePause;
    case 12: return closePopup;
    case 15: return closeRideMenu;
    case 16: return closeLevelMenu;
    case 33: return closeRider;
    case 222: return closeSell;
    case 10111: return closeSettings;
    default: return {};
    }
}

// Each number whose open row holds a Ride step belongs here: 9, 12, 13 and 112. 1 and 1123 are
// added because they show the ride menu. The level menu, 10, is not listed, so it opens with a
// locked bike too, and the check falls on 112 when a level is started.
bool routerNeedsOpenBike(int number) {
    switch (number) {
    case 1:
    case 9:
    case 12:
    case 13:
    case 112:
    case 1123: return true;
    default: return false;
    }
}

}  // namespace kaasu
