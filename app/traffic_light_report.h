#pragma once
// The report's "world" section: the traffic signals of the map and what they show.
namespace kaasu {

void addTrafficLightReport();

}  // namespace kaasu
