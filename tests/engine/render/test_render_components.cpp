// The render components in a tiny world: built from content and from code, gathered and drawn
// by the render system each frame, copied by instantiate, switched off and destroyed.
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/mirror_camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/png_file.h"
#include "engine/render/render_error.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/render/screen_effect_components.h"
#include "engine/render/skid_marks.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/content_loader.h"
#include "render_test_support.h"

namespace eng {
namespace {

using nlohmann::json;
using test::near;

// Builds small worlds from JSON text and from code, steps them frame by frame and checks what the
// render system gathered, drew or left out. Content passes through the loader into components,
// world.frame gathers those into the render list, and the renderer turns the list into pixels, so
// checks read component state, the list, the counters or the captured image. The fixture hands the
// world a GL renderer that must outlive it, while the headless tests begin without one. Many
// changes show only after a further frame, and a destroyed object leaves at the end of one.
constexpr float frameTime = 1.0f / 60.0f;

// A red box and a blue ball in front of a camera, lit by a sun, as content writes it.
const char* const scene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -5],
   "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "backgroundColor": [0.2, 0.4, 0.6],
                                                "clearFlags": "color", "rect": [0, 0, 1, 1]}}]},
  {"name": "sun", "rotation": [50, 30, 0],
   "components": [{"type": "Light", "fields": {"type": "directional", "shadows": "hard", "intensity": 1.1}}]},
  {"name": "lighting", "components": [{"type": "SceneLighting", "fields": {"ambientLight": [0.3, 0.3, 0.3],
                                                "fog": true, "fogMode": "exponential", "fogDensity": 0.001}}]},
  {"name": "box", "position": [-1.2, 0, 0],
   "components": [{"type": "MeshRenderer", "fields": {
       "shape": {"shape": "box", "size": [1, 1, 1]},
       "materials": [{"name": "Paint", "shader": "Unlit/Color", "color": [1, 0, 0]}]}}]},
  {"name": "ball", "position": [1.2, 0, 0],
   "components": [{"type": "MeshRenderer", "fields": {
       "shape": {"shape": "sphere", "radius": 0.5, "segments": 32},
       "materials": [{"shader": "Unlit/Color", "color": [0, 0, 1]}]}}]},
  {"name": "twin", "position": [0, 5, 0],
   "components": [{"type": "MeshRenderer", "fields": {"materials": [{"name": "Paint"}]}}]},
  {"name": "bike", "position": [0, -1.5, 0],
   "components": [{"type": "MeshRenderer", "fields": {
       "parts": [{"shape": "box", "size": [2, 0.2, 0.5], "material": 0},
                 {"shape": "cylinder", "radius": 0.3, "height": 0.1, "position": [-0.8, -0.2, 0],
                  "rotation": [0, 0, 90], "material": 1},
                 {"shape": "cylinder", "radius": 0.3, "height": 0.1, "position": [0.8, -0.2, 0],
                  "rotation": [0, 0, 90], "material": 1}],
       "materials": [{"shader": "Unlit/Color", "color": [1, 1, 0]}, {"shader": "Unlit/Color", "color": [0, 0, 0]}]}}]}
]})";

