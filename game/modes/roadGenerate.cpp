#include "game/modes/roadGenerate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/modes/vehicleScript.h"

namespace kaasu {

using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float setUpDelay = 1.0f;         // seconds before the first tile
constexpr float buildAhead = 80.0f;        // metres: no tile while the last one is this far from the bike
constexpr float levelRollLow = 5.0f;       // degrees: a roll inside (5, 180) is rolled right,
constexpr float levelRollHalf = 180.0f;    // inside (180, 355) rolled left; anything else is level
constexpr float levelRollHigh = 355.0f;
constexpr float carLift = 2.0f;            // metres above the tile's attach point
constexpr float carLaneOffset = 2.0f;      // metres along world x to the right lane, twice that across
constexpr float obstacleDropLift = 5.0f;   // metres above the lane point in world y ...
constexpr float obstacleDropRise = 2.0f;   // ... and then along its own up axis
const char* const roadEnd = "roadEndCoords";
const char* const laneRight = "laneR1";
const char* const laneLeft = "laneL1";

GameObject& requiredTemplate(const eng::Ref<GameObject>& ref, const char* field) {
    if (GameObject* o = ref.get()) return *o;
    throw eng::MissingContent(std::string("no template ") + field);
}

GameObject& pick(eng::World& w, const std::vector<eng::Ref<GameObject>>& list, const char* field) {
    return requiredTemplate(list[static_cast<std::size_t>(w.random().range(0, static_cast<int>(list.size())))], field);
}

}  // namespace

void roadGenerate::start() { world().sendMessage(gameObject(), "findparts"); }

eng::Routine roadGenerate::findparts() {
    co_await eng::wait(setUpDelay);
    eng::World& w = world();
    loadingRoadPrefab = roadPref_Straight;
    GameObject& first = w.instantiate(requiredTemplate(roadPref_Straight, "roadPref_Straight"), lastRoadTilePosition,
                                      eng::eulerToQuat(lastRoadTileEndRotation));
    lastTile = w.tryFind("road_straight(Clone)");
    player = w.tryFind("mopo");
    roadHardess = std::clamp(roadHardess, 0, 100);
    // The first tile keeps a level end and no end marker of its own.
    lastRoadTilePosition = first.transform().find(roadEnd).position();
    ready = 1;
}

// ---- the tile step --------------------------------------------------------------------------------

void roadGenerate::update() {
    if (ready != 1) return;
    if (const GameObject* tile = lastTile.get()) {
        // Without the bike the distance cannot be measured: nothing is built after the first tile.
        const GameObject* bike = player.get();
        if (!bike) return;
        newTileToPlayerDist = glm::distance(tile->transform().position(), bike->transform().position());
    }
    if (newTileToPlayerDist >= buildAhead) {
        hillBuilded = false;
        return;
    }
    eng::Random& random = world().random();
    const int h = hillsPercentage / 10;
    const int a = random.range(0, h);
    const int c = random.range(0, 10 - h);
    if (a > c) {
        hillBuilded = true;
        const int coin = random.range(0, 2);
        const float y = lastRoadTilePosition.y;
        const auto band = static_cast<float>(maxRoadHeight);
        const bool up = y > band ? false : coin == 1 ? true : y < -band;
        loadingRoadPrefab = up ? roadPref_Up : roadPref_Down;
        makeRoadSegment(requiredTemplate(loadingRoadPrefab, up ? "roadPref_Up" : "roadPref_Down"));
    }
    if (!hillBuilded) curveStep();
    hillBuilded = false;
}

void roadGenerate::curveStep() {
    const int lo = std::clamp((roadHardess - 55) / 5, 0, 50);
    const int hi = roadHardess / 5;
    GameObject* tile = curveTemplate(world().random().range(lo, hi));
    if (!tile) return;   // a roll past the extreme curves builds nothing this frame
    loadingRoadPrefab = tile;
    if (!makeRoadSegment(*tile)) return;
    makeSideHills();
    makeSpoilers();
    makeSideProps();
}

