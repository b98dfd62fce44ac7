#pragma once
// GLSL ES 3.00 sources of the renderer's programs (the version line is added when compiling).
namespace eng::shaders {

// The per-camera uniform block every 3D program reads (binding point 0). Matches FrameBlock.
extern const char* const frameBlock;

extern const char* const meshVertex;     // define LIT for the lit variant
extern const char* const meshFragment;
extern const char* const shadowVertex;
extern const char* const shadowFragment;
extern const char* const effectVertex;   // particles, trails, skid marks, text meshes
extern const char* const effectFragment;
extern const char* const overlayVertex;
extern const char* const overlayFragment;
extern const char* const atlasCopyFragment;
extern const char* const fullscreenVertex;
extern const char* const copyFragment;
extern const char* const radialBlurFragment;
extern const char* const vignetteFragment;

}  // namespace eng::shaders
