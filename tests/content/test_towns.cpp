// The town resources "newcity" and "pelicity", placed as the game places them: they load
// cleanly within an object budget, put a street under every spawn at world y 0 with room to ride
// off, have no holes in the ground, are walled in, have ramps that ride like they look and
// crates that stand until hit, draw with shared materials, come out the same from a seed, and
// carry navigation meshes that reach every junction.
// One test renders the chase view from each spawn; set KAASU_TOWN_SHOTS to a folder to keep
// the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/generators/town_generator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "game/game_types.h"
#include "game/modes/cityparent.h"

namespace kaasu {
namespace {

using eng::Vec3;
using nlohmann::json;

constexpr int objectBudget = 600;   // a town is a few hundred objects at most
constexpr float spawnHeight = 0.6f; // the riding scene's spawn point is (0, 0.6, 0)

struct Placement {
    const char* what;
    const char* resource;
    Vec3 at;          // where the game puts the town
    float spawnYaw;   // the bike's heading at the spawn
    float surfaceY;   // the town's road surface in its own space
};

const Placement placements[] = {
    {"map 1", "newcity", {0.0f, 0.0f, 0.0f}, 45.0f, 0.0f},
    {"map 13", "pelicity", {pelicityAtMap13[0], pelicityAtMap13[1], pelicityAtMap13[2]}, 45.0f, -1.0f},
    {"challenge levels", "pelicity", {pelicityAtLevels[0], pelicityAtLevels[1], pelicityAtLevels[2]}, 0.0f, -1.0f},
};

Vec3 heading(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), 0.0f, std::cos(r)};
}

// The town's own objects: the people and animals on it ("people", a rig of bones each) are
// counted by the walker tests.
int countObjects(const eng::Transform& t) {
    int n = 1;
    for (const eng::Transform* c : t.children())
        if (c->gameObject().name() != "people") n += countObjects(*c);
    return n;
}

void forEachObject(eng::Transform& t, const std::function<void(eng::GameObject&)>& fn) {
    fn(t.gameObject());
    for (eng::Transform* c : t.children()) forEachObject(*c, fn);
}

// A world with one town placed in it, its colliders in the physics world.
class TownWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool registered = (registerGameTypes(), true);
        (void)registered;
    }
    static void TearDownTestSuite() { eng::Resources::instance().unloadAll(); }
    void TearDown() override { world.clear(); }

    // As the ride set-up places a scenery set: copied at one pose, then moved to its place.
    eng::GameObject& place(const Placement& p) {
        eng::GameObject& town = world.instantiate(eng::Resources::instance().load(p.resource));
        town.transform().setPosition(p.at);
        world.frame(eng::Time::fixedDeltaTime);   // one step: the colliders join the physics world
        return town;
    }
    std::optional<eng::RaycastHit> cast(Vec3 from, Vec3 direction, float distance = 1000.0f) {
        return world.system<eng::PhysicsSystem>().raycast(from, direction, distance);
    }
    std::optional<eng::RaycastHit> down(float x, float z, float fromY = 200.0f) {
        return cast({x, fromY, z}, {0.0f, -1.0f, 0.0f});
    }
    static std::string tagOf(const eng::RaycastHit& hit) { return hit.collider->gameObject().tag(); }

    eng::World world;
};

TEST_F(TownWorld, LoadsCleanlyWithinTheObjectBudget) {
    for (const char* name : {"newcity", "pelicity"}) {
        SCOPED_TRACE(name);
        eng::LogCapture log;
        eng::GameObject& town = eng::Resources::instance().load(name);
        EXPECT_EQ(town.name(), name);
        const int objects = countObjects(town.transform());
        EXPECT_LT(objects, objectBudget);
        EXPECT_GT(objects, 50) << "a town, not a handful of boxes";
        place({name, name, {0, 0, 0}, 0, 0});
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        world.clear();
    }
}

TEST_F(TownWorld, EverySpawnStandsOnAStreetAtWorldGroundLevel) {
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        place(p);
        // Under both wheels of a bike spawned there, whichever way it faces.
        for (const Vec3 offset : {Vec3(0, 0, 0), Vec3(1.5f, 0, 0), Vec3(-1.5f, 0, 0), Vec3(0, 0, 1.5f), Vec3(0, 0, -1.5f)}) {
            const auto hit = cast(Vec3(0, spawnHeight, 0) + offset, {0, -1, 0}, 5.0f);
            ASSERT_TRUE(hit) << "nothing under " << offset.x << "," << offset.z;
            EXPECT_NEAR(hit->point.y, 0.0f, 0.05f);
            const std::string tag = tagOf(*hit);
            EXPECT_TRUE(tag == "Street" || tag == "Grass") << tag;
        }
        // Nothing solid over the spawn point either (the bike would start inside it).
        EXPECT_FALSE(cast({0, 0.05f, 0}, {0, 1, 0}, 50.0f));
        world.clear();
    }
}

