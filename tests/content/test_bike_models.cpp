// Bike models from the bike table: every one loads with its named parts, and settings the
// drivetrain cannot run with are content errors, not NaNs in a ride.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/generators/bike_generator.h"
#include "content/generators/bike_table.h"
#include "engine/audio/audio_backend.h"
#include "engine/scene/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/BikeControl.h"
#include "game/garage/renderpyoritys.h"
#include "game/garage/rendertiedot.h"
#include "game/game_types.h"

using namespace kaasu;

namespace {

// The game's types on a silent audio backend that makes no clips: enough to load bike templates.
void startBikeTemplates() {
    eng::AudioBackendSettings audio;
    audio.openDevice = false;
    audio.synthesizeClips = false;
    eng::AudioBackend::install(audio);
    registerGameTypes();
}
void stopBikeTemplates() {
    eng::Resources::instance().unloadAll();
    eng::AudioBackend::shutdown();
}

// Every object of a tree, the root first.
std::vector<const eng::Transform*> everyPiece(const eng::Transform& root) {
    std::vector<const eng::Transform*> all{&root};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (int c = 0; c < all[i]->childCount(); ++c) all.push_back(&all[i]->child(c));
    return all;
}

}  // namespace

TEST(BikeModels, EveryBikeOfTheTableLoadsWithItsParts) {
    startBikeTemplates();
    ASSERT_EQ(bikeTable().size(), 21u);
    for (const BikeRow& row : bikeTable()) {
        SCOPED_TRACE(row.resource);
        eng::GameObject& model = eng::Resources::instance().load(row.resource);
        EXPECT_EQ(model.name(), "mopo");
        EXPECT_NE(model.tryComponent<BikeControl>(), nullptr);
        for (const char* part : {"MainBody/bodyframe/AxleFront/WheelFront", "MainBody/bodyframe/AxleBack/WheelBack",
                                 "MainBody/Player", "tuli", "sounds/Low", "sounds/High", "sounds/LowCrashSound",
                                 "Components", "gaugetext3", "eventPoint", "bikerMan",
                                 "MainBody/bodyframe/Handlebar/Lefthandle"})
            EXPECT_NE(model.transform().tryFind(part), nullptr) << part;
        EXPECT_EQ(model.transform().find("tuli").childCount(), 2);
        const BikeControl& c = model.component<BikeControl>();
        EXPECT_GE(c.bikeSetting.cameraSwitchView.size(), 2u);
        ASSERT_EQ(c.bikeSetting.hitGround.size(), 3u);
        EXPECT_EQ(c.bikeSetting.hitGround[0].tag, "Street");
    }
    stopBikeTemplates();
}