// Gives each test a fresh world wired to a GL renderer. gtest builds a new fixture object per
// test, so the frame count and the draw call average start at zero each time.
class RenderWorld : public ::testing::Test {
protected:
    // Registration comes before any test calls load, since content names its components by type.
    // The render system gets a plain pointer, and gl stays the owner of the renderer.
    void SetUp() override {
        registerRenderTypes();
        render.useRenderer(gl.get());
    }
    // Steps the world once and reads back what that step drew. With drawing switched off the step
    // would add no new picture, so tests that look at pixels keep it on.
    Image frame() {
        world.frame(frameTime);
        return gl->captureFrame();
    }
    // The text is parsed from memory; "render.json" is only the label that content errors carry,
    // and the test of content mistakes looks for it in their messages.
    void load(const char* text) { ContentLoader(world, nullptr).loadScene(json::parse(text), "render.json"); }
    // Projects a world point through the main camera and reads the pixel it falls in, cutting off
    // the fraction: 160.7 reads column 160. Nothing is clamped here, so the point must lie in
    // view, and the camera must still stand where it stood when the image was taken.
    Rgba8 pixelAt(const Image& img, Vec3 worldPoint) {
        const Vec3 s = render.mainCamera()->worldToScreenPoint(worldPoint);
        return img.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<Renderer> gl = test::makeGlRenderer();   // outlives the world
    World world;
    // Refers into world, so it has to be declared after it.
    RenderSystem& render = world.system<RenderSystem>();
};

// The sample points lie on the surfaces that face the camera at z -5. The box is 1 deep around z
// 0, so its front is at -0.5; the bike's bar is 0.5 deep, so -0.25. A wheel of radius 0.3 has its
// axis turned along x, which puts its front at -0.3, at y -1.5 - 0.2 = -1.7.
TEST_F(RenderWorld, ContentSceneIsDrawnAndTheScreenshotShowsIt) {
    load(scene);
    const Image img = frame();
    EXPECT_EQ(render.framesDrawn(), 1);
    // Unlit paint comes out almost pure. Exponential fog of density 0.001 over 4.5 units could
    // take 1 - exp(-0.0045), about 0.45 percent or one step of 255, which the tolerance of 3
    // covers.
    EXPECT_TRUE(near(pixelAt(img, {-1.2f, 0, -0.5f}), {1, 0, 0, 1}, 3)) << "the box";
    EXPECT_TRUE(near(pixelAt(img, {1.2f, 0, -0.5f}), {0, 0, 1, 1}, 3)) << "the ball";
    EXPECT_TRUE(near(img.at(2, 237), {0.2f, 0.4f, 0.6f, 1}, 2)) << "the camera's background";
    EXPECT_TRUE(near(pixelAt(img, {0, -1.5f, -0.25f}), {1, 1, 0, 1}, 3)) << "the compound's frame";
    EXPECT_TRUE(near(pixelAt(img, {0.8f, -1.7f, -0.3f}), {0, 0, 0, 1}, 3)) << "its second material";
    EXPECT_EQ(render.stats().cameras, 1);

    const std::string path = ::testing::TempDir() + "kaasu_render_world.png";
    // No frame runs between the capture and the screenshot, and PNG loses nothing, so the pixel
    // read back must match exactly.
    render.saveScreenshot(path);
    EXPECT_EQ(readPng(path).at(160, 120), img.at(160, 120));
}

// Component fields are checked straight after loading; the sun and the environment need a frame
// before they are in the render list. Material names reach across objects: the box describes
// "Paint" and the twin, later in the scene, only names it, so both hold the same pointer, while
// the ball's unnamed paint stays apart.
TEST_F(RenderWorld, ContentFieldsAndNamedMaterialsAreRead) {
    load(scene);
    const Camera& cam = world.find("Main Camera").component<Camera>();
    EXPECT_EQ(cam.fieldOfView, 50.0f);
    // The main camera can be asked for before any frame has run.
    EXPECT_EQ(render.mainCamera(), &cam);
    const Light& sun = world.find("sun").component<Light>();
    EXPECT_EQ(sun.shadows, ShadowType::Hard);
    EXPECT_EQ(world.find("lighting").component<SceneLighting>().fogMode, FogMode::Exponential);

    const MeshRenderer& box = world.find("box").component<MeshRenderer>();
    const MeshRenderer& twin = world.find("twin").component<MeshRenderer>();
    const MeshRenderer& ball = world.find("ball").component<MeshRenderer>();
    EXPECT_EQ(box.sharedMaterial(), twin.sharedMaterial()) << "one material per name";
    EXPECT_EQ(twin.sharedMaterial()->shader, ShaderKind::UnlitColor) << "the first description of a name makes it";
    EXPECT_NE(ball.sharedMaterial(), box.sharedMaterial());
    // Three parts but two materials, because both wheels use index 1. The bike therefore makes two
    // draws, which the test of inactive and destroyed objects counts on.
    EXPECT_EQ(world.find("bike").component<MeshRenderer>().materialArray().count(), 2);

    world.frame(frameTime);
    const RenderList& list = render.list();
    ASSERT_NE(list.sun(), nullptr);
    // Both vectors have length 1, so a dot product of 1 means the same direction; a light pointing
    // backwards would give -1.
    EXPECT_NEAR(glm::dot(list.sun()->direction, world.find("sun").transform().forward()), 1.0f, 1e-5f)
        << "the sun shines along its object's +z";
    EXPECT_TRUE(list.environment.fog.enabled);
    // Content gives three numbers, and the colour made from them has alpha 1.
    EXPECT_EQ(list.environment.ambient, (Color{0.3f, 0.3f, 0.3f, 1}));
}

// Of the two directional lights one becomes the sun, and the other is added to the ambient light
// as colour times intensity: red 0.3 + 0.1 * 2 = 0.5, green 0.3 + 0.2 * 2 = 0.7, blue 0.3 + 0.05 *
// 2 = 0.4.
TEST_F(RenderWorld, TheSunNamesItsShadowResolutionAndAFurtherDirectionalLightFillsTheShade) {
    load(R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "lighting", "components": [{"type": "SceneLighting", "fields": {"ambientLight": [0.3, 0.3, 0.3]}}]},
      {"name": "sun", "components": [{"type": "Light", "fields": {"type": "directional", "shadowResolution": "low"}}],
       "children": [{"name": "fill", "components": [{"type": "Light", "fields": {
           "type": "directional", "color": [0.1, 0.2, 0.05], "intensity": 2, "shadows": "none"}}]}]}]})");
    world.frame(frameTime);
    ASSERT_NE(render.list().sun(), nullptr);
    EXPECT_EQ(render.list().sun()->shadowResolution, ShadowResolution::Low);
    EXPECT_EQ(shadowMapTexels(ShadowResolution::Low), 512);
    const Color ambient = render.list().environment.ambient;
    EXPECT_NEAR(ambient.r, 0.5f, 1e-5f);
    EXPECT_NEAR(ambient.g, 0.7f, 1e-5f);
    EXPECT_NEAR(ambient.b, 0.4f, 1e-5f);
    // Switched off, the fill adds nothing.
    world.find("fill").setActive(false);
    // The ambient sum is made while a frame gathers its list, so the fill's share goes only with
    // another frame.
    world.frame(frameTime);
    EXPECT_NEAR(render.list().environment.ambient.g, 0.3f, 1e-5f);
}