TEST_F(TownWorld, SpawnHasRoomToRideOff) {
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        place(p);
        // A clear circle round the spawn at wheel and rider height...
        constexpr float clearRadius = 20.0f;
        for (int k = 0; k < 32; ++k) {
            const Vec3 dir = heading(360.0f * static_cast<float>(k) / 32.0f);
            for (const float y : {0.4f, 1.5f}) {
                const auto hit = cast({0, y, 0}, dir, clearRadius);
                EXPECT_FALSE(hit) << "blocked at " << k * 360 / 32 << " degrees, " << hit->distance << " m: "
                                  << hit->collider->gameObject().name();
            }
        }
        // ...and a long run straight ahead of the bike, as wide as a bike that wavers a little:
        // a bench, lamp or house on that line ends a first ride that only holds the throttle.
        constexpr float runAhead = 120.0f;
        const Vec3 forward = heading(p.spawnYaw);
        const Vec3 across{forward.z, 0.0f, -forward.x};
        for (const float side : {-1.5f, 0.0f, 1.5f}) {
            for (const float y : {0.3f, 1.0f}) {
                const auto ahead = cast(across * side + Vec3(0, y, 0), forward, runAhead);
                EXPECT_FALSE(ahead) << "blocked " << side << " m aside at " << ahead->distance << " m: "
                                    << ahead->collider->gameObject().name();
            }
        }
        world.clear();
    }
}

TEST_F(TownWorld, CentralSquareLeavesTheChallengeLevelsOpenGround) {
    // The level sets are laid from the levels' spawn north (+z): up to 160 m to either side and
    // 171 m ahead. Over all of that the town must be bare paving at world y 0.
    constexpr float halfWidth = 165.0f;
    constexpr float ahead = 175.0f;
    place(placements[2]);
    std::vector<std::string> inTheWay;
    for (float x = -halfWidth; x <= halfWidth; x += 5.0f) {
        for (float z = -5.0f; z <= ahead; z += 5.0f) {
            const auto hit = down(x, z, 40.0f);
            ASSERT_TRUE(hit) << x << "," << z;
            if (hit->point.y > 0.02f || tagOf(*hit) != "Street")
                inTheWay.push_back(hit->collider->gameObject().name() + " at " + std::to_string(x) + "," +
                                   std::to_string(z));
        }
    }
    EXPECT_TRUE(inTheWay.empty()) << inTheWay.size() << " points, the first " << inTheWay.front();
}

TEST_F(TownWorld, WallsCloseTheTownIn) {
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        place(p);
        for (int k = 0; k < 72; ++k) {
            const auto hit = cast({0, 1.0f, 0}, heading(5.0f * static_cast<float>(k)), 2000.0f);
            EXPECT_TRUE(hit) << "a way out at " << 5 * k << " degrees";
        }
        world.clear();
    }
}

TEST_F(TownWorld, GroundHasNoHolesAndRidesAsStreetOrGrass) {
    struct Extent {
        const char* resource;
        float x0, x1, z0, z1;   // the town's own space, inside its walls
        float surfaceY;
    };
    const Extent extents[] = {{"newcity", -299.0f, 299.0f, -299.0f, 299.0f, 0.0f},
                              {"pelicity", -521.5f, 16.5f, -675.3f, 12.7f, -1.0f}};
    for (const Extent& e : extents) {
        SCOPED_TRACE(e.resource);
        place({e.resource, e.resource, {0, 0, 0}, 0, 0});
        int misses = 0;
        int untaggedGround = 0;
        int below = 0;
        // A step that never lines up with the 100 m or 60 m grids.
        for (float x = e.x0; x <= e.x1; x += 6.7f) {
            for (float z = e.z0; z <= e.z1; z += 6.7f) {
                const auto hit = down(x, z);
                if (!hit) {
                    ++misses;
                    continue;
                }
                if (hit->point.y < e.surfaceY - 0.01f) ++below;
                // Whatever a wheel can stand on at street level tells the bike what it rides on.
                if (hit->point.y < e.surfaceY + 0.3f) {
                    const std::string tag = tagOf(*hit);
                    if (tag != "Street" && tag != "Grass" && tag != "ramp") ++untaggedGround;
                }
            }
        }
        EXPECT_EQ(misses, 0);
        EXPECT_EQ(below, 0);
        EXPECT_EQ(untaggedGround, 0);
        world.clear();
    }
}

