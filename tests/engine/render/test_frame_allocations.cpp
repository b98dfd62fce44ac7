// A steady frame allocates nothing: filling the render list again and rendering it, on the
// null and the GL renderer, once the first frames have sized every buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/material_array.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_effect_components.h"
#include "engine/render/skid_marks.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/skid_mark_buffer.h"
#include "engine/render/world_text.h"
#include "engine/render/trail.h"
#include "render_test_support.h"

namespace {
// Replaces the program's global operator new with one that can count, then measures a single frame
// after a warm-up. Two tests fill a render list by hand and render it on the null or the GL
// renderer, while the third goes through the render system and a world of components. They share
// the flag and counter here, which must be reset and switched on just before the measured calls
// and off before anything else allocates. Setting up scenes, warming up and checking results stay
// outside that window.
std::atomic<bool> counting{false};
// Atomic because operator new may be called from any thread, including ones started by a library.
std::atomic<long> allocations{0};
}  // namespace

// Counts every C++ allocation of this test program while `counting` is on.
void* operator new(std::size_t size) {
    // The standard operator new[] calls this one, so arrays are counted too, but direct malloc
    // calls are not. Relaxed order is enough for a plain tally.
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, while new must return a
    // real pointer even for size 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Has to be replaced together with operator new, since the memory now comes from malloc and must
// go back through free.
void operator delete(void* p) noexcept { std::free(p); }
// Compilers may call this form when they know the size of the object, so it has to end in free as
// well.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace eng {
namespace {

struct Scene {
    // Keeps mesh ids made by this renderer, so the lists it fills are meant for the same one.
    explicit Scene(Renderer& r)
        : box(r.createMesh(makeBox())), ball(r.createMesh(makeSphere())), ground(r.createMesh(makePlane({40, 40}))) {
        particles.play();
        // Half a second of movement, so the particles, trail and skid marks have something to draw
        // from the first fill.
        for (int i = 0; i < 30; ++i) {
            particles.update(1.0f / 60.0f, Mat4(1.0f));
            trail.update(1.0f / 60.0f, {0, 1, i * 0.2f});
            track.update(marks, true, {1, 0, i * 0.2f}, {0, 1, 0});
        }
        glass.setShared(0, makeMaterial({.shader = ShaderKind::Transparent, .color = {0, 0, 1, 0.5f}}));
    }

    // What a scene layer does every frame.
    void fill(RenderList& list) {
        // The same list is filled again each frame, so clear() has to keep its storage for the
        // measured frame to allocate nothing.
        list.clear();
        list.addCamera(test::cameraLookingAt({0, 5, -10}, {0, 0, 0}, {0.3f, 0.5f, 0.8f, 1}));
        list.setSun({});
        list.addPointLight({.position = {2, 1, 0}});
        list.addMesh(ground, paint, Mat4(1.0f));
        // Lays the meshes out in five rows of ten: i = 37 is a box at x = 7 - 5 = 2, z = 3.
        for (int i = 0; i < 50; ++i)
            list.addMesh(i % 2 ? box : ball, paint, test::at({static_cast<float>(i % 10) - 5, 0.5f, static_cast<float>(i / 10)}));
        list.addMesh(box, glass.pointers(), test::at({0, 1, -2}));
        list.addParticles(particles);
        list.addTrail(trail);
        list.addSkidMarks(marks);
        list.addWorldText(text, test::at({0, 3, 0}));
        list.overlay().drawRect({10, 10, 100, 30}, {0, 0, 0, 0.5f});
        list.overlay().pushClip({0, 0, 200, 200});
        list.overlay().drawText("Score 12345\nBest 99999", {10, 10, 200, 60}, {.size = 20.0f, .effect = TextEffect::Outline});
        list.overlay().popClip();
        // Switched on so that the screen effects are part of the measured frame.
        list.effects.brokenGlass.enabled = true;
        list.effects.tunnelVision.enabled = true;
        list.effects.radialBlur.enabled = true;
    }

    MeshId box, ball, ground;
    Material paint;
    MaterialArray glass;
    ParticleEmitter particles{{.rate = 60.0f}};
    Trail trail;
    SkidMarkBuffer marks;
    SkidTrack track;
    WorldText text{.text = "+100"};
};

long allocationsOfSteadyFrame(Renderer& renderer) {
    Scene scene(renderer);
    RenderList list;
    // Buffers may grow during these frames. The measured frame repeats the same content, so growth
    // there means something isn't being reused.
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        scene.fill(list);
        renderer.render(list);
    }
    allocations = 0;
    counting = true;
    scene.fill(list);
    renderer.render(list);
    // Off before returning, as the caller's EXPECT may allocate for its own work.
    counting = false;
    return allocations.load();
}

TEST(FrameAllocations, NullRendererFrameAllocatesNothing) {
    RenderSettings s;
    // Needs no GL context, so an allocation found here comes from filling the list or the null
    // renderer, not from GL work.
    s.headless = true;
    auto r = createRenderer(s);
    EXPECT_EQ(allocationsOfSteadyFrame(*r), 0);
}

TEST(FrameAllocations, GlRendererFrameAllocatesNothing) {
    auto r = test::makeGlRenderer();
    EXPECT_EQ(allocationsOfSteadyFrame(*r), 0);
}

TEST(FrameAllocations, RenderSystemGatherAndDrawAllocateNothing) {
    // Declared before the world, which is given a plain pointer to it, so the renderer is
    // destroyed after the world.
    auto gl = test::makeGlRenderer();
    World world;
    RenderSystem& render = world.system<RenderSystem>();
    render.useRenderer(gl.get());
    world.createObject("camera").addComponent<Camera>().transform().setPosition({0, 3, -10});
    world.createObject("sun").addComponent<Light>();
    world.createObject("lamp").addComponent<Light>().type = LightType::Point;
    world.createObject("lighting").addComponent<SceneLighting>().fog = true;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = world.createObject("thing");
        o.transform().setPosition({static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8)});
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.shape.shape = i % 2 ? "sphere" : "box";
        // Gives 8 of the 40 objects a red material, so the gathered meshes don't all look alike.
        if (i % 5 == 0) r.material().color = {1, 0, 0, 1};
    }
    GameObject& fx = world.createObject("fx");
    fx.addComponent<ParticleSystem>();
    fx.addComponent<TrailRenderer>();
    fx.addComponent<TextMesh>().text = "+100";
    fx.addComponent<BrokenGlass>();
    fx.addComponent<TunnelVision>();
    SkidMarks& marks = world.createObject("marks").addComponent<SkidMarks>();
    int last = -1;
    for (int i = 0; i < 20; ++i) last = marks.addSkidMark({0, 0, i * 0.3f}, {0, 1, 0}, 1.0f, last);
    // A second of warm-up with everything moving as it will in the measured frame (particles
    // come at 10 a second, so the first ones are there well before).
    for (int i = 0; i < 60; ++i) {
        fx.transform().setPosition({i * 0.05f, 1, 1});
        world.frame(1.0f / 60.0f);
    }
    // Moves the trail's head on from 2.95, where the warm-up left it, so the measured frame isn't
    // a standstill. It is done before counting starts, as the move itself isn't under test.
    fx.transform().setPosition({3.05f, 1, 1});
    allocations = 0;
    counting = true;
    // Calls the render system directly instead of world.frame(), so allocations by other systems
    // don't enter the count.
    render.render(world);
    render.gui(world);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // Guards against an empty success: a frame that drew nothing would also allocate nothing.
    EXPECT_GT(render.stats().visibleItems, 30);
}

}  // namespace
}  // namespace eng
