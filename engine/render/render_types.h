#pragma once
namespace eng {
// Registers the render components and records with the registry (for content): MeshRenderer,
// Camera, Light, SceneLighting, ParticleSystem, TrailRenderer, TextMesh, SkidMarks, BrokenGlass,
// TunnelVision, RadialBlur.
void registerRenderTypes();
}  // namespace eng
