#pragma once
// Registers the navigation components (names, content fields, operations) with the registry and
// the run report's sections "navmesh" {"surface", "polygons", "tiles", "agents"} and, when a
// NavProbe runs, "nav_probe".
namespace eng {

void registerNavTypes();

}  // namespace eng
