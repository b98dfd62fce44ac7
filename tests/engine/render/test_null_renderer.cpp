// The headless renderer: takes every call, hands out real handles, draws nothing.
#include <gtest/gtest.h>

#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer.h"
#include "engine/render/skid_mark_buffer.h"
#include "engine/render/world_text.h"
#include "engine/render/trail.h"

namespace eng {
namespace {

// Checks the renderer that createRenderer gives back when the settings ask for a headless one.
// Each test gets its own instance from makeNull, so no handle or counter carries over from one
// test to the next. Handles are created first and then put into materials, cameras and the render
// list, which render takes as a whole. The tests read back the statistics, the life of handles
// through destruction and slot reuse, and the width of text.
std::unique_ptr<Renderer> makeNull() {
    RenderSettings s;
    s.headless = true;
    return createRenderer(s);
}

TEST(NullRenderer, AcceptsAWholeFrameAndDrawsNothing) {
    auto r = makeNull();
    EXPECT_FALSE(r->drawsPixels());
    EXPECT_EQ(r->screenSize(), glm::ivec2(1280, 720));
    const MeshId mesh = r->createMesh(makeBox());
    const TextureId tex = r->createTexture(Image(4, 4));
    const RenderTargetId target = r->createRenderTarget({128, 64});
    const Material m{.texture = tex};
    ParticleEmitter particles;
    Trail trail;
    SkidMarkBuffer marks;
    WorldText text{.text = "+50"};

    RenderList list;
    CameraDesc toTexture;
    toTexture.target = target;
    list.addCamera(toTexture);
    // With the camera aimed at the target this makes two cameras, the count expected from the
    // stats below.
    list.addCamera({});
    list.addMesh(mesh, m, Mat4(1.0f));
    list.setSun({});
    list.addPointLight({});
    list.addParticles(particles);
    list.addTrail(trail);
    list.addSkidMarks(marks);
    list.addWorldText(text, Mat4(1.0f));
    list.overlay().drawText("Hello", {0, 0, 100, 20}, {});
    list.overlay().drawImage({0, 0, 10, 10}, r->renderTargetTexture(target));
    list.effects.brokenGlass.enabled = true;
    r->render(list);
    // The same list goes in twice and the stats still say 2 cameras, not 4, so they describe the
    // latest frame and are no running total.
    r->render(list);
    EXPECT_EQ(r->stats().cameras, 2);
    EXPECT_EQ(r->stats().drawCalls, 0);
    EXPECT_TRUE(r->captureFrame().empty());
    EXPECT_THROW(r->saveScreenshot("/tmp/kaasu_null.png"), RenderError);
}

TEST(NullRenderer, HandlesAreRealAndGoStaleWhenDestroyed) {
    auto r = makeNull();
    const MeshId a = r->createMesh(makeBox({2, 4, 6}));
    const MeshId b = r->createMesh(makeSphere());
    EXPECT_TRUE(a);
    EXPECT_NE(a, b);
    ASSERT_NE(r->tryMeshBounds(a), nullptr);
    EXPECT_EQ(r->tryMeshBounds(a)->size(), Vec3(2, 4, 6));
    r->destroyMesh(a);
    EXPECT_EQ(r->tryMeshBounds(a), nullptr);
    const MeshId c = r->createMesh(makeBox());   // reuses the slot with a new generation
    EXPECT_NE(c, a);
    // The slot of a now holds the mesh of c, so a lookup by slot alone would hand a the bounds of
    // the wrong mesh; the generation keeps a dead.
    EXPECT_EQ(r->tryMeshBounds(a), nullptr);
    EXPECT_NE(r->tryMeshBounds(c), nullptr);

    const TextureId t = r->createTexture(Image(8, 2));
    EXPECT_EQ(r->textureSize(t), glm::ivec2(8, 2));
    r->destroyTexture(t);
    EXPECT_EQ(r->textureSize(t), glm::ivec2(0, 0));

    const RenderTargetId target = r->createRenderTarget({32, 16});
    const TextureId picture = r->renderTargetTexture(target);
    EXPECT_EQ(r->textureSize(picture), glm::ivec2(32, 16));
    // Destroying the target is enough to make its picture texture stale: the size of picture falls
    // to 0 by 0 without a destroyTexture call.
    r->destroyRenderTarget(target);
    EXPECT_FALSE(r->renderTargetTexture(target));
    EXPECT_EQ(r->textureSize(picture), glm::ivec2(0, 0));
}

TEST(NullRenderer, MeasuresTextLikeTheRealOne) {
    auto r = makeNull();
    TextStyle style;
    style.size = 30.0f;
    const Vec2 one = r->measureText("Kaasu", style);
    style.font = FontStyle::Bold;
    // Only the font changed since the first measurement, so the extra width comes from the bold
    // glyphs.
    EXPECT_GT(r->measureText("Kaasu", style).x, one.x);
    EXPECT_GT(one.x, 60.0f);
}

}  // namespace
}  // namespace eng