// Follows content to both ends: fields on the components right after loading, then, after one
// frame, the screen effects as they arrive in the render list.
TEST_F(RenderWorld, EffectComponentsComeFromContent) {
    load(R"({"objects": [
      {"name": "exhaust", "components": [
        {"type": "ParticleSystem", "fields": {"rate": 40, "startColor": [0.5, 0.5, 0.5, 0.4], "playOnAwake": false,
                                              "additive": true, "coneAngle": 10}},
        {"type": "TrailRenderer", "fields": {"time": 0.5, "startWidth": 0.3, "emitting": false}},
        {"type": "TextMesh", "fields": {"text": "+100", "alignH": "left", "alignV": "lower", "bold": true}}]},
      {"name": "skidmarks", "components": [{"type": "SkidMarks", "fields": {"maxMarks": 64, "fadeTime": 5}}]},
      {"name": "fx", "components": [
        {"type": "BrokenGlass", "fields": {"enabled": false, "impact": [0.2, 0.7], "cracks": 9}},
        {"type": "TunnelVision", "fields": {"intensity": 0.4}},
        {"type": "RadialBlur", "fields": {"strength": 0.2, "samples": 12}}]}
    ]})");
    const GameObject& exhaust = world.find("exhaust");
    const ParticleSystem& smoke = exhaust.component<ParticleSystem>();
    EXPECT_FALSE(smoke.isPlaying()) << "playOnAwake false";
    EXPECT_TRUE(smoke.additive);
    EXPECT_EQ(smoke.startColor, (Color{0.5f, 0.5f, 0.5f, 0.4f}));
    EXPECT_FALSE(exhaust.component<TrailRenderer>().emitting);
    const TextMesh& text = exhaust.component<TextMesh>();
    EXPECT_EQ(text.alignH, TextAlignH::Left);
    EXPECT_EQ(text.alignV, TextAlignV::Lower);
    // maxMarks sizes the buffer: its 64 sections exist before a single mark is laid.
    EXPECT_EQ(world.find("skidmarks").component<SkidMarks>().buffer().sectionCount(), 64);
    world.frame(frameTime);
    const ScreenEffects& fx = render.list().effects;
    EXPECT_FALSE(fx.brokenGlass.enabled);
    EXPECT_NEAR(fx.tunnelVision.intensity, 0.4f, 1e-6f);
    EXPECT_EQ(fx.radialBlur.samples, 12);
}

// A trail keeps following its object on frames that are not drawn (a headless run draws only its
// last frame); a time below 0 wipes what it laid, and its material tints it.
TEST_F(RenderWorld, TrailFollowsUndrawnFramesAndANegativeTimeClearsIt) {
    GameObject& o = world.createObject("pointer");
    TrailRenderer& trail = o.addComponent<TrailRenderer>();
    // Each step of 0.1 is longer than this distance, so each of the ten frames lays a point, the
    // first one at x 0 included.
    trail.minVertexDistance = 0.05f;
    render.drawing = false;
    for (int i = 0; i < 10; ++i) {
        o.transform().setPosition({i * 0.1f, 0, 0});
        world.frame(frameTime);
    }
    EXPECT_EQ(trail.trail().pointCount(), 10);
    // The trail empties at once, without waiting for a frame. The jump to x 50 happens while the
    // time is still negative, so the next point laid has no older one to join up with.
    trail.setTime(-1.0f);
    EXPECT_EQ(trail.trail().pointCount(), 0);
    o.transform().setPosition({50, 0, 0});
    trail.setTime(0.24f);
    // Material, cap count and time are set on the component here; the trail's own settings are
    // compared only after the next frame has carried them over.
    Material pink;
    pink.shader = ShaderKind::UnlitColor;
    pink.color = {1.0f, 0.0f, 0.38f, 1.0f};
    trail.material = makeMaterial(pink);
    trail.numCapVertices = 2;
    render.drawing = true;
    world.frame(frameTime);
    ASSERT_EQ(trail.trail().pointCount(), 1);
    EXPECT_EQ(trail.trail().point(0).position, Vec3(50, 0, 0)) << "no streak from where it was";
    EXPECT_EQ(trail.trail().settings.tint, pink.color);
    EXPECT_EQ(trail.trail().settings.capVertices, 2);
    EXPECT_FLOAT_EQ(trail.trail().settings.time, 0.24f);
}