TEST_F(TownWorld, RampsRideLikeTheyLook) {
    for (const char* name : {"newcity", "pelicity"}) {
        SCOPED_TRACE(name);
        eng::GameObject& town = place({name, name, {0, 0, 0}, 0, 0});
        // A sleeping town block's ramps are ridden once it wakes: wake them all first.
        forEachObject(town.transform(), [](eng::GameObject& o) {
            if (o.tryComponent<cityparent>()) o.transform().child(0).gameObject().setActive(true);
        });
        world.frame(eng::Time::fixedDeltaTime);
        int ramps = 0;
        forEachObject(town.transform(), [&](eng::GameObject& o) {
            if (o.tag() != "ramp") return;
            ++ramps;
            SCOPED_TRACE(o.name());
            const eng::MeshRenderer& look = o.component<eng::MeshRenderer>();
            ASSERT_FALSE(look.parts.empty());
            const Vec3 size = look.parts[0].size;   // width, height, length
            const eng::Transform& t = o.transform();
            const float bottom = t.position().y - size.y * 0.5f;
            // Along the running surface from the lip to the high end, the collider is where the
            // mesh is: height rising linearly along the ramp's own +z.
            for (const float f : {0.1f, 0.5f, 0.9f}) {
                const float z = (f - 0.5f) * size.z;
                const Vec3 at = t.transformPoint({0.0f, 0.0f, z});
                const auto hit = down(at.x, at.z, bottom + size.y + 1.0f);
                ASSERT_TRUE(hit);
                EXPECT_EQ(&hit->collider->gameObject(), &o);
                EXPECT_NEAR(hit->point.y, bottom + size.y * f, 0.05f) << "at " << f << " of its length";
            }
        });
        EXPECT_GE(ramps, 3);
        world.clear();
    }
}

TEST_F(TownWorld, CrateStacksStandUntilHit) {
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        eng::GameObject& town = place(p);
        std::vector<std::pair<eng::GameObject*, Vec3>> crates;
        forEachObject(town.transform(), [&](eng::GameObject& o) {
            if (o.tag() != "palikka") return;
            EXPECT_TRUE(o.tryComponent<eng::RigidBody>()) << o.name() << " is loose";
            crates.emplace_back(&o, o.transform().position());
        });
        ASSERT_GE(crates.size(), 6u);
        for (int i = 0; i < 120; ++i) world.frame(eng::Time::headlessFrame);
        for (const auto& [crate, start] : crates)
            EXPECT_LT(glm::length(crate->transform().position() - start), 0.05f) << crate->name();
        world.clear();
    }
}

// Walks every object of a town's JSON.
void forEachJsonObject(const json& o, const std::function<void(const json&)>& fn) {
    fn(o);
    if (o.contains("children"))
        for (const json& c : o["children"]) forEachJsonObject(c, fn);
}

TEST(TownJson, SameSeedSameTownOtherSeedOtherTown) {
    using Make = json (*)(const json&);
    for (const Make make : {&newcityJson, &pelicityJson}) {
        const json a = make({{"seed", 7}});
        EXPECT_EQ(a.dump(), make({{"seed", 7}}).dump());
        EXPECT_NE(a.dump(), make({{"seed", 8}}).dump());
    }
}

TEST(TownJson, DrawsWithAFewSharedMaterials) {
    using Make = json (*)(const json&);
    for (const Make make : {&newcityJson, &pelicityJson}) {
        std::set<std::string> names;
        int unnamed = 0;
        forEachJsonObject(make({{"seed", 1}}), [&](const json& o) {
            if (!o.contains("components")) return;
            for (const json& c : o["components"]) {
                if (c["type"] != "MeshRenderer") continue;
                for (const json& m : c["fields"]["materials"]) {
                    if (m.value("name", "").empty()) ++unnamed;
                    else names.insert(m["name"].get<std::string>());
                }
            }
        });
        EXPECT_EQ(unnamed, 0);
        EXPECT_LT(names.size(), 70u);
    }
}

// ---- the look from the spawn --------------------------------------------------------------

struct Shot {
    const char* file;
    Placement placement;
};

