#pragma once
// Registers AudioSource and AudioListener with their fields and operations, for content and
// by-name calls. Idempotent.
namespace eng {

void registerAudioTypes();

}  // namespace eng
