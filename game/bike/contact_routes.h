#pragma once
// What the bike does on entering a trigger volume, kept as data: which trigger a row matches (by
// the trigger's tag, or by its object's name), then its steps in order. A step either calls an
// operation or writes a field of a receiver component, named as the registry names them, on the
// trigger's object, its parent or a named scene object; or it is one of the bike's own rules
// (a stunt zone, the level advance, the ride's coin bonus). A mode or a world piece that owns a
// trigger only registers its component; the bike finds it here by name.
//
// Rows are tried in order and the first that matches decides.
#include <array>
#include <span>
#include <string_view>

namespace eng {
class GameObject;
}

namespace kaasu {

enum class TriggerKey : unsigned char { Tag, ObjectName };
enum class ReceiverAt : unsigned char { Trigger, TriggerParent, Named };
enum class RouteStepKind : unsigned char { Call, SetInt, DestroyTrigger, Zone, LevelAdvance, RideCoins };
// The three coloured stunt zones: red wants a wheelie, green a drift, blue an endo.
enum class StuntZone : unsigned char { Wheelie, Drift, Endo };

struct RouteStep {
    RouteStepKind kind = RouteStepKind::Call;
    const char* component = "";            // registered component name of the receiver
    const char* member = "";               // its operation (Call) or int field (SetInt)
    ReceiverAt at = ReceiverAt::Trigger;
    const char* object = "";               // the scene object, for ReceiverAt::Named
    int value = 0;                         // SetInt: the value; RideCoins: the coins
    StuntZone zone = StuntZone::Wheelie;   // Zone: which rule
};

struct TriggerRoute {
    TriggerKey key = TriggerKey::Tag;
    const char* match = "";
    std::array<RouteStep, 3> steps{};
    int stepCount = 0;

    std::span<const RouteStep> activeSteps() const { return {steps.data(), static_cast<std::size_t>(stepCount)}; }
    bool matches(const eng::GameObject& trigger) const;
};

// A stunt zone's tag and the message its failure shows.
struct ZoneRule {
    const char* tag;
    StuntZone zone;
    const char* message;
};

// The entry table, in the order it is tried.
std::span<const TriggerRoute> triggerRoutes();
// The first row that matches `trigger`, or null.
const TriggerRoute* triggerRouteFor(const eng::GameObject& trigger);

std::span<const ZoneRule> zoneRules();
// The zone rule of a trigger tag ("lava", "driftaus", "endoo"), or null.
const ZoneRule* zoneRuleFor(std::string_view tag);
const ZoneRule& zoneRule(StuntZone zone);

}  // namespace kaasu
