#pragma once
// Drawing the world-space effects of a render list for one camera: skid marks (on the ground,
// right after opaque surfaces), then particles, trails and text meshes (blended, after
// everything else). All are camera-independent data turned into quads here.
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_resources.h"
#include "engine/render/quad_batcher.h"
#include "engine/render/render_list.h"

namespace eng {

struct RenderStats;

class EffectPass {
public:
    EffectPass();

    void drawSkidMarks(const RenderList& list, const CameraDesc& camera, GlResources& resources, RenderStats& stats);
    void drawBlended(const RenderList& list, const CameraDesc& camera, FontLibrary& fonts,
                     GlResources& resources, RenderStats& stats);

private:
    void addParticles(const ParticleEmitter& emitter, const CameraDesc& camera, GlResources& resources);
    void addTrail(const Trail& trail, const CameraDesc& camera, GlResources& resources);
    void addText(const WorldTextDraw& draw, FontLibrary& fonts, GlResources& resources);
    void flush(RenderStats& stats);

    GlProgram program_;
    GLint alphaFromRed_ = -1;
    GLint fogScale_ = -1;
    QuadBatcher quads_;
};

}  // namespace eng