// Each case puts one bad value into an otherwise valid document: an unknown word, an unknown
// shader, a number where a word belongs, and a word where a number belongs. The message must name
// the source as well as what would have been accepted.
TEST_F(RenderWorld, ContentMistakesSayWhereAndWhatWasExpected) {
    struct Case {
        const char* fields;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Light", "fields": {"shadows": "blurry"}})", "\"none\", \"hard\", \"soft\""},
        {R"({"type": "MeshRenderer", "fields": {"materials": [{"shader": "Toon"}]}})", "\"Unlit/Color\""},
        {R"({"type": "Camera", "fields": {"clearFlags": 3}})", "\"depthOnly\""},
        {R"({"type": "MeshRenderer", "fields": {"shape": {"radius": "big"}}})", "a number"},
    };
    for (const Case& c : cases) {
        // A case holds one component object; the text around it supplies the scene and closes the
        // brackets.
        const std::string doc = std::string(R"({"objects": [{"name": "thing", "components": [)") + c.fields + "]}]}";
        try {
            load(doc.c_str());
            // Reached only when load does not throw. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "expected a content error for " << c.fields;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("render.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// sharedMaterial gives the material that everyone using a name holds, while material gives the
// renderer a copy of its own, and later calls return that same copy. Painting through the copy
// must therefore leave the twin red.
TEST_F(RenderWorld, OwnMaterialCopiesPaintOneRendererOnly) {
    load(scene);
    MeshRenderer& box = world.find("box").component<MeshRenderer>();
    const MeshRenderer& twin = world.find("twin").component<MeshRenderer>();
    box.material().color = {0, 1, 0, 1};
    EXPECT_EQ(twin.sharedMaterial()->color, (Color{1, 0, 0, 1}));
    Image img = frame();
    EXPECT_TRUE(near(pixelAt(img, {-1.2f, 0, -0.5f}), {0, 1, 0, 1}, 3));

    // A copy of the box paints with its own copy of the box's own material.
    GameObject& clone = world.instantiate(world.find("box"), Vec3(-1.2f, 1.3f, 0), identityRotation());
    // The copy stands at y 1.3 and spans 0.8 to 1.8, clear of the box that ends at 0.5, so one
    // image can show both colours.
    MeshRenderer& cloneRenderer = clone.component<MeshRenderer>();
    EXPECT_NE(&cloneRenderer.material(), &box.material());
    EXPECT_EQ(cloneRenderer.material().color, (Color{0, 1, 0, 1}));
    cloneRenderer.material().color = {1, 0, 1, 1};
    img = frame();
    EXPECT_TRUE(near(pixelAt(img, {-1.2f, 1.3f, -0.5f}), {1, 0, 1, 1}, 3));
    EXPECT_TRUE(near(pixelAt(img, {-1.2f, 0, -0.5f}), {0, 1, 0, 1}, 3)) << "the original keeps its colour";
}

// The scene makes five draws: one each for box, ball and twin, two for the bike. Without box and
// ball three are left, and without the bike one. That last one is the twin, which counts in the
// list although it hangs above the view.
TEST_F(RenderWorld, InactiveDisabledAndDestroyedObjectsAreNotDrawn) {
    load(scene);
    world.frame(frameTime);
    const int all = static_cast<int>(render.list().draws().size());
    GameObject& box = world.find("box");
    box.setActive(false);
    // Switching off the component is tried next to switching off the whole object: either must
    // take the draw out of the list.
    world.find("ball").component<MeshRenderer>().enabled = false;
    world.frame(frameTime);
    EXPECT_EQ(static_cast<int>(render.list().draws().size()), all - 2);
    world.destroy(world.find("bike"));   // two materials, two draws
    world.frame(frameTime);              // the bike goes at the end of this frame
    world.frame(frameTime);
    EXPECT_EQ(static_cast<int>(render.list().draws().size()), all - 4);
    box.setActive(true);
    const Image img = frame();
    EXPECT_TRUE(near(pixelAt(img, {-1.2f, 0, -0.5f}), {1, 0, 0, 1}, 3));
}

// Screen points carry pixels in x and y and the distance ahead of the camera in z. From x 10,
// looking along +x, the point at x 20 is 10 units ahead and lands in the middle of 320 columns, at
// 160.
TEST_F(RenderWorld, CameraComponentFollowsItsTransformAndCanDrawIntoATexture) {
    GameObject& o = world.createObject("cam");
    o.transform().setPosition({10, 0, 0});
    o.transform().setEulerAngles({0, 90, 0});   // looking along +x
    Camera& cam = o.addComponent<Camera>();
    // With no target of its own the camera takes the size of the renderer's frame.
    EXPECT_EQ(cam.pixelSize(), glm::ivec2(320, 240));
    const Vec3 ahead = cam.worldToScreenPoint({20, 0, 0});
    EXPECT_NEAR(ahead.x, 160.0f, 0.01f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.worldToScreenPoint({20, 0, -3}).x, 160.0f) << "turned right, -z is on the right";
    // The way back needs a depth, 7 here, to pick one point on the line through the pixel;
    // projecting that point again must return all three numbers.
    const Vec3 back = cam.screenToWorldPoint({100, 50, 7});
    EXPECT_NEAR(glm::distance(cam.worldToScreenPoint(back), Vec3(100, 50, 7)), 0.0f, 1e-3f);
    EXPECT_NEAR(cam.screenPointToRay({160, 120}).direction.x, 1.0f, 1e-5f);

    EXPECT_FALSE(cam.targetTexture());
    // The texture and the new size are there as soon as the target size is set, before any frame
    // is drawn.
    cam.setTargetSize({64, 32});
    EXPECT_TRUE(cam.targetTexture());
    EXPECT_EQ(cam.pixelSize(), glm::ivec2(64, 32));
    GameObject& screenCam = world.createObject("screen");
    screenCam.addComponent<Camera>();
    // Both cameras count as drawn, the one that paints its texture and the one that paints the
    // screen.
    world.frame(frameTime);
    EXPECT_EQ(render.stats().cameras, 2);
    // The first frame ends with the destruction, so only the second is drawn without this camera.
    world.destroy(o);
    world.frame(frameTime);
    world.frame(frameTime);
    EXPECT_EQ(render.stats().cameras, 1);
}

// A mirror hung under a plain object that the camera carries (the way a scene groups it) still
// finds that camera: it takes its lens and hands it its picture as the reflection, and takes the
// reflection back when it is switched off.
TEST_F(RenderWorld, AMirrorCameraHandsItsPictureToTheCameraAboveIt) {
    GameObject& lensObject = world.createObject("lens");
    Camera& lens = lensObject.addComponent<Camera>();
    // The mirror's own lens values are never set in this test, so finding 35 and 0.2 on it shows
    // that they were copied from this camera.
    lens.fieldOfView = 35.0f;
    lens.nearClipPlane = 0.2f;
    GameObject& group = world.createObject("group");
    // The chain runs mirror, group, lens. The direct parent has no camera, so the search has to
    // climb on past it.
    group.transform().setParent(&lensObject.transform());
    GameObject& mirrorObject = world.createObject("mirror");
    mirrorObject.transform().setParent(&group.transform());
    Camera& mirror = mirrorObject.addComponent<Camera>();
    mirror.mirrored = true;
    mirror.setTargetSize({320, 240});
    mirrorObject.addComponent<MirrorCamera>();
    world.frame(frameTime);
    // This has to hold before the handles are compared, since two empty ones would be equal as
    // well.
    EXPECT_TRUE(lens.reflection);
    EXPECT_EQ(lens.reflection, mirror.targetTexture());
    EXPECT_EQ(lens.desc().reflection, mirror.targetTexture());
    EXPECT_FLOAT_EQ(mirror.fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(mirror.nearClipPlane, 0.2f);

    // Switching off takes the reflection away at once, with no frame in between, so the camera is
    // not left showing a stale picture. Getting it back does take a frame.
    mirrorObject.setActive(false);
    EXPECT_FALSE(lens.reflection) << "Low graphics: no reflection";
    mirrorObject.setActive(true);
    world.frame(frameTime);
    EXPECT_EQ(lens.reflection, mirror.targetTexture());
}

// No camera is made in this world; particles and texts are gathered into the list all the same.
TEST_F(RenderWorld, EffectsRunOnTheWorldsScaledClock) {
    GameObject& o = world.createObject("smoke");
    ParticleSystem& smoke = o.addComponent<ParticleSystem>();
    smoke.rate = 60.0f;
    TrailRenderer& trail = o.addComponent<TrailRenderer>();
    TextMesh& label = o.addComponent<TextMesh>();
    label.text = "+10";
    SkidMarks& marks = world.createObject("skidmarks").addComponent<SkidMarks>();
    int last = -1;
    for (int i = 0; i < 30; ++i) {
        o.transform().setPosition({i * 0.1f, 0, 0});
        // Each mark names the one before it, and the first passes -1 for none. Thirty marks in one
        // chain are joined by 29 quads.
        last = marks.addSkidMark({i * 0.1f, 0, 0}, {0, 1, 0}, 1.0f, last);
        world.frame(frameTime);
    }
    EXPECT_TRUE(smoke.isPlaying()) << "plays on awake";
    // At 60 particles a second, 30 frames of 1/60 s make half a second and 30 particles; the slack
    // of 2 leaves room for rounding.
    EXPECT_NEAR(smoke.particleCount(), 30, 2);
    EXPECT_GT(trail.trail().pointCount(), 10);
    EXPECT_EQ(marks.buffer().quadCount(), 29);
    // The list has one entry for the whole particle system, not one per particle.
    EXPECT_EQ(render.list().particles().size(), 1u);
    EXPECT_EQ(render.list().worldTexts().size(), 1u);
    EXPECT_EQ(render.list().worldTexts()[0].text->text, "+10");

    world.time().timeScale = 0.0f;   // paused: nothing moves
    const int frozen = smoke.particleCount();
    // The frames still run with the same frameTime; the scale of 0 is what turns their step into
    // nothing.
    for (int i = 0; i < 10; ++i) world.frame(frameTime);
    EXPECT_EQ(smoke.particleCount(), frozen);
    world.time().timeScale = 1.0f;

    // Stopping emission is not the same as stopping the system, which stays playing with nothing
    // left to show. The 400 frames are about 6.7 seconds, long enough for the last particles to
    // die.
    smoke.emission = false;
    for (int i = 0; i < 400; ++i) world.frame(frameTime);
    EXPECT_EQ(smoke.particleCount(), 0) << "no new particles, the old ones died";
    EXPECT_TRUE(smoke.isPlaying());
    o.setActive(false);
    world.frame(frameTime);
    EXPECT_TRUE(render.list().particles().empty());
}

// Each effect component fills its slot in the list while both it and its object are on, and the
// slot must fall back to off afterwards instead of keeping the last frame's value. At the end the
// glass component itself is still enabled; only its object is switched off.
TEST_F(RenderWorld, ScreenEffectComponentsShowWhileEnabled) {
    GameObject& o = world.createObject("effects");
    BrokenGlass& glass = o.addComponent<BrokenGlass>();
    glass.seed = 7;
    TunnelVision& tunnel = o.addComponent<TunnelVision>();
    RadialBlur& blur = o.addComponent<RadialBlur>();
    world.frame(frameTime);
    const ScreenEffects& fx = render.list().effects;
    EXPECT_TRUE(fx.brokenGlass.enabled);
    EXPECT_EQ(fx.brokenGlass.seed, 7u);
    EXPECT_TRUE(fx.tunnelVision.enabled);
    EXPECT_TRUE(fx.radialBlur.enabled);
    tunnel.enabled = false;
    blur.enabled = false;
    world.frame(frameTime);
    EXPECT_TRUE(render.list().effects.brokenGlass.enabled);
    EXPECT_FALSE(render.list().effects.tunnelVision.enabled);
    EXPECT_FALSE(render.list().effects.radialBlur.enabled);
    o.setActive(false);
    world.frame(frameTime);
    EXPECT_FALSE(render.list().effects.brokenGlass.enabled);
}

// A mesh id means something only to the renderer that made it. When frames move to another
// renderer, the render system has to make its meshes again, and the changed serial shows that it
// noticed the move.
TEST(RenderSystemHeadless, MeshesAreMadeAgainWhenFramesGoToAnotherRenderer) {
    registerRenderTypes();
    // Made before the world, so that it is destroyed after it.
    auto gl = test::makeGlRenderer();
    World world;
    ContentLoader(world, nullptr).loadScene(json::parse(scene), "render.json");
    RenderSystem& render = world.system<RenderSystem>();
    world.frame(frameTime);   // headless: meshes made in the null renderer
    const std::uint64_t headlessSerial = render.rendererSerial();
    render.useRenderer(gl.get());
    EXPECT_NE(render.rendererSerial(), headlessSerial);
    world.frame(frameTime);
    const Image img = gl->captureFrame();
    const Vec3 box = render.mainCamera()->worldToScreenPoint({-1.2f, 0, -0.5f});
    EXPECT_TRUE(near(img.at(static_cast<int>(box.x), static_cast<int>(box.y)), {1, 0, 0, 1}, 3));
    EXPECT_EQ(gl->stats().culledItems, 1) << "only the twin, above the view: no mesh id is stale";
    // Of the five draws four are seen and one is culled. The view reaches 5 * tan 25, about 2.3
    // units, above the centre at the objects' depth, and the twin hangs at y 5.
    EXPECT_EQ(gl->stats().visibleItems, static_cast<int>(render.list().draws().size()) - 1);
    render.useRenderer(nullptr);   // the GL renderer may go before the world now
}

TEST_F(RenderWorld, DrawCallsAreAveragedOverTheDrawnFramesOnly) {
    // With no frames to divide by, the average is 0.
    EXPECT_EQ(render.averageDrawCalls(), 0.0) << "nothing drawn yet";
    load(scene);
    world.frame(frameTime);
    const int one = gl->stats().drawCalls;
    ASSERT_GT(one, 0);
    // Were the two skipped frames counted as frames with no draws, the average would fall to a
    // third of its value.
    render.drawing = false;   // frames that are not drawn leave the average be
    world.frame(frameTime);
    world.frame(frameTime);
    EXPECT_EQ(render.averageDrawCalls(), static_cast<double>(one));
    render.drawing = true;
    world.find("sun").setActive(false);   // no shadow map: fewer draws in the next frame
    world.frame(frameTime);
    const int two = gl->stats().drawCalls;
    // The two counts must differ, or an average that ignored the second frame would pass as well.
    ASSERT_LT(two, one);
    EXPECT_DOUBLE_EQ(render.averageDrawCalls(), (one + two) / 2.0);
}

// A scenery set of still pieces in three shapes and colours, merged into one chunk: the same
// picture in no more draws, and a piece that moves, is repainted or goes is drawn as it now is.
TEST_F(RenderWorld, MergedStillSetDrawsTheSamePicture) {
    // The loaded scene stays in place around the set and supplies the camera, the sun and the
    // backdrop.
    load(scene);
    GameObject& set = world.createObject("set");
    // Shapes without coarser levels: merged meshes keep full detail, so round ones would differ
    // at their edges from the thinned ones drawn alone.
    const char* const shapes[] = {"box", "ramp", "box"};
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}};
    // These pointers stay in use after merging. The one to piece 4 must not be followed once its
    // destruction has landed, which is why later checks work from positions.
    std::vector<MeshRenderer*> pieces;
    // Nine places 0.27 apart for pieces 0.2 wide, from x 0.15 to 2.31. Four units from the camera
    // the view reaches 4 * tan 25 * 4/3, about 2.49, to the side, so the last piece, ending at
    // 2.41, still fits.
    const auto at = [](int i) { return Vec3(0.15f + 0.27f * static_cast<float>(i), 1.2f, -1.0f); };
    for (int i = 0; i < 9; ++i) {
        GameObject& o = world.createObject("piece", &set.transform());
        o.transform().setPosition(at(i));
        o.transform().setLocalScale(Vec3(0.2f));
        auto& r = o.addComponent<MeshRenderer>();
        r.shape.shape = shapes[i % 3];
        // This size sets the third shape apart from the first, also a box. Shape goes by i % 3 and
        // colour by i / 3, so piece 5 is a stretched box in green.
        if (i % 3 == 2) r.shape.size = {1.0f, 1.5f, 0.5f};
        MaterialDesc paint;   // unnamed: a material of its own each
        paint.color = colours[(i / 3) % 3];
        r.setSharedMaterial(render.library().material(paint));
        pieces.push_back(&r);
    }
    // The reference picture: nothing moves between this frame and the merged one, so any
    // difference comes from the merging.
    const Image alone = frame();
    const int separate = gl->stats().drawCalls;
    render.mergeStill(set);
    const Image merged = frame();
    EXPECT_EQ(render.staticBatch().memberCount(), 9);
    // Drawn alone, these small pieces already share a draw per pass, so merging can only match it.
    EXPECT_LE(gl->stats().drawCalls, separate);
    const auto close = [](Rgba8 a, Rgba8 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    };
    int off = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) off += close(alone.at(x, y), merged.at(x, y), 2) ? 0 : 1;
    // Four pixels out of 320 * 240 = 76800, each allowed 2 steps per channel.
    EXPECT_LE(off, 4) << "the merged set looks as it did";

    // A box of size 1 at scale 0.2 is 0.1 deep from its centre, so this point is 0.01 in front of
    // the face. It is worked out from the starting place, so it still serves when the piece has
    // moved or is gone.
    const auto front = [&](int i) { return at(i) - Vec3(0, 0, 0.11f); };
    ASSERT_TRUE(near(pixelAt(merged, front(0)), {1, 0, 0, 1}, 90)) << "the first box, red";
    // Three ways to leave the merged mesh, tried together: moving, repainting and being destroyed,
    // which takes nine members down to six. At y 3 the moved piece is above the view, which
    // reaches about 1.9 there, so its old place must show what lies behind.
    pieces[0]->transform().setPosition({0.15f, 3.0f, -1.0f});   // moved out of its place
    pieces[8]->material().color = {0, 0, 1, 1};                 // repainted in code
    world.destroy(pieces[4]->gameObject());
    frame();
    const Image after = frame();   // the destroy lands at the end of a frame
    EXPECT_EQ(render.staticBatch().memberCount(), 6);
    EXPECT_FALSE(close(pixelAt(after, front(0)), pixelAt(merged, front(0)), 40)) << "nothing left where the box was";
    EXPECT_TRUE(near(pixelAt(after, front(8)), {0, 0, 1, 1}, 90)) << "the repainted piece shows its new colour";
    EXPECT_FALSE(close(pixelAt(after, front(4)), pixelAt(merged, front(4)), 20)) << "the destroyed piece is gone";
    EXPECT_TRUE(close(pixelAt(after, front(3)), pixelAt(merged, front(3)), 2)) << "the others stay";
}

