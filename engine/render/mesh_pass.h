#pragma once
// Drawing the meshes of a render list for one camera: frustum and layer culling (a mesh cut into
// pieces, a merged chunk, piece by piece within its draws), sorting so
// draws that share a program, texture and mesh run as one instanced call (colours and other
// material values travel with each instance), the sun's shadow map, opaque surfaces nearest
// first (so the depth test spares the shading of what they hide), then blended ones back to
// front. Small meshes of different kinds share draws: in the shadow map all small casters go in
// one, and in the main passes small meshes drawn one after another in one state go in one.
#include <vector>

#include "engine/render/camera_math.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_resources.h"
#include "engine/render/light.h"
#include "engine/render/render_list.h"
#include "engine/render/shadow_fit.h"

namespace eng {

struct RenderStats;

class MeshPass {
public:
    // `detailPixels`: see RenderSettings.
    MeshPass(int shadowMapSize, float detailPixels);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Sorts the list's draws into what this camera sees.
    void prepare(const RenderList& list, const CameraDesc& camera, const CameraMatrices& matrices,
                 GlResources& resources, RenderStats& stats);

    // Draws shadow casters into the shadow map (leaves its framebuffer bound).
    void renderShadowMap(const RenderList& list, const SunShadowView& view, ShadowType type,
                         GlResources& resources, RenderStats& stats);
    int shadowMapSize() const { return shadowSize_; }
    // Re-sizes the shadow map when the sun asks for another resolution (kept otherwise).
    void setShadowMapSize(int texels);

    // Whether the camera's frame block holds point lights (else the lit program has no light loop).
    void setPointLights(bool any) { pointsBuild_ = any; }

    void drawOpaque(GlResources& resources, RenderStats& stats);
    void drawTransparent(GlResources& resources, RenderStats& stats);

private:
    struct Visible {
        const DrawItem* item = nullptr;
        const GpuMeshLevel* mesh = nullptr;   // the detail level drawn
        GLuint texture = 0;                   // 0: none (plain colour)
        bool lit = false;
        float depthOffset = 0.0f;             // the material's (Material::depthOffset)
        float distance = 0.0f;                // metres from the camera to the centre (blended sort)
        float nearest = 0.0f;                 // metres from the camera to the box, 0 inside (opaque sort)
    };
    // One GL draw: items [first, end) as instances of one mesh part, or one instance's parts that
    // follow each other in its mesh's index buffer with one material and place (a merged chunk's).
    struct Run {
        size_t first = 0;
        size_t end = 0;
        SubMesh range;
        int instances = 1;
        bool valid = true;   // false: a material for a part the mesh does not have
        float nearest = 0.0f;
        bool shared = false;   // runs of small meshes gathered into the shared buffer; `range` is theirs there
        int vertices = 0;      // a shared batch's vertices
    };
    static Run runAt(const std::vector<Visible>& items, size_t i);
    // The spans of `range` to draw into spans_, and the vertices they use. A mesh cut into pieces
    // (a merged chunk's) sends only the pieces that `keep` accepts, in index order, with pieces
    // between two sent ones sent too when they are few vertices (a draw costs more than they
    // do) or when the spans would otherwise be more than a draw's share; any other mesh sends
    // the range whole.
    template <class Keep>
    int pieceSpans(const GpuMeshLevel& mesh, const SubMesh& range, int instances, const Keep& keep);
    std::vector<SubMesh> spans_;
    // Draws spans_ of the bound mesh, `instances` places each (the instance attributes bound).
    void drawSpans(int instances, RenderStats& stats);
    std::vector<unsigned char> seen_;   // per piece of the range: whether `keep` accepted it
    void orderNearestFirst();
    // How big things look from the current camera, for choosing detail levels.
    struct DetailView {
        Vec3 position{0.0f};
        Vec3 forward{0.0f, 0.0f, 1.0f};
        float pixelsPerMetre = 0.0f;   // at one metre's depth (perspective) or anywhere (orthographic)
        bool orthographic = false;
        float nearClip = 0.3f;
    };
    // The detail level for a box seen from the current camera; `coarser` levels further down.
    const GpuMeshLevel* levelFor(const GpuMesh& mesh, const Bounds& world, int coarser) const;
    struct ProgramUniforms {
        GLint textured = -1;
    };

