#include "game/garage/showoptions2_rows.h"

namespace kaasu {

namespace {

using D = RouterDo;

// What the parts shop covers: the maps list (its own canvas draws over the slot list) and the
// first screen's buttons under the variant panel.
constexpr std::initializer_list<const char*> firstScreen{"mapsmenu",        "previousbutton",  "nextbutton",
                                                         "openpartsmenu",   "testdrivebutton", "challengebutton",
                                                         "opensellmenu"};

// 2: the parts shop.
const RouterStep openParts[] = {
    {D::Click},
    {D::ToAnchor, {"partsmenu", "menuparent"}},
    {D::Hide, firstScreen},
    {D::ParkA, {"drivermenu", "paintmenu", "upgradeskehys", "sellmenu"}},
    {D::Mopoinfo},
    {D::ColourPanelOff},
    {D::PivotNormal},
    {D::ParkA, {"statspohja", "kustompohja"}},
};
// A preview that was never fitted counts nowhere once the shop closes: the card rates the saved
// variants again, the ones "loadpartss" puts back on the bike.
const RouterStep closeParts[] = {
    {D::Click},
    {D::ParkA, {"partsmenu", "partsmenu2", "paintmenu", "upgradeskehys"}},
    {D::Unhide, firstScreen},
    {D::ClearPrizes},
    {D::LoadParts},
    {D::RateSaved},
    {D::WorkingOn},
    {D::PivotNormal},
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
const RouterStep closeSell[] = {
    {D::ParkC, {"sellmenu"}},
};

}  // namespace

std::span<const RouterStep> routerOpenRow(int number) {
    switch (number) {
    case 2: return openParts;
    case 222: return openSell;
    default: return {};
    }
}

std::span<const RouterStep> routerCloseRow(int number) {
    switch (number) {
    case 2: return closeParts;
    case 222: return closeSell;
    default: return {};
    }
}

}  // namespace kaasu