TEST_F(TownWorld, ChaseViewFromTheSpawnShowsATown) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::RenderSettings settings;
    settings.width = 960;
    settings.height = 540;
    settings.vsync = false;
    std::unique_ptr<eng::Renderer> renderer;
    try {
        renderer = eng::createRenderer(settings);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no offscreen GL: " << e.what();
    }
    if (!renderer->drawsPixels()) GTEST_SKIP() << "renderer draws no pixels";
    const char* keep = std::getenv("KAASU_TOWN_SHOTS");
    const eng::Color sky{0.55f, 0.72f, 0.9f, 1.0f};
    const Shot shots[] = {{"newcity.png", placements[0]}, {"pelicity_map13.png", placements[1]},
                          {"pelicity.png", placements[2]}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        auto& render = world.system<eng::RenderSystem>();
        render.useRenderer(renderer.get());
        place(shot.placement);
        // The bike's chase view: 4.5 m behind and 2 m over it, looking a little down the road.
        const Vec3 ahead = heading(shot.placement.spawnYaw);
        eng::GameObject& cam = world.createObject("camera");
        cam.transform().setPosition(Vec3(0, spawnHeight, 0) - ahead * 4.5f + Vec3(0, 2.0f, 0));
        cam.transform().setEulerAngles({8.0f, shot.placement.spawnYaw, 0.0f});
        eng::Camera& camera = cam.addComponent<eng::Camera>();
        camera.backgroundColor = sky;
        camera.farClipPlane = 1200.0f;
        eng::GameObject& sun = world.createObject("sun");
        sun.transform().setEulerAngles({50.0f, shot.placement.spawnYaw + 60.0f, 0.0f});
        sun.addComponent<eng::Light>();
        eng::SceneLighting& lighting = sun.addComponent<eng::SceneLighting>();
        lighting.ambientLight = {0.45f, 0.47f, 0.52f, 1.0f};
        lighting.fog = true;
        lighting.fogColor = sky;
        lighting.fogStartDistance = 150.0f;
        lighting.fogEndDistance = 700.0f;
        world.frame(eng::Time::headlessFrame);
        world.frame(eng::Time::headlessFrame);
        const eng::Image img = renderer->captureFrame();
        if (keep) render.saveScreenshot((std::filesystem::path(keep) / shot.file).string());
        const eng::RenderStats stats = renderer->stats();
        RecordProperty(std::string(shot.file) + " draw calls", stats.drawCalls);
        RecordProperty(std::string(shot.file) + " vertices", stats.vertices);
        EXPECT_LT(stats.drawCalls, 2000);

        // Ground fills the bottom of the picture; above the horizon stand buildings and trees,
        // and the picture has many colours, not a grey plane under a sky.
        const eng::Rgba8 bg = eng::toRgba8(sky);
        auto isSky = [&](eng::Rgba8 p) {
            return std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) < 40;
        };
        int groundRows = 0;
        int skyline = 0;
        int upper = 0;
        std::set<int> colours;
        for (int y = 0; y < img.height(); y += 2) {
            for (int x = 0; x < img.width(); x += 2) {
                const eng::Rgba8 p = img.at(x, y);
                if (y < img.height() / 4) groundRows += isSky(p) ? 0 : 1;
                if (y > img.height() / 2) {
                    ++upper;
                    skyline += isSky(p) ? 0 : 1;
                }
                colours.insert((p.r / 32) << 6 | (p.g / 32) << 3 | (p.b / 32));
            }
        }
        const int bottomSamples = (img.height() / 4 / 2) * (img.width() / 2);
        EXPECT_GT(groundRows, bottomSamples * 95 / 100);
        EXPECT_GT(skyline, upper / 5) << "the upper half is nearly all sky";
        EXPECT_GT(colours.size(), 25u);
        render.useRenderer(nullptr);
        world.clear();
    }
}

}  // namespace
}  // namespace kaasu