    Visible visible(const DrawItem& item, const GpuMeshLevel* mesh, float distance, const GlResources& resources) const;
    void drawRuns(std::vector<Visible>& items, GlResources& resources, RenderStats& stats);
    // The draws of `items` in order into batches_: its runs, with runs of small meshes that
    // follow each other in one state gathered into one shared draw each.
    void batchRuns(const std::vector<Visible>& items);
    bool smallRun(const std::vector<Visible>& items, const Run& run) const;
    void uploadInstances(const std::vector<Visible>& items);

    // The mesh programs in builds that have code only for what a frame shows: the lit one with no
    // shadow lookup, a hard or a soft one, with or without the reflection, with or without the
    // point lights; both with the fog's formula (none, linear, exponential, squared). A software
    // rasteriser runs both sides of a branch for every pixel, so code a frame does not need
    // would cost it all the same. Each build is made when first used.
    struct Build {
        GlProgram program;
        ProgramUniforms uniforms;
    };
    Build& build(bool lit, int shadow, bool reflection, int fog, bool points);
    Build builds_[2][3][2][4][2];   // [lit][shadow: 0 none, 1 hard, 2 soft][reflection][fog mode][point lights]
    int shadowBuild_ = 0;           // this camera's shadow lookup (0 until its shadow map is drawn)
    int fogBuild_ = 0;              // this frame's fog: 0 none, else its mode + 1
    bool pointsBuild_ = false;      // this camera's frame block holds point lights
    GlProgram shadow_;
    GLuint instanceBuffer_ = 0;
    // Small shadow casters of any mesh gathered into one draw (see gatherSmallCaster): each vertex
    // carries its instance's model matrix, so the shadow program places it with its own maths, bit
    // for bit as an instanced draw of the mesh would.
    struct CasterVertex {
        Vec3 position;
        Vec4 model[4];
    };
    void gatherSmallCaster(const GpuMeshLevel& mesh, const SubMesh& range, const Mat4& world);
    void drawSmallCasters(RenderStats& stats);
    std::vector<CasterVertex> smallVertices_;
    std::vector<std::uint32_t> smallIndices_;
    GLuint smallVao_ = 0;
    GLuint smallVertexBuffer_ = 0;
    GLuint smallIndexBuffer_ = 0;
    // The same for the lit and unlit programs: each vertex with its instance's data. The batch
    // keeps the triangles in the order their own draws had, so equal depths resolve as before.
    struct SharedVertex {
        Vertex vertex;
        InstanceData instance;
    };
    std::vector<Run> batches_;
    std::vector<SharedVertex> sharedVertices_;
    std::vector<std::uint32_t> sharedIndices_;
    GLuint sharedVao_ = 0;
    GLuint sharedVertexBuffer_ = 0;
    GLuint sharedIndexBuffer_ = 0;
    GLuint shadowFbo_ = 0;
    GLuint shadowTexture_ = 0;
    GLuint reflection_ = 0;   // the camera's reflection picture; 0 none
    int shadowSize_ = 0;
    ShadowType shadowFilter_ = ShadowType::None;
    float detailPixels_ = 0.0f;
    DetailView detail_;
    Frustum view_;   // the camera's view volume, from prepare()

    std::vector<Visible> opaque_;
    std::vector<Visible> transparent_;
    std::vector<Visible> casters_;
    std::vector<Visible> sorted_;
    std::vector<Run> runs_;
    std::vector<InstanceData> instances_;
};

}  // namespace eng
