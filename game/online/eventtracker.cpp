/*
 * Turns garage actions into analytics events. The methods without data go through sendPlain, the
 * others build their own parameter list, and both routes end in send, which fetches the analytics
 * client from the world on every call. Nothing is kept in the component, so the events can be sent
 * in whatever order.
 */
#include "game/online/eventtracker.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/services/services.h"

namespace kaasu {

namespace {

// Reads one whole-number preference at the moment of the call. The cast to long long gives
// AnalyticsValue a number, where sendPlain gives it a std::string.
eng::AnalyticsValue stored(const char* key) {
    return static_cast<long long>(eng::Preferences::instance().getInt(key));
}

void send(eng::World& world, const char* name, const eng::AnalyticsParams& params) {
    world.system<eng::Services>().analytics().event(name, params);
}

}  // namespace

// The name serves twice, as event and as parameter key: restart sends the event "restart" with the
// single key "restart".
void eventtracker::sendPlain(const char* name) { send(world(), name, {{name, std::string()}}); }

void eventtracker::rankinglistaan() { sendPlain("rankinglistaan"); }
void eventtracker::rankinglistaan2() { sendPlain("rankinglistaan2"); }
void eventtracker::avaapartsmenun() { sendPlain("avaapartsmenun"); }
void eventtracker::shadows() { sendPlain("shadows"); }
void eventtracker::avaapaintmenun() { sendPlain("avaapaintmenun"); }
void eventtracker::avaatriplan() { sendPlain("avaatriplan"); }
void eventtracker::ostaapartsin() { sendPlain("ostaapartsin"); }
void eventtracker::ostaapaintin() { sendPlain("ostaapaintin"); }
void eventtracker::invitee() { sendPlain("invitee"); }
void eventtracker::faceleaderiin() { sendPlain("faceleaderiin"); }
void eventtracker::experttiin() { sendPlain("experttiin"); }
void eventtracker::sharee() { sendPlain("sharee"); }
void eventtracker::restart() { sendPlain("restart"); }

// Parameter names and preference keys differ here: with 1200 stored under "coins" and 3 under
// "mopo", the event carries coinssei 1200 and bike 3.
void eventtracker::bikesiin() { send(world(), "bikesiin", {{"coinssei", stored("coins")}, {"bike", stored("mopo")}}); }
void eventtracker::tracks() { send(world(), "tracks", {{"track", stored("maa")}}); }
void eventtracker::doublecoins() { send(world(), "doublecoins", {{"coins", stored("coins")}}); }
// dailybonus::newDayCheck raises "howmanyday", so an event sent before that check on a new day
// still carries the old count.
void eventtracker::playday() { send(world(), "playday", {{"dayis", stored("howmanyday")}}); }

void registereventtracker() {
    eng::Registry::instance()
        .component<eventtracker>("eventtracker")
        .operation("rankinglistaan", &eventtracker::rankinglistaan)
        .operation("rankinglistaan2", &eventtracker::rankinglistaan2)
        .operation("avaapartsmenun", &eventtracker::avaapartsmenun)
        .operation("shadows", &eventtracker::shadows)
        .operation("avaapaintmenun", &eventtracker::avaapaintmenun)
        .operation("avaatriplan", &eventtracker::avaatriplan)
        .operation("ostaapartsin", &eventtracker::ostaapartsin)
        .operation("ostaapaintin", &eventtracker::ostaapaintin)
        .operation("bikesiin", &eventtracker::bikesiin)
        .operation("tracks", &eventtracker::tracks)
        .operation("invitee", &eventtracker::invitee)
        .operation("faceleaderiin", &eventtracker::faceleaderiin)
        .operation("experttiin", &eventtracker::experttiin)
        .operation("sharee", &eventtracker::sharee)
        .operation("doublecoins", &eventtracker::doublecoins)
        .operation("restart", &eventtracker::restart)
        .operation("playday", &eventtracker::playday);
}

}  // namespace kaasu
