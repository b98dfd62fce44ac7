/*
 * Runs the day check once, from start, and polls the back key each frame. The check compares
 * today's day text with the preference "lastday" and stops there when they match. Past that point
 * it writes the preferences first and only then touches the scene.
 */
#include "game/online/dailybonus.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preferences.h"
#include "engine/services/services.h"
#include "game/common/engine_bits.h"

namespace kaasu {

void dailybonus::start() { newDayCheck(); }

void dailybonus::newDayCheck() {
    auto& prefs = eng::Preferences::instance();
    dayis = std::to_string(world().system<eng::Services>().application().today().day);
    internetday = dayis;
    howmanyday = prefs.hasKey("howmanyday") ? prefs.getInt("howmanyday") : 0;
    if (prefs.hasKey("lastday")) {
        lastday = prefs.getString("lastday");
    } else {
        // The first start is not a new day: it only remembers today.
        prefs.setString("lastday", dayis);
        lastday = dayis;
    }
    // Only the day of the month is compared: the 5th of one month and the 5th of the next are
    // the same day to this check.
    if (lastday == dayis) return;

    // Count, resets and day are all stored before the panel is built, so an exception from the
    // panel code does not make the next start count this day again.
    ++howmanyday;
    prefs.setFloat("dailyrecord", 0.0f);
    prefs.setInt("doublecoinswatched", 0);
    prefs.setInt("testdrivedone", 0);
    prefs.setString("lastday", dayis);
    prefs.setInt("howmanyday", howmanyday);
    lastday = dayis;

    // A stored "chasee5" of whatever value suppresses the panel, and with it the need for a
    // template.
    if (!prefs.hasKey("chasee5")) {
        if (!chaseobj) throw eng::MissingContent("dailybonus: no offer panel template (chaseobj)");
        eng::Transform& canvas = world().find("Canvas").transform();
        eng::GameObject& panel = world().instantiate(*chaseobj, canvas.position(), canvas.rotation());
        panel.transform().setParent(&canvas, false);
        // Set after parenting, so zero means the canvas's own origin.
        panel.transform().setLocalPosition(eng::Vec3(0.0f));
    }
    // Reached only on a new day; on other starts this method leaves coins and its text alone.
    coins = prefs.getInt("coins");
    setText(world().find("coins"), eng::coinText(coins));
}

void dailybonus::update() {
    if (world().system<eng::InputSystem>().input().backPressed()) world().system<eng::Services>().application().quit();
}

void registerdailybonus() {
    eng::Registry::instance()
        .component<dailybonus>("dailybonus")
        .field("howmanyday", &dailybonus::howmanyday)
        .field("dayis", &dailybonus::dayis)
        .field("lastday", &dailybonus::lastday)
        .field("internetday", &dailybonus::internetday)
        .field("coins", &dailybonus::coins)
        .field("chaseobj", &dailybonus::chaseobj);
}

}  // namespace kaasu