// The showroom copies: the same bike to look at, with nothing that rides, sounds or burns, the
// wheels down where they rest under a ridden bike, and the card filled from the table.
TEST(BikeModels, ShowroomCopiesCarryTheCardAndNothingThatRides) {
    startBikeTemplates();
    for (const BikeRow& row : bikeTable()) {
        SCOPED_TRACE(row.resource);
        const eng::GameObject& bike = eng::Resources::instance().load("showroom" + std::to_string(row.number + 1));
        EXPECT_EQ(bike.tag(), "rendermopo");
        const rendertiedot& card = bike.component<rendertiedot>();
        EXPECT_EQ(card.mopo, row.number);
        EXPECT_EQ(card.name, row.name);
        EXPECT_EQ(card.prize, row.price);
        const int base[] = {card.speed, card.acc, card.wheelie, card.grip, card.braking, card.turning, card.stability};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(base[i], row.card[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(bike.transform().tryFind("MainBody/Player"), nullptr);
        EXPECT_EQ(bike.transform().tryFind("sounds"), nullptr);
        EXPECT_NE(bike.transform().tryFind("MainBody/bodyframe/tank"), nullptr);
        for (const eng::Transform* t : everyPiece(bike.transform())) {
            const eng::GameObject& o = t->gameObject();
            EXPECT_EQ(o.tryComponent<BikeControl>(), nullptr) << o.name();
            EXPECT_EQ(o.tryComponent<eng::RigidBody>(), nullptr) << o.name();
            EXPECT_EQ(o.tryComponent<eng::Collider>(), nullptr) << o.name();
            EXPECT_EQ(o.tryComponent<eng::AudioSource>(), nullptr) << o.name();
        }
        const float axle = bike.transform().find("MainBody/bodyframe/AxleBack").localPosition().y;
        EXPECT_NEAR(axle, row.wheelRadius[1], 1e-4f) << "the rear wheel stands on the ground";
    }
    stopBikeTemplates();
}

// What the paint panel reaches on a stand: nine hidden stickers on the tank, the body panels
// under the panel's tag, and the stock rims and fairing in the bike's own colour materials.
TEST(BikeModels, ShowroomCopiesCarryTheStickersAndThePaintableParts) {
    startBikeTemplates();
    for (const BikeRow& row : bikeTable()) {
        SCOPED_TRACE(row.resource);
        const eng::GameObject& bike = eng::Resources::instance().load("showroom" + std::to_string(row.number + 1));
        const eng::Transform* stickers = bike.transform().tryFind("MainBody/bodyframe/stickerparent");
        ASSERT_NE(stickers, nullptr);
        ASSERT_EQ(stickers->childCount(), 9);
        for (int i = 0; i < 9; ++i) EXPECT_FALSE(stickers->child(i).gameObject().activeSelf()) << i;
        EXPECT_EQ(bike.transform().find("MainBody/bodyframe/tank").gameObject().tag(), "body1");
        const std::string n = std::to_string(row.number);
        const std::pair<const char*, std::string> stock[] = {
            {"MainBody/bodyframe/AxleFront/WheelFront/parts1/variant1", "vanne1material_" + n},
            {"MainBody/bodyframe/AxleBack/WheelBack/parts2/variant1", "vanne2material_" + n},
            {"MainBody/bodyframe/parts17/variant1", "bodymaterial_" + n}};
        for (const auto& [path, material] : stock) {
            const eng::Transform* t = bike.transform().tryFind(path);
            ASSERT_NE(t, nullptr) << path;
            EXPECT_EQ(t->gameObject().component<eng::MeshRenderer>().materials.at(0).name, material) << path;
        }
        int rims = 0;
        for (const eng::Transform* t : everyPiece(bike.transform())) {
            EXPECT_NE(t->gameObject().tag(), "body") << t->gameObject().name();
            rims += t->gameObject().tag() == "rim";
        }
        EXPECT_GE(rims, 12) << "the wheels' rims and the rim sockets' variants";
        // The turntable, with its older variant holders left empty.
        EXPECT_NE(bike.tryComponent<renderpyoritys>(), nullptr);
        for (const char* holder : {"putkenpaikka1", "WheelBack1", "WheelFront1", "Steer1"}) {
            const eng::Transform* h = bike.transform().tryFind(std::string("MainBody/bodyframe/") + holder);
            ASSERT_NE(h, nullptr) << holder;
            EXPECT_EQ(h->childCount(), 0) << holder;
        }
    }
    // Bike 6's frame tubes and panels carry the slots the palette dresses.
    const eng::GameObject& six = eng::Resources::instance().load("showroom7");
    EXPECT_EQ(six.transform().find("MainBody/bodyframe/crossirunko").gameObject().component<eng::MeshRenderer>().materials.size(), 2u);
    EXPECT_EQ(six.transform().find("MainBody/bodyframe/Steer").gameObject().tag(), "body1");
    EXPECT_EQ(six.transform().find("MainBody/bodyframe/tank").gameObject().component<eng::MeshRenderer>().materials.size(), 3u);
    // The ride bike has no stickers.
    EXPECT_EQ(eng::Resources::instance().load(bikeTable()[7].resource).transform().tryFind("MainBody/bodyframe/stickerparent"), nullptr);
    stopBikeTemplates();
}

TEST(BikeModels, SettingsTheDrivetrainCannotRunWithAreRejected) {
    struct Case {
        const char* setting;
        const char* error;
    };
    // The first two rows sit exactly on the limit, which is already refused. The first gear is the
    // reverse ratio: [-10] leaves no forward gear, and [10, 9, 6] starts with a positive one.
    const Case cases[] = {
        {R"({"maxSteerAngle": 1})", "bike 3: /setting/maxSteerAngle: expected more than 1 (it divides the steering)"},
        {R"({"shiftUpRPM": 700, "idleRPM": 700})", "bike 3: /setting/shiftUpRPM: expected above idleRPM (it divides the engine pitch)"},
        {R"({"gears": [-10]})", "bike 3: /setting/gears: expected a reverse ratio and at least one forward gear"},
        {R"({"gears": [10, 9, 6]})", "bike 3: /setting/gears/0: expected a negative reverse ratio"},
    };
    for (const auto& c : cases) {
        try {
            validateBikeSetting(nlohmann::json::parse(c.setting), "bike 3");
            ADD_FAILURE() << c.setting;
        } catch (const eng::ContentError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // One reverse and one forward gear are enough, and settings left out, such as idleRPM, are no
    // error.
    EXPECT_NO_THROW(validateBikeSetting(nlohmann::json::parse(R"({"maxSteerAngle": 28, "gears": [-10, 9]})"), "bike 3"));
}

// Every number of a bike has a range a real bike could have; one outside it names the bike, the
// field and the range (a gear ratio of 3e38 made NaN positions, a negative mass a bike that fell
// through the world).
TEST(BikeModels, NumbersOutsideTheirRangeAreContentErrors) {
    const std::string source = std::string(KAASU_SOURCE_DIR) + "/content/bikes/bikes.json";
    std::ifstream in(source);
    const nlohmann::json table = nlohmann::json::parse(in);
    const auto path = std::filesystem::temp_directory_path() / ("kaasu-bikes-" + std::to_string(::getpid()) + ".json");
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* error;
    };
    const Case cases[] = {
        {"/bikes/3/setting/gears/1", 3e38, "bike 3 (Apina Mini): /setting/gears/1: 3e+38 is outside 0.3 to 50"},
        {"/bikes/3/setting/gears/0", 2, "bike 3 (Apina Mini): /setting/gears/0: 2 is outside -50 to -0.5"},
        {"/bikes/3/mass", -1e30, "bike 3 (Apina Mini): /mass: -1e+30 is outside 20 to 1000"},
        {"/bikes/3/mass", 0, "bike 3 (Apina Mini): /mass: 0 is outside 20 to 1000"},
        {"/bikes/3/wheelbase", -1.0, "bike 3 (Apina Mini): /wheelbase: -1 is outside 0.6 to 2.5"},
        {"/bikes/3/wheelRadius/1", 0, "bike 3 (Apina Mini): /wheelRadius/1: 0 is outside 0.15 to 0.6"},
        {"/bikes/3/setting/maxWheelie", 1e9, "bike 3 (Apina Mini): /setting/maxWheelie: 1e+09 is outside 0 to 180"},
        {"/bikes/3/setting/bikePower", -5, "bike 3 (Apina Mini): /setting/bikePower: -5 is outside 0 to 10000"},
        {"/bikes/3/setting/somethingNew", 1e12, "bike 3 (Apina Mini): /setting/somethingNew: 1e+12 is outside -1e+06 to 1e+06"},
        {"/bikes/3/setting/gears", nlohmann::json::array({-10}),
         "bike 3 (Apina Mini): /setting/gears: expected a reverse ratio and 1 to 9 forward ratios"},
    };
    EXPECT_NO_THROW(kaasu::readBikeTable(source));
    for (const Case& c : cases) {
        nlohmann::json broken = table;
        broken[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::ofstream(path) << broken.dump();
        try {
            kaasu::readBikeTable(path.string());
            ADD_FAILURE() << c.pointer;
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), path.string() + ": " + c.error) << c.pointer;
        }
    }
    std::filesystem::remove(path);
}

#include "engine/core/angles.h"
#include "engine/render/camera_math.h"

// From the cockpit view (the camera at "view1", the rider's eyes, looking 5 degrees down as it
// does on the level) every instrument the bike carries sits in the lower half of the picture,
// inside it, and the rev dial is a readable few centimetres, not a wall across the screen.
TEST(BikeModels, TheCockpitInstrumentsSitInTheLowerHalfOfTheCockpitViewAtAReadableSize) {
    startBikeTemplates();
    const glm::ivec2 screen(1280, 720);
    for (const BikeRow& row : bikeTable()) {
        SCOPED_TRACE(row.resource);
        eng::GameObject& model = eng::Resources::instance().load(row.resource);
        const eng::Transform* eyes = model.transform().tryFind("views/view1");
        ASSERT_NE(eyes, nullptr);
        eng::CameraDesc cam;
        cam.position = eyes->position();
        cam.rotation = eng::eulerToQuat(eng::Vec3(5.0f, 0.0f, 0.0f));
        cam.fieldOfView = 60.0f;
        for (const char* name : {"neula3d", "gaugetext", "gaugetext2", "gaugetext3"}) {
            const eng::Transform* g = model.transform().tryFind(name);
            if (!g) continue;
            const eng::Vec3 p = eng::worldToScreen(cam, screen, g->position());
            EXPECT_GT(p.z, cam.nearClip) << name;
            EXPECT_GT(p.x, 0.0f) << name;
            EXPECT_LT(p.x, 1280.0f) << name;
            EXPECT_GT(p.y, 40.0f) << name << ": cut off at the bottom";
            EXPECT_LT(p.y, 360.0f) << name << ": over the road";
        }
        if (const eng::Transform* dial = model.transform().tryFind("neula3d")) {
            const eng::Vec3 right = dial->rotation() * eng::Vec3(0.04f, 0.0f, 0.0f);
            const float across = glm::length(eng::worldToScreen(cam, screen, dial->position() + right) -
                                              eng::worldToScreen(cam, screen, dial->position() - right));
            EXPECT_GT(across, 30.0f);
            EXPECT_LT(across, 130.0f);
        }
    }
}

// The lap clock samples each bike's "Body", and the ghost stands at a sample as the bike stood:
// "Body" sits at the bike root's origin on every model, and the ghost is nothing but see-through
// meshes (no colliders to hit, no behaviour), not itself named "ghost" (the live copy is).
TEST(BikeModels, EveryBikeCarriesTheLapMarkerAndTheGhostIsOnlySeeThroughBody) {
    startBikeTemplates();
    for (const BikeRow& row : bikeTable()) {
        const eng::GameObject& bike = eng::Resources::instance().load(row.resource);
        const eng::Transform& body = bike.transform().find("MainBody/Body");
        EXPECT_LT(glm::length(body.position() - bike.transform().position()), 1e-4f) << row.resource;
    }
    const eng::GameObject& ghost = eng::Resources::instance().load("ghostbike");
    EXPECT_NE(ghost.name(), "ghost");
    int meshes = 0;
    for (const eng::Transform* t : everyPiece(ghost.transform())) {
        const eng::GameObject& o = t->gameObject();
        for (const auto& c : o.components()) {
            const auto* mesh = dynamic_cast<const eng::MeshRenderer*>(c.get());
            ASSERT_NE(mesh, nullptr) << o.name() << " carries something besides its mesh";
            ++meshes;
            for (const eng::MaterialDesc& m : mesh->materials) {
                EXPECT_EQ(m.shader, eng::ShaderKind::Transparent) << o.name();
                EXPECT_LT(m.color.a, 1.0f) << o.name();
            }
        }
    }
    EXPECT_GT(meshes, 8) << "wheels, frame, tank, seat and the rest";
    EXPECT_NE(ghost.transform().tryFind("AxleFront/WheelFront"), nullptr);
    stopBikeTemplates();
}
