#pragma once
// The app's side of the online stand-ins: settings from content and --service, the report
// section, and the labelled full-screen overlay of an advert being shown.
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace kaasu {

// Configures the world's services. Empty on success, else the one line to print before exiting.
std::string setUpServices(eng::World& world, const std::vector<std::string>& overrides, bool headless);
// Adds the "services" section to the run report.
void addServicesReport();

}  // namespace kaasu
