#include "game/garage/sliderpaintchange.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/common/engine_bits.h"

namespace kaasu {

namespace {

constexpr int firstRunBikes = 22;                // bikes 0 to 21; 21's keys are never read
constexpr float darkGrey = 0.1f;                 // chassis and first rim, every channel
constexpr float rim2Blue = 0.3f;                 // the second rim's blue (channel 2)
constexpr float bodyMin = 0.1f;                  // each body channel, both ends possible
constexpr float bodyMax = 0.9f;
constexpr int nameNumbers = 1999999;             // "Gamer0" ... "Gamer1999998"
constexpr float noBestTime = 666.0f;

void writeColour(eng::Preferences& p, const std::string& prefix, float c1, float c2, float c3) {
    p.setFloat(prefix + "1", c1);
    p.setFloat(prefix + "2", c2);
    p.setFloat(prefix + "3", c3);
}

}  // namespace

void sliderpaintchange::start() { alustavarit(); }

void sliderpaintchange::alustavarit() {
    auto& p = eng::Preferences::instance();
    if (p.hasKey("varit")) return;
    p.setInt("varit", 1);
    eng::Random& random = world().random();
    for (int bike = 0; bike < firstRunBikes; ++bike) {
        const std::string b = std::to_string(bike);
        writeColour(p, b + "chassiscolor", darkGrey, darkGrey, darkGrey);
        writeColour(p, b + "rim1color", darkGrey, darkGrey, darkGrey);
        writeColour(p, b + "rim2color", darkGrey, rim2Blue, darkGrey);
        for (int channel = 1; channel <= 3; ++channel)
            p.setFloat(b + "bodycolor" + std::to_string(channel), random.range(bodyMin, bodyMax));
        for (const char* amount : {"nitroamount", "camshaftamount", "wheelamount", "airamount"}) p.setFloat(b + amount, 1.0f);
        for (const char* key : {"rim", "exhaust", "brake", "suspension", "turbo", "nitro", "rimpaid", "exhaustpaid",
                                "brakepaid", "suspensionpaid", "turbopaid", "nitropaid"})
            p.setInt(b + key, 1);
    }
    p.setFloat("reaction", 1.0f);
    for (const char* key : {"besttime4", "besttime4manual", "besttime8", "besttime1"}) p.setFloat(key, noBestTime);
    p.setString("myname", "Gamer" + eng::plainDecimal(static_cast<long long>(random.range(0, nameNumbers))));
    const std::string name = p.getString("myname");
    setText(world().find("nametext"), name);
    p.setString("enemyname30", name);
    p.setInt("helmet", 1);
    p.setInt("visor", 1);
}

void registersliderpaintchange() {
    eng::Registry::instance()
        .component<sliderpaintchange>("sliderpaintchange")
        .field("specialpaint13", &sliderpaintchange::specialpaint13)
        .field("specialpaint0", &sliderpaintchange::specialpaint0)
        .field("vanne1material", &sliderpaintchange::vanne1material)
        .field("vanne2material", &sliderpaintchange::vanne2material)
        .operation("alustavarit", &sliderpaintchange::alustavarit);
}

}  // namespace kaasu
