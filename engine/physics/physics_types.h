#pragma once
// Registers the physics components (names, content fields, operations) with the registry.
namespace eng {

void registerPhysicsTypes();

}  // namespace eng
