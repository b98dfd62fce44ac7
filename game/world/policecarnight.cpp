/*
 * Drives a night police car through a search and a hunt. start sends etsii, which fills player and
 * kohde after its wait; update steers and catches with them, and sends etsii again while the bike
 * is missing. On the lead car fixedUpdate adds up timeria, and the repeating Updatedifficult turns
 * that time into stars, speed and groups.
 */
#include "game/world/policecarnight.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/bike/BikeControl.h"
#include "game/common/engine_bits.h"
#include "game/world/car_parts.h"
#include "game/world/police_parts.h"

namespace kaasu {

policecarnight::WantedLevel policecarnight::wantedLevel(float t) {
    constexpr unsigned none = 0u;
    // The bands are tested from the longest time down and each bound is exclusive: exactly 60
    // seconds is still one star, 60.5 gives two. Bit i of the groups stands for child i, so
    // 0b000011 is children 0 and 1 and 0b111100 is children 2 to 5. The top two bands carry speed
    // 0, so the 45 set at three stars stays.
    if (t > 300.0f) return {5, 0.0f, 0b111100u};
    if (t > 200.0f) return {4, 0.0f, 0b000011u};
    if (t > 120.0f) return {3, 45.0f, none};
    // One star is faster than two: the second band slows the hunt down again.
    if (t > 60.0f) return {2, 25.0f, none};
    if (t > 40.0f) return {1, 30.0f, none};
    return {0, 25.0f, none};
}

std::string policecarnight::getawayText(float seconds) { return "Getaway timer:" + eng::formatHash(seconds) + " S."; }

void policecarnight::start() {
    alkupaikka = transform().position();
    if (!agent) agent = gameObject().tryComponent<eng::NavAgent>();
    if (agent) agent->warp(alkupaikka);
    world().sendMessage(gameObject(), "etsii");
    // A time bound passed between two calls takes effect only at the later one.
    if (onkojohtopoliisi == 1) invokeRepeating("Updatedifficult", 10.0f, 10.0f);
}

eng::Routine policecarnight::etsii() {
    co_await eng::wait(2.1f);
    // Each run looks both objects up afresh, so a replaced bike and rider are picked up.
    // Overlapping runs end in the same state, since startSiren leaves a playing siren alone.
    player = world().tryFind("Player");
    kohde = findBike(world());
    ready2 = 1;
    startSiren(gameObject());
}

void policecarnight::update() {
    if (ready2 != 1) return;
    eng::GameObject* bike = kohde.get();
    // A bike marked for destruction already counts as gone, so the car does not steer at it or
    // catch its rider.
    if (bike && bike->destroyPending()) bike = nullptr;
    // Each frame without a bike starts another search; the earliest to finish finds it.
    if (!bike) {
        world().sendMessage(gameObject(), "etsii");
        distance = lostDistance;
        return;
    }
    if (agent) agent->setDestination(bike->transform().position());
    distance = glm::distance(bike->transform().position(), transform().position());
    if (distance < catchDistance) {
        // Being close is not enough: at 2 away a bike at speed 35 rides on, while one at 20 is
        // caught. A bike without a BikeControl is not caught. The call repeats each frame, and
        // PoliceLog merges the repeats.
        const auto* control = bike->tryComponent<BikeControl>();
        if (control && control->speed < catchBelowSpeed) catchRider(world(), player.get(), gameObject());
    }
    // Out of range both the siren and the stored value keep their last setting. Between 50 and 350
    // the formula gives a negative value, which is clamped to silence.
    if (distance < sirenRange) volumevoima2 = setSiren(gameObject(), sirenVolume(volumevoima2, distance));
}

void policecarnight::fixedUpdate() {
    if (onkojohtopoliisi == 1) {
        timeria += eng::Time::fixedDeltaTime;
        // The text shows whole seconds, halves away from zero: rebuilt only when that number changes.
        const long long whole = std::llround(static_cast<double>(timeria));
        // shownSeconds_ starts at -1, so the first step writes the text even though the time
        // rounds to 0. After that 1.4 shows 1 and 1.5 shows 2.
        if (whole != shownSeconds_) {
            shownSeconds_ = whole;
            if (eng::GameObject* text = getawaytimer.get()) setText(*text, getawayText(timeria));
        }
    }
    // The getaway time is counted above this exit, so a lead car without a model still keeps its
    // timer.
    eng::Transform* model = policeModel(gameObject());
    if (!model) return;
    spinWheels(*model, eng::Vec3(0, 0, 1), -5.0f);
    if (++valolaskuri < lightBarSteps) return;
    valolaskuri = 0;
    // valopalaa is read before it flips: at 1, child 6 goes on, child 5 goes off and the field
    // becomes 0; the next swap does the reverse. The two halves are set to opposite states each
    // time.
    const bool sixOn = valopalaa == 1;
    valopalaa = sixOn ? 0 : 1;
    if (eng::Transform* half = model->tryChild(6)) half->gameObject().setActive(sixOn);
    if (eng::Transform* half = model->tryChild(5)) half->gameObject().setActive(!sixOn);
}

void policecarnight::Updatedifficult() {
    const WantedLevel level = wantedLevel(timeria);
    // Stored before the star row is looked up, so the run report has the count even without a row.
    starsLit = level.stars;
    if (eng::GameObject* row = tahdetobjekti.get())
        for (int i = 0; i < 5; ++i)
            if (eng::Transform* star = row->transform().tryChild(i))
                setSprite(star->gameObject(), i < level.stars ? tahtikirkas : tahtihimmee);
    if (level.speed > 0.0f && agent) agent->speed = level.speed;
    if (level.groups == 0u) return;
    eng::GameObject* groups = world().tryFind("poliisijutut");
    if (!groups) return;
    // Groups are only switched on here, so those of an earlier level stay: the four-star step and
    // then the five-star step together switch on all six.
    for (int i = 0; i < 6; ++i)
        if ((level.groups >> i) & 1u)
            if (eng::Transform* g = groups->transform().tryChild(i)) g->gameObject().setActive(true);
}

void policecarnight::backtobase() {
    // The object and its agent are put on the same point, so that the agent does not go on from
    // the old place.
    transform().setPosition(base);
    if (agent) agent->warp(base);
}

void registerpolicecarnight() {
    eng::Registry::instance()
        .component<policecarnight>("policecarnight")
        .field("agent", &policecarnight::agent)
        .field("kohde", &policecarnight::kohde)
        .field("player", &policecarnight::player)
        .field("alkupaikka", &policecarnight::alkupaikka)
        .field("distance", &policecarnight::distance)
        .field("volumevoima2", &policecarnight::volumevoima2)
        .field("ready2", &policecarnight::ready2)
        .field("onkojohtopoliisi", &policecarnight::onkojohtopoliisi)
        .field("timeria", &policecarnight::timeria)
        .field("getawaytimer", &policecarnight::getawaytimer)
        .field("tahdetobjekti", &policecarnight::tahdetobjekti)
        .field("tahtikirkas", &policecarnight::tahtikirkas)
        .field("tahtihimmee", &policecarnight::tahtihimmee)
        .field("valolaskuri", &policecarnight::valolaskuri)
        .field("valopalaa", &policecarnight::valopalaa)
        .operation("Updatedifficult", &policecarnight::Updatedifficult)
        .operation("backtobase", &policecarnight::backtobase)
        .routine("etsii", &policecarnight::etsii);
}

}  // namespace kaasu
