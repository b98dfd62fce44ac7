/*
 * Binds the names content uses to the C++ members of the render components and of two plain
 * records, MeshShape and MaterialDesc. A single function fills the shared registry: each chain
 * opens one type, then pairs strings with member pointers, either to data or to a method that can
 * be called by name. No component is created and nothing is drawn here. It has to run before
 * content that uses these names is looked up.
 */
#include "engine/render/render_types.h"

#include "engine/core/registry.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mirror_camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_effect_components.h"
#include "engine/render/skid_marks.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

namespace eng {

// Taking a member's address needs the whole class, so the component headers are included above
// instead of forward-declaring the types. The compiler checks the member in each pair but not the
// string: a misspelt string still builds, under a name content does not know. A C++ member can be
// renamed freely as long as its string stays. No flag is kept here, so a second call would go
// through every registration again.
void registerRenderTypes() {
    // Held by reference so that the chains fill the shared instance; a copy would be filled and
    // then lost when the function returns.
    Registry& r = Registry::instance();
    // Records are opened by their C++ type alone, while the components further down also pass a
    // name string.
    r.record<MeshShape>()
        .field("shape", &MeshShape::shape)
        .field("size", &MeshShape::size)
        .field("radius", &MeshShape::radius)
        .field("height", &MeshShape::height)
        .field("segments", &MeshShape::segments)
        .field("outline", &MeshShape::outline)
        .field("depth", &MeshShape::depth)
        .field("position", &MeshShape::position)
        .field("rotation", &MeshShape::rotation)
        .field("scale", &MeshShape::scale)
        .field("material", &MeshShape::material);
    // Where the mesh shader applies a texture scale and offset, it multiplies first and adds
    // second: with scale 2 and offset 0.25, a u of 0.5 becomes 1.25.
    r.record<MaterialDesc>()
        .field("name", &MaterialDesc::name)
        .field("shader", &MaterialDesc::shader)
        .field("color", &MaterialDesc::color)
        .field("texture", &MaterialDesc::texture)
        .field("textureScale", &MaterialDesc::textureScale)
        .field("textureOffset", &MaterialDesc::textureOffset)
        .field("smoothness", &MaterialDesc::smoothness)
        .field("depthOffset", &MaterialDesc::depthOffset)
        .field("reflectivity", &MaterialDesc::reflectivity);

    // Fields are bound as member pointers, not setters, so a write by name can go to the member
    // without running any MeshRenderer code. shapeChanged is bound as an operation so that it can
    // be called by name too.
    r.component<MeshRenderer>("MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("parts", &MeshRenderer::parts)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows)
        .field("enabled", &MeshRenderer::enabled)
        .operation("shapeChanged", &MeshRenderer::shapeChanged);
    // The string "depth" also occurs in MeshShape; the chain it stands in decides which type it
    // belongs to, so the two do not clash. Here it orders the cameras of a frame, after those that
    // draw into render targets (see Renderer::render).
    r.component<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("cullingMask", &Camera::cullingMask)
        .field("useOcclusionCulling", &Camera::useOcclusionCulling)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("shadows", &Camera::shadows)
        .field("targetSize", &Camera::targetSize)
        .field("mirrored", &Camera::mirrored)
        .field("mirrorHeight", &Camera::mirrorHeight)
        .field("enabled", &Camera::enabled);
    r.component<MirrorCamera>("MirrorCamera").field("enabled", &MirrorCamera::enabled);
    r.component<Light>("Light")
        .field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength)
        .field("shadowBias", &Light::shadowBias)
        .field("shadowResolution", &Light::shadowResolution)
        .field("enabled", &Light::enabled);
    // The fog in the shaders reads the start and end distances only in linear mode and the density
    // only in the two exponential modes. Unlike Camera and Light, this type registers no
    // "enabled".
    r.component<SceneLighting>("SceneLighting")
        .field("ambientLight", &SceneLighting::ambientLight)
        .field("fog", &SceneLighting::fog)
        .field("fogMode", &SceneLighting::fogMode)
        .field("fogColor", &SceneLighting::fogColor)
        .field("fogDensity", &SceneLighting::fogDensity)
        .field("fogStartDistance", &SceneLighting::fogStartDistance)
        .field("fogEndDistance", &SceneLighting::fogEndDistance);
    r.component<ParticleSystem>("ParticleSystem")
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("emission", &ParticleSystem::emission)
        .field("rate", &ParticleSystem::rate)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSizeScale", &ParticleSystem::endSizeScale)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startColor", &ParticleSystem::startColor)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .field("gravity", &ParticleSystem::gravity)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("radius", &ParticleSystem::radius)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("additive", &ParticleSystem::additive)
        .operation("play", &ParticleSystem::play)
        .operation("stop", &ParticleSystem::stop)
        .operation("clear", &ParticleSystem::clear)
        .operation("emit", &ParticleSystem::emit);
    r.component<TrailRenderer>("TrailRenderer")
        .field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting)
        .field("numCapVertices", &TrailRenderer::numCapVertices)
        .operation("clear", &TrailRenderer::clear);
    r.component<TextMesh>("TextMesh")
        .field("text", &TextMesh::text)
        .field("fontSize", &TextMesh::fontSize)
        .field("characterSize", &TextMesh::characterSize)
        .field("color", &TextMesh::color)
        .field("alignH", &TextMesh::alignH)
        .field("alignV", &TextMesh::alignV)
        .field("bold", &TextMesh::bold)
        .field("lineSpacing", &TextMesh::lineSpacing);
    r.component<SkidMarks>("SkidMarks")
        .field("maxMarks", &SkidMarks::maxMarks)
        .field("markWidth", &SkidMarks::markWidth)
        .field("groundOffset", &SkidMarks::groundOffset)
        .field("fadeTime", &SkidMarks::fadeTime)
        .field("minDistance", &SkidMarks::minDistance)
        .field("color", &SkidMarks::color)
        .operation("clear", &SkidMarks::clear);
    // BrokenGlass does not declare enabled itself but inherits it, so this member pointer has the
    // base class's type and field() must accept that; the same holds for the two effects below.
    // The seed is an int here and a 64-bit unsigned value in BrokenGlassEffect. An impact of (0.5,
    // 0.45) on a 1280 by 720 screen lies at pixel (640, 324), counted from the bottom left.
    r.component<BrokenGlass>("BrokenGlass")
        .field("enabled", &BrokenGlass::enabled)
        .field("impact", &BrokenGlass::impact)
        .field("seed", &BrokenGlass::seed)
        .field("cracks", &BrokenGlass::cracks)
        .field("lineWidth", &BrokenGlass::lineWidth)
        .field("color", &BrokenGlass::color);
    r.component<TunnelVision>("TunnelVision")
        .field("enabled", &TunnelVision::enabled)
        .field("intensity", &TunnelVision::intensity)
        .field("softness", &TunnelVision::softness)
        .field("color", &TunnelVision::color);
    // The blur shader takes at most 16 taps, so samples has to stay within the range given in
    // screen_effects.h.
    r.component<RadialBlur>("RadialBlur")
        .field("enabled", &RadialBlur::enabled)
        .field("strength", &RadialBlur::strength)
        .field("center", &RadialBlur::center)
        .field("samples", &RadialBlur::samples);
}

}  // namespace eng