GameObject* roadGenerate::curveTemplate(int k) const {
    const eng::Ref<GameObject>* table[] = {
        &roadPref_Straight, &roadPrefR_Light,   &roadPrefL_Light,   &roadPrefR_Easy,
        &roadPrefL_Easy,    &roadPrefR_Medium,  &roadPrefL_Medium,  &roadPrefR_Hard,
        &roadPrefL_Hard,    &roadPrefR_Extreme, &roadPrefL_Extreme,
    };
    if (k < 0 || k >= static_cast<int>(std::size(table))) return nullptr;
    static const char* const names[] = {
        "roadPref_Straight", "roadPrefR_Light",   "roadPrefL_Light",   "roadPrefR_Easy",
        "roadPrefL_Easy",    "roadPrefR_Medium",  "roadPrefL_Medium",  "roadPrefR_Hard",
        "roadPrefL_Hard",    "roadPrefR_Extreme", "roadPrefL_Extreme",
    };
    return &requiredTemplate(*table[k], names[k]);
}

// ---- attaching a tile -----------------------------------------------------------------------------

bool roadGenerate::makeRoadSegment(const GameObject& tile) {
    eng::World& w = world();
    const Vec3 p = lastRoadTilePosition;
    // A rolled last tile is followed by the lean tile that rolls the road back, whatever was chosen.
    const GameObject* chosen = &tile;
    if (const GameObject* last = lastTile.get()) {
        // Read to a thousandth of a degree: angles read back from a rotation carry float noise,
        // and a tile rolled by exactly 5 or 180 must not count as rolled.
        const float roll = std::round(last->transform().eulerAngles().z * 1000.0f) / 1000.0f;
        if (roll > levelRollLow && roll < levelRollHalf) chosen = &requiredTemplate(roadPref_LeanR, "roadPref_LeanR");
        else if (roll > levelRollHalf && roll < levelRollHigh)
            chosen = &requiredTemplate(roadPref_LeanL, "roadPref_LeanL");
    }
    GameObject& copy = w.instantiate(*chosen, p, eng::eulerToQuat(lastRoadTileEndRotation));
    eng::Transform* end = copy.transform().tryFind(roadEnd);
    if (!end) {
        // Without an end marker the end point would stay put and a tile would be stacked on the
        // same spot in every frame: drop the copy and stop.
        eng::logError("roadGenerate.makeRoadSegment: tile \"" + copy.name() + "\" has no child \"roadEndCoords\"; the road stops here");
        w.destroy(copy);
        ready = 0;
        return false;
    }
    lastRoadTileEnd = &end->gameObject();
    lastRoadTilePosition = end->position();
    lastRoadTileEndRotation = end->eulerAngles();
    lastTile = &copy;

    if (trafficCount.empty() || w.random().range(1, 101) > traffic) return true;
    const int side = w.random().range(0, 2);
    GameObject& car = w.instantiate(pick(w, trafficCount, "trafficCount"), Vec3(p.x, p.y + carLift, p.z),
                                    eng::eulerToQuat(lastRoadTileEndRotation));
    eng::Transform& t = car.transform();
    // The lane offsets run along world x, whichever way the road heads.
    t.setPosition(t.position() + Vec3(carLaneOffset, 0.0f, 0.0f));
    if (side == 1) {
        const Vec3 e = t.eulerAngles();
        t.setEulerAngles(Vec3(e.x, e.y + 180.0f, e.z));
        car.component<vehicleScript>().nameWP_GO = laneLeft;
        t.setPosition(t.position() - Vec3(2.0f * carLaneOffset, 0.0f, 0.0f));
    } else {
        car.component<vehicleScript>().nameWP_GO = laneRight;
    }
    return true;
}

// ---- decorations ----------------------------------------------------------------------------------

eng::Transform& roadGenerate::lastTileTransform() const {
    if (GameObject* tile = lastTile.get()) return tile->transform();
    throw eng::MissingContent("no last tile");
}

void roadGenerate::makeSideHills() {
    if (hillsCount.empty()) return;
    eng::World& w = world();
    eng::Random& random = w.random();
    eng::Transform& tile = lastTileTransform();
    const eng::Quat facing = eng::eulerToQuat(lastRoadTileEndRotation);
    auto hill = [&](const char* lane, int from, int to) {
        GameObject& h = w.instantiate(pick(w, hillsCount, "hillsCount"), tile.find(lane).position(), facing);
        eng::Transform& t = h.transform();
        t.setParent(&tile);
        t.translate(Vec3(static_cast<float>(random.range(from, to)), 0.0f, 0.0f));
        t.rotate(Vec3(0.0f, static_cast<float>(random.range(0, 360)), 0.0f));
        const float sx = random.range(0.7f, 1.2f);
        const float sy = random.range(0.7f, 1.2f);
        const float sz = random.range(0.7f, 1.2f);
        t.setLocalScale(Vec3(sx, sy, sz));
    };
    hill(laneRight, 40, 80);
    // Six times in ten a hill on the left as well, 40 to 79 m out.
    if (random.range(0, 10) <= 5) hill(laneLeft, -40, -80);
}

