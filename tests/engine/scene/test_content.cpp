// Content loading: objects and components from JSON, references by path, resources with
// overrides, errors that name the file and place, and scene switches at the frame's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/content_loader.h"
#include "engine/scene/content_paths.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"

using namespace eng;
using nlohmann::json;

namespace {

// Plain value struct with no Component base. Holder embeds it by value, and the loader fills it
// from a nested JSON object, including the object reference inside.
struct Wheel {
    static constexpr bool isRecord = true;
    float Radius = 0.3f;
    Ref<GameObject> wheel;
};

struct Holder : Component {
    float maxWheelie = 40.0f;
    // Starts at -1, a count no scene here loads, so the outcomes stay apart: -1 means awake never
    // ran, 0 that it ran before the fields were set, anything else that it saw the loaded count.
    int awakeSawValue = -1;
    int count = 0;
    Ref<GameObject> coins;
    Wheel front;
    std::vector<int> table;
    void awake() override { awakeSawValue = count; }
};

class ContentTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so world starts fresh, while Registry and
    // Resources are process-wide and carry over. SetUp therefore registers the same two types
    // again each time and drops whatever an earlier test left loaded.
    void SetUp() override {
        Registry::instance().record<Wheel>().field("Radius", &Wheel::Radius).field("wheel", &Wheel::wheel);
        Registry::instance()
            .component<Holder>("Holder")
            .field("maxWheelie", &Holder::maxWheelie)
            .field("count", &Holder::count)
            .field("coins", &Holder::coins)
            .field("front", &Holder::front)
            .field("table", &Holder::table);
        // The process id keeps test processes that run at the same time out of one another's
        // folder. Tests within one process share the path, so TearDown has to remove the whole
        // tree.
        dir = std::filesystem::temp_directory_path() / ("kaasu-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "resources");
        std::filesystem::create_directories(dir / "scenes");
        setContentRoot(dir.string());
        Resources::instance().unloadAll();
    }
    void TearDown() override {
        setContentRoot("");
        Resources::instance().unloadAll();
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // next line can load it. The parent folder must exist already; SetUp makes resources and
    // scenes.
    void write(const std::string& rel, const json& j) { std::ofstream(dir / rel) << j.dump(2); }
    // Gives the message of the ContentError, or an empty string when the scene loads, so a case
    // that wrongly succeeds shows up as a mismatch. Other exceptions pass through and fail the
    // test. "scene.json" is just the label used in messages; no such file is written.
    std::string loadError(const json& scene) {
        try {
            ContentLoader(world, &Resources::instance()).loadScene(scene, "scene.json");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path dir;
    World world;
};

TEST_F(ContentTest, BuildsObjectsWithFieldsAndReferencesBeforeAwake) {
    // "mopo/wheelF" names a child of the very object that holds the component, and that child
    // comes later in the text, so the path can be resolved only once the objects exist. wheelF is
    // also inactive, which must not hide it from the lookup.
    const json scene = json::parse(R"({"objects": [
        {"name": "Canvas", "children": [{"name": "coins"}]},
        {"name": "mopo", "tag": "seisoja", "position": [1, 2, 3],
         "components": [{"type": "Holder", "fields": {"maxWheelie": 85, "count": 4, "coins": "Canvas/coins",
                          "front": {"Radius": 0.35, "wheel": "mopo/wheelF"}, "table": [1, 2]}}],
         "children": [{"name": "wheelF", "active": false}]}
    ]})");
    ContentLoader(world, &Resources::instance()).loadScene(scene, "scene.json");
    GameObject& mopo = world.find("mopo");
    Holder& h = mopo.component<Holder>();
    EXPECT_EQ(h.maxWheelie, 85.0f);
    EXPECT_EQ(h.awakeSawValue, 4);   // awake ran after the fields were set
    EXPECT_EQ(h.coins.get(), &world.find("Canvas/coins"));
    EXPECT_FLOAT_EQ(h.front.Radius, 0.35f);
    EXPECT_EQ(h.front.wheel.get(), &mopo.transform().child(0).gameObject());
    EXPECT_FALSE(mopo.transform().child(0).gameObject().activeSelf());
    EXPECT_EQ(mopo.tag(), "seisoja");
    EXPECT_EQ(mopo.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(h.table, (std::vector<int>{1, 2}));
}

TEST_F(ContentTest, ErrorsNameTheFileThePointerAndWhatWasExpected) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // Each scene holds one fault and its message is compared in full: file label, JSON pointer
    // with indexes from zero, then what was expected. A bad maxWheelie in the first component of
    // the first object gives /objects/0/components/0/fields/maxWheelie; a fault at the root gives
    // a bare slash.
    const Case cases[] = {
        {R"({"objects": [{"name": "a", "components": [{"type": "Holder", "fields": {"maxWheelie": "high"}}]}]})",
         "scene.json: /objects/0/components/0/fields/maxWheelie: expected a number"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Holder", "fields": {"count": 1.5}}]}]})",
         "scene.json: /objects/0/components/0/fields/count: expected a whole number"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
         "scene.json: /objects/0/components/0/type: expected a registered component type (not \"Nope\")"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Holder", "fields": {"coins": "missing/x"}}]}]})",
         "scene.json: /objects/0/components/0/fields/coins: expected an existing object \"missing/x\""},
        {R"({"objects": [{"name": "a", "position": [1, 2]}]})", "scene.json: /objects/0/position: expected an array of 3 numbers"},
        {R"({"objects": [{"instance": "nothere"}]})", "scene.json: /objects/0/instance: expected an existing resource \"nothere\""},
        {R"({"things": []})", "scene.json: /: expected a scene {\"objects\": [...]}"},
    };
    for (const auto& c : cases) EXPECT_EQ(loadError(json::parse(c.scene)), c.message) << c.scene;
}

TEST_F(ContentTest, ResourceInstanceTakesOverridesAndKeepsItsTemplate) {
    write("resources/bike.json", json::parse(R"({"name": "bike", "components": [{"type": "Holder", "fields": {"count": 1}}],
        "children": [{"name": "seat", "components": [{"type": "Holder", "fields": {"count": 2}}]}]})"));
    // Overrides are keyed by child name, then component type, then field, so seat, Holder, count
    // turns the file's 2 into 9. The "name" beside "instance" replaces the file's "bike".
    const json scene = json::parse(R"({"objects": [{"instance": "bike", "name": "mopo",
        "overrides": {"seat": {"Holder": {"count": 9}}}}]})");
    ContentLoader(world, &Resources::instance()).loadScene(scene, "scene.json");
    GameObject& mopo = world.find("mopo");
    EXPECT_EQ(mopo.component<Holder>().count, 1);
    EXPECT_EQ(mopo.transform().child(0).gameObject().component<Holder>().count, 9);
    // Seeing 9 here rather than 2 shows that overrides are applied before awake runs on the
    // instance.
    EXPECT_EQ(mopo.transform().child(0).gameObject().component<Holder>().awakeSawValue, 9);
    // The loaded template still holds 2, so the instance above was changed in its own copy and
    // later instances start from the file's values.
    EXPECT_EQ(Resources::instance().load("bike").transform().child(0).gameObject().component<Holder>().count, 2);
    EXPECT_THROW(Resources::instance().load("absent"), MissingContent);
}