// A chunk partly in view: its members out of view, before and after those in it in the chunk's
// order, are left out of the frame's vertices, and the picture stays as drawn unmerged.
TEST_F(RenderWorld, AMergedSetPartlyInViewSendsOnlyWhatIsInView) {
    load(scene);
    world.find("sun").setActive(false);   // the main pass only: what is sent is what the view sees
    frame();
    // The counter covers the latest frame only; this baseline is taken off later to leave the
    // vertices of the set alone.
    const int withoutSet = gl->stats().vertices;
    GameObject& set = world.createObject("set");
    // All in one grid cell; the first and last ten far off to the right of the view.
    std::vector<Vec3> places;
    // At z 20 the view reaches only about 15.5 units to the side, so x 150 is far outside. The ten
    // pieces in view come between the others in order, so leaving out just the head or just the
    // tail of the chunk would not be enough.
    for (int i = 0; i < 10; ++i) places.push_back({150.0f + static_cast<float>(i), 0.0f, 5.0f});
    for (int i = 0; i < 10; ++i) places.push_back({0.2f + 0.25f * static_cast<float>(i), 1.2f, 3.0f});
    for (int i = 0; i < 10; ++i) places.push_back({150.0f + static_cast<float>(i), 0.0f, 20.0f});
    for (const Vec3 p : places) {
        GameObject& o = world.createObject("piece", &set.transform());
        o.transform().setPosition(p);
        o.transform().setLocalScale(Vec3(0.2f));
        auto& r = o.addComponent<MeshRenderer>();
        r.shape.shape = "box";
        MaterialDesc paint;
        paint.color = {0.9f, 0.5f, 0.1f, 1};
        r.setSharedMaterial(render.library().material(paint));
    }
    const Image alone = frame();
    render.mergeStill(set);
    const Image merged = frame();
    // With more than one chunk, dropping whole chunks could give the same vertex count, and the
    // check below would say nothing about single members.
    ASSERT_EQ(render.staticBatch().chunkCount(), 1);
    ASSERT_EQ(render.staticBatch().memberCount(), 30);
    // Ten boxes out of thirty are sent.
    EXPECT_EQ(gl->stats().vertices - withoutSet, 10 * static_cast<int>(makeBox().vertices.size()));
    int off = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            const Rgba8 a = alone.at(x, y);
            const Rgba8 b = merged.at(x, y);
            off += std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2 ? 0 : 1;
        }
    EXPECT_LE(off, 4) << "the merged set looks as it did";
    // Lit by the ambient light alone, but orange, not the blue sky behind it.
    const Rgba8 box = pixelAt(merged, {0.2f + 0.25f * 5, 1.2f, 2.85f});
    // The point lies just before the face of the sixth box in view, at z 2.9. Orange falls from
    // red to blue while the background of 0.2, 0.4, 0.6 rises, so the order of the channels tells
    // them apart even in dim light.
    EXPECT_TRUE(box.r > box.g && box.g > box.b && box.r > 40) << "a box in view";
}