void roadGenerate::makeSpoilers() {
    if (obstaclesCount.empty()) return;
    eng::World& w = world();
    if (w.random().range(1, 101) > spoilers) return;
    eng::Transform& tile = lastTileTransform();
    const char* lane = w.random().range(0, 2) == 1 ? laneRight : laneLeft;
    const Vec3 at = tile.find(lane).position() + Vec3(0.0f, obstacleDropLift, 0.0f);
    GameObject& o = w.instantiate(pick(w, obstaclesCount, "obstaclesCount"), at, eng::eulerToQuat(lastRoadTileEndRotation));
    o.transform().setParent(&tile);
    o.transform().translate(Vec3(0.0f, obstacleDropRise, 0.0f));
}

void roadGenerate::makeSideProps() {
    if (propsCount.empty()) return;
    eng::World& w = world();
    if (w.random().range(1, 101) > sideProps) return;
    eng::Transform& tile = lastTileTransform();
    GameObject& prop = w.instantiate(pick(w, propsCount, "propsCount"), tile.find(laneRight).position(),
                                     eng::eulerToQuat(lastRoadTileEndRotation));
    prop.transform().setParent(&tile);
    // 7 to 9 m right of the right lane, or 12 to 14 m left of it (across the road).
    const int side = w.random().range(0, 2);
    const int along = side == 0 ? w.random().range(7, 10) : w.random().range(-12, -15);
    prop.transform().translate(Vec3(static_cast<float>(along), 0.0f, 0.0f));
}

void registerroadGenerate() {
    eng::Registry::instance()
        .component<roadGenerate>("roadGenerate")
        .field("roadPref_Straight", &roadGenerate::roadPref_Straight)
        .field("roadPrefR_Light", &roadGenerate::roadPrefR_Light)
        .field("roadPrefL_Light", &roadGenerate::roadPrefL_Light)
        .field("roadPrefR_Easy", &roadGenerate::roadPrefR_Easy)
        .field("roadPrefL_Easy", &roadGenerate::roadPrefL_Easy)
        .field("roadPrefR_Medium", &roadGenerate::roadPrefR_Medium)
        .field("roadPrefL_Medium", &roadGenerate::roadPrefL_Medium)
        .field("roadPrefR_Hard", &roadGenerate::roadPrefR_Hard)
        .field("roadPrefL_Hard", &roadGenerate::roadPrefL_Hard)
        .field("roadPrefR_Extreme", &roadGenerate::roadPrefR_Extreme)
        .field("roadPrefL_Extreme", &roadGenerate::roadPrefL_Extreme)
        .field("roadPref_Up", &roadGenerate::roadPref_Up)
        .field("roadPref_Down", &roadGenerate::roadPref_Down)
        .field("roadPref_LeanR", &roadGenerate::roadPref_LeanR)
        .field("roadPref_LeanL", &roadGenerate::roadPref_LeanL)
        .field("hillsCount", &roadGenerate::hillsCount)
        .field("obstaclesCount", &roadGenerate::obstaclesCount)
        .field("propsCount", &roadGenerate::propsCount)
        .field("trafficCount", &roadGenerate::trafficCount)
        .field("roadHardess", &roadGenerate::roadHardess)
        .field("hillsPercentage", &roadGenerate::hillsPercentage)
        .field("traffic", &roadGenerate::traffic)
        .field("spoilers", &roadGenerate::spoilers)
        .field("sideProps", &roadGenerate::sideProps)
        .field("maxRoadHeight", &roadGenerate::maxRoadHeight)
        .field("ready", &roadGenerate::ready)
        .field("lastRoadTilePosition", &roadGenerate::lastRoadTilePosition)
        .field("lastRoadTileEndRotation", &roadGenerate::lastRoadTileEndRotation)
        .routine("findparts", &roadGenerate::findparts);
}

}  // namespace kaasu