// The minimap's picture of newcity has the town's places where the map's axes put them (world x
// up the picture, world -z across), so a marker placed by the same axes lands on the same place.
namespace kaasu {
namespace {

TEST(TownMap, NewcityPictureShowsThePlacesWhereTheTownHasThem) {
    const int pixels = 256;
    const eng::Image map = newcityMapImage(pixels);
    ASSERT_EQ(map.width(), pixels);
    ASSERT_EQ(map.height(), pixels);
    const auto at = [&](float x, float z) {
        const float perPixel = 2.0f * newcityMapHalf / static_cast<float>(pixels);
        return map.at(static_cast<int>((newcityMapHalf - z) / perPixel), static_cast<int>((x + newcityMapHalf) / perPixel));
    };
    const auto bright = [](eng::Rgba8 p) { return p.r + p.g + p.b; };
    const eng::Rgba8 road = at(newcityGoalAt[0], newcityGoalAt[2]);   // the goal stands on a junction
    const eng::Rgba8 plaza = at(0.0f, 0.0f);
    const eng::Rgba8 pond = at(-200.0f, 100.0f);                     // the park with the pond
    const eng::Rgba8 park = at(100.0f, 100.0f);                      // the spawn's diagonal park
    const eng::Rgba8 block = at(-100.0f, -100.0f);
    EXPECT_GT(bright(road), bright(block) + 200) << "streets are light on dark blocks";
    EXPECT_GT(plaza.r, plaza.b + 40) << "the plaza is sand coloured";
    EXPECT_GT(pond.b, pond.g);
    EXPECT_GT(pond.b, pond.r + 60);
    EXPECT_GT(park.g, park.r + 60);
    EXPECT_GT(park.g, park.b + 60);
    // Swapped axes would put the pond on a block: the mirror place is no park.
    EXPECT_LT(at(100.0f, -200.0f).g, block.g + 30);
    EXPECT_EQ(map.at(0, 0).a, 255);
}

// ---- navigation: the town's mesh, baked where the ride set-up places it ----------------------

constexpr float newcityStreets[] = {-250.0f, -150.0f, -50.0f, 50.0f, 150.0f, 250.0f};
constexpr float navFrame = 1.0f / 60.0f;

TEST_F(TownWorld, EveryNewcityJunctionIsReachableFromThePlaza) {
    place(placements[0]);
    eng::NavSystem& nav = world.system<eng::NavSystem>();
    ASSERT_NE(nav.mesh(), nullptr);
    for (const float x : newcityStreets) {
        for (const float z : newcityStreets) {
            const eng::NavPath p = nav.findPath({0.0f, 0.0f, 0.0f}, {x, 0.0f, z});
            EXPECT_EQ(p.status, eng::NavPathStatus::Complete) << x << "," << z;
            EXPECT_GE(p.length, std::hypot(x, z) - 1.0f) << x << "," << z;
        }
    }
}

TEST_F(TownWorld, ACarDrivesALoopOfEightJunctionsTwiceWithoutStalling) {
    place(placements[0]);
    const Vec3 loop[8] = {{50, 0, 50},   {150, 0, 50},   {150, 0, -50}, {50, 0, -50},
                          {-50, 0, -50}, {-150, 0, -50}, {-150, 0, 50}, {-50, 0, 50}};
    eng::GameObject& car = world.createObject("normalcar");
    eng::NavAgent& agent = car.addComponent<eng::NavAgent>();
    agent.speed = 10.0f;
    agent.radius = 1.0f;
    ASSERT_TRUE(agent.warp({0.0f, 0.0f, 0.0f}));
    int next = 0;
    ASSERT_TRUE(agent.setDestination(loop[next]));
    constexpr float nearWayPoint = 3.0f;   // the next way point is taken this close to the current one
    constexpr float stallSeconds = 3.0f;
    int reached = 0;
    Vec3 lastMoved = car.transform().position();
    float still = 0.0f;
    for (float t = 0.0f; reached < 16 && t < 400.0f; t += navFrame) {
        world.frame(navFrame);
        const Vec3 p = car.transform().position();
        if (glm::length(p - loop[next]) < nearWayPoint) {
            ++reached;
            next = (next + 1) % 8;
            ASSERT_TRUE(agent.setDestination(loop[next])) << "way point " << next;
        }
        if (glm::length(p - lastMoved) > 1.0f) {
            lastMoved = p;
            still = 0.0f;
        } else {
            still += navFrame;
            ASSERT_LT(still, stallSeconds) << "stalled at " << p.x << "," << p.z << " heading for way point " << next;
        }
    }
    EXPECT_EQ(reached, 16);
}

TEST_F(TownWorld, PelicityIsBakedWhereEachRideSetUpPutsIt) {
    for (const Placement& at : {placements[1], placements[2]}) {
        SCOPED_TRACE(at.what);
        place(at);
        eng::NavSystem& nav = world.system<eng::NavSystem>();
        ASSERT_NE(nav.mesh(), nullptr);
        EXPECT_GT(nav.mesh()->polygonCount(), 0);
        // The squares hold the world origin of both placements: the spawn is on the mesh.
        const auto spawn = nav.nearestPoint({0.0f, 0.6f, 0.0f});
        ASSERT_TRUE(spawn.has_value());
        EXPECT_NEAR(spawn->y, 0.0f, 0.2f);
        world.clear();
    }
}

}  // namespace
}  // namespace kaasu

