#pragma once
// The ride screen's pictures, drawn in code and registered as UI sprites by name:
//   "plate_<colour>"            button plates (the colour is in the picture, because the press
//                               tint of a button sets the image's own colour to grey and white)
//   "panel_dark"                a 3:2 panel of the same look, for the trick information
//   "minimap_bike"              the bike marker of the minimap: an arrow pointing down the
//                               picture, which the minimap turns to the bike's heading
//   "minimap_goal"              the goal marker: a red and white target
//   "boost_dial"                the boost gauge's round dial, marked 0 to 100
//   "trickspark1".."trickspark4" the four pictures of the trick button's twinkle
//   "newcitymap"                the town of map 1 seen from above (town_generator.h)
//   "lamp_amber", "lamp_green", "lamp_off"   the drag strip's start lamps
//   "lamp_warning_on", "lamp_warning_off"   a bike's warning lamp, lit and dark
#include <span>
#include <string_view>

namespace kaasu {

// The plate colours, as used in the names ("plate_green").
std::span<const std::string_view> plateColours();

void registerUiPictures();

}  // namespace kaasu