// Hostile content must not run the loader or a generator out of stack: files nested past the
// limit are refused with their path, files just inside it load.
TEST_F(ContentTest, DeeplyNestedFilesAreRefusedBeforeTheyAreWalked) {
    // Each level opens an object and an array, so 200 levels put the innermost {} 403 containers
    // deep, counting the root object and its list, and 17000 levels put it 34003 deep.
    auto nestedChildren = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
        text += "{}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return R"({"objects": [)" + text + "]}";
    };
    std::ofstream(dir / "scenes" / "deep.json") << nestedChildren(17000);
    const std::string deep = (dir / "scenes" / "deep.json").string();
    try {
        ContentLoader::readFile(deep);
        ADD_FAILURE() << "a 17000-deep scene was read";
    } catch (const ContentError& e) {
        // The limit is read from ContentLoader, so this check follows a change to it, but the
        // 200-level file below must still fit inside the new value.
        EXPECT_EQ(std::string(e.what()), deep + ": nested deeper than " + std::to_string(ContentLoader::maxDepth));
    }
    std::ofstream(dir / "scenes" / "fine.json") << nestedChildren(200);
    const json fine = ContentLoader::readFile((dir / "scenes" / "fine.json").string());
    ContentLoader(world, &Resources::instance()).loadScene(fine, "fine.json");
    EXPECT_NE(world.tryFind("n"), nullptr);

    // Generator parameters 10000 deep stop at the same limit, before any generator sees them.
    std::string params;
    for (int i = 0; i < 10000; ++i) params += R"({"a": )";
    params += "1";
    for (int i = 0; i < 10000; ++i) params += "}";
    // This generator accepts any parameters, so it would succeed if it were reached; the
    // ContentError expected below has to come from the loading before it.
    Resources::instance().registerGenerator("deepgen", [](World& w, const json&, const std::string& name) -> GameObject& {
        return w.createObject(name);
    });
    std::ofstream(dir / "resources" / "deepres.json") << R"({"generator": "deepgen", "params": )" + params + "}";
    EXPECT_THROW(Resources::instance().load("deepres"), ContentError);
}