// Still pieces whose materials differ in everything a merged mesh carries per vertex: colour,
// smoothness, reflectivity, lit or unlit, taking shadows or not; and one that casts none. Merged,
// they are one draw in the main pass and one in the shadow pass, and look as they did.
TEST_F(RenderWorld, MergedPiecesOfManyLightingValuesDrawOnceAndLookTheSame) {
    // From height 3 and tilted down by 30 degrees, the camera's middle line meets the ground 3 /
    // tan 30, about 5.2 units, ahead: near z 10.2, where the set stands.
    load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [10, 3, 5], "rotation": [30, 0, 0],
       "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "backgroundColor": [0.2, 0.4, 0.6],
                                                    "clearFlags": "color", "rect": [0, 0, 1, 1]}}]},
      {"name": "sun", "rotation": [50, 30, 0],
       "components": [{"type": "Light", "fields": {"type": "directional", "shadows": "hard", "intensity": 1.1}}]}
    ]})");
    GameObject& set = world.createObject("set");
    set.transform().setPosition({10, 0, 10});   // inside one merging cell
    // One row of the table below. Positions are relative to the set, and a row that leaves out the
    // last two values both casts and receives shadows.
    struct Piece {
        Vec3 position;
        Vec3 size;
        MaterialDesc paint;
        bool casts = true;
        bool receives = true;
    };
    // The description gets no name, so pieces do not come to share a material through one.
    const auto paint = [](Color color, float smoothness, float reflectivity = 0.0f,
                          ShaderKind shader = ShaderKind::Standard) {
        MaterialDesc m;
        m.shader = shader;
        m.color = color;
        m.smoothness = smoothness;
        m.reflectivity = reflectivity;
        return m;
    };
    // The floor's top is at -0.1 + 0.1 = 0, and a box 1 high is centred at 0.5, so the pieces
    // stand on the floor and their shadows fall where the picture shows them.
    const Piece pieces[] = {
        {{0, -0.1f, 0}, {6, 0.2f, 6}, paint({0.8f, 0.8f, 0.8f, 1}, 0.2f)},   // the floor
        {{-1.5f, 0.5f, 0}, {0.8f, 1, 0.8f}, paint({1, 0, 0, 1}, 0.9f)},      // glossy
        {{0, 0.5f, 0}, {0.8f, 1, 0.8f}, paint({0, 1, 0, 1}, 0.0f)},          // matte
        {{1.5f, 0.5f, 0}, {0.8f, 1, 0.8f}, paint({1, 1, 0, 1}, 0.2f, 0.0f, ShaderKind::UnlitColor)},
        {{-0.7f, 0.2f, 0.6f}, {0.4f, 0.4f, 0.4f}, paint({0, 0, 1, 1}, 0.2f), true, false},   // takes no shadow
        {{0.8f, 0.5f, 1.5f}, {0.5f, 1, 0.5f}, paint({1, 0, 1, 1}, 0.5f, 0.5f), false, true},   // casts none
    };
    for (const Piece& p : pieces) {
        GameObject& o = world.createObject("piece", &set.transform());
        o.transform().setLocalPosition(p.position);
        auto& r = o.addComponent<MeshRenderer>();
        r.shape.size = p.size;
        r.castShadows = p.casts;
        r.receiveShadows = p.receives;
        r.setSharedMaterial(render.library().material(p.paint));
    }
    const Image alone = frame();
    // Unless the separate pieces need more than two draws, the count of two after merging would
    // prove nothing.
    EXPECT_GT(gl->stats().drawCalls, 2);
    render.mergeStill(set);
    const Image merged = frame();
    ASSERT_EQ(render.staticBatch().memberCount(), 6);
    // The piece that casts nothing has to stay out of the shadow draw without splitting the main
    // one.
    EXPECT_EQ(gl->stats().drawCalls, 2) << "one draw in each pass";
    int off = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            const Rgba8 a = alone.at(x, y);
            const Rgba8 b = merged.at(x, y);
            off += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2 ? 1 : 0;
        }
    EXPECT_LE(off, 4) << "the merged set looks as it did";
}

// With no renderer handed over, frames still count and the list still fills, but there are no
// pixels, so a screenshot must throw.
TEST(RenderSystemHeadless, RunsWithoutARendererAndRefusesScreenshots) {
    registerRenderTypes();
    World world;
    ContentLoader(world, nullptr).loadScene(json::parse(scene), "render.json");
    RenderSystem& render = world.system<RenderSystem>();
    for (int i = 0; i < 3; ++i) world.frame(frameTime);
    EXPECT_FALSE(render.renderer().drawsPixels());
    EXPECT_EQ(render.framesDrawn(), 3);
    EXPECT_FALSE(render.list().draws().empty());
    EXPECT_THROW(render.saveScreenshot(::testing::TempDir() + "none.png"), RenderError);
    // The overlay's flag follows the drawing switch at each frame, so it has to come back once
    // drawing is on again.
    EXPECT_TRUE(render.overlay().shown);
    render.drawing = false;
    world.frame(frameTime);
    EXPECT_EQ(render.framesDrawn(), 3);
    EXPECT_FALSE(render.overlay().shown);   // the UI does not paint what is not drawn
    render.drawing = true;
    world.frame(frameTime);
    EXPECT_TRUE(render.overlay().shown);
}

}  // namespace
}  // namespace eng