TEST_F(ContentTest, GeneratorParametersOfTheWrongTypeNameTheFile) {
    Resources::instance().registerGenerator("typed", [](World& w, const json& params, const std::string& name) -> GameObject& {
        // value() falls back to -1 only when the key is absent. A key that holds text makes it
        // throw a JSON type error, which must reach the caller as a ContentError naming the file.
        const int number = params.value("number", -1);
        return w.createObject(name + std::to_string(number));
    });
    write("resources/typedres.json", json::parse(R"({"generator": "typed", "params": {"number": "three"}})"));
    try {
        Resources::instance().load("typedres");
        ADD_FAILURE() << "a text number was taken";
    } catch (const ContentError& e) {
        // Only the end of the path is matched, because the folder in front of it changes with the
        // process id.
        EXPECT_NE(std::string(e.what()).find("typedres.json: /params: a parameter of the wrong type"), std::string::npos)
            << e.what();
    }
}

TEST_F(ContentTest, SceneLoadTakesEffectAtTheEndOfTheFrame) {
    write("scenes/scene0.json", json::parse(R"({"name": "garage", "objects": [{"name": "renderplace"}]})"));
    write("scenes/scene1.json", json::parse(R"({"name": "ride", "objects": [{"name": "bikespawn"}]})"));
    SceneManager& scenes = world.system<SceneManager>();
    // loadNow switches at once, with no frame run. The ASSERT that follows matters: if
    // "renderplace" had never existed, the later check that it is gone would prove nothing.
    scenes.loadNow(0);
    ASSERT_NE(world.tryFind("renderplace"), nullptr);
    // "ride" is the name inside scene1.json, not the file's name; the index 1 checked below comes
    // with it.
    scenes.loadScene("ride");
    EXPECT_NE(world.tryFind("renderplace"), nullptr);   // still the old scene during this frame
    world.frame(Time::headlessFrame);
    EXPECT_EQ(world.tryFind("renderplace"), nullptr);
    EXPECT_NE(world.tryFind("bikespawn"), nullptr);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_EQ(scenes.activeSceneName(), "ride");
}

TEST_F(ContentTest, AsyncLoadReportsProgressThenSwitches) {
    write("scenes/scene0.json", json::parse(R"({"objects": [{"name": "a"}]})"));
    // There is no scene1.json in this test, so scene numbers may have gaps, and the scene is
    // loaded by number without a "name" of its own.
    write("scenes/scene2.json", json::parse(R"({"objects": [{"name": "b"}]})"));
    SceneManager& scenes = world.system<SceneManager>();
    scenes.loadNow(0);
    auto load = scenes.loadSceneAsync(2);
    float last = load->progress;
    int frames = 0;
    // The cap of 10 frames turns a load that never finishes into a failed check instead of a hang.
    while (!load->isDone && frames < 10) {
        world.frame(Time::headlessFrame);
        EXPECT_GE(load->progress, last);
        last = load->progress;
        ++frames;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1.0f);
    // A load that finished within the first frame would leave a progress display nothing to show,
    // so at least two frames are required.
    EXPECT_GT(frames, 1);
    EXPECT_NE(world.tryFind("b"), nullptr);
    EXPECT_EQ(world.tryFind("a"), nullptr);
}

}  // namespace
