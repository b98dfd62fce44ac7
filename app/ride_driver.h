#pragma once
// Drives a headless ride: hands the garage's preferences to the ride, spawns the chosen bike
// on maps without a ride set-up, plays the control script into the bike's input fields and
// measures the ride for the report.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ride_script.h"
#include "engine/core/world.h"

namespace kaasu {

class BikeControl;

// What the garage leaves before a ride: bike and map numbers, steering by buttons, and the five
// ratings of the bike's card with its saved part variants and tuning.
void writeRideHandOver(int bike, int map);

class RideDriver : public eng::WorldSystem {
public:
    explicit RideDriver(eng::World& world) : world_(world) {}
    int order() const override { return -500; }   // input, before the components' steps

    // A scripted ride control: throttle and the others are held until changed, shifts act once.
    void control(const RideEvent& e);
    // Window rides: on a scene without on-screen buttons the driver rides from the named buttons
    // of the desktop binding table (elsewhere the table presses the scene's buttons).
    void setKeyboard(bool on) { keyboard_ = on; }
    // Creates bike `bike` as "mopo" at "spawnplace" (maps whose scene has no ride set-up).
    void spawnBike(int bike);

    void beginFrame(eng::World&) override;
    void fixedStep(eng::World&) override;
    // Keeps "Main Camera" behind the bike while no ride camera follows it.
    void animate(eng::World&) override;

    float topSpeed() const { return topSpeed_; }
    float distance() const { return distance_; }
    int maxGear() const { return maxGear_; }
    float maxWheelie() const { return maxWheelie_; }
    eng::Vec3 spawnPosition() const { return spawnPosition_; }
    eng::Vec3 spawnEuler() const { return spawnEuler_; }

    // Every payment of the bike: the physics step it came in (steps completed before it), the
    // coins and the text of the popup it raised ("" when it raised none).
    struct Payment {
        std::int64_t step = 0;
        int coins = 0;
        std::string text;
    };
    const std::vector<Payment>& payments() const { return payments_; }
    // The run time (unscaled seconds) of each fall: every time a seated rider is thrown off.
    const std::vector<double>& crashes() const { return crashes_; }

private:
    BikeControl* bike() const;
    void listenToPayments(BikeControl& b);
    void listenToFalls(BikeControl& b);
    void notePayment(int coins);

    eng::World& world_;
    struct Held {
        bool throttle = false;
        bool brake = false;
        float steer = 0.0f;
        bool leanBack = false;
        bool leanForward = false;
        bool nitro = false;
    };
    Held held_;
    Held written_;                  // what was last written to the bike
    // Generation-checked: a bike a restart makes in the old one's memory still counts as new.
    eng::Ref<BikeControl> lastBike_;
    bool keyboard_ = false;
    bool spawnSeen_ = false;
    eng::Vec3 spawnPosition_{0.0f};
    eng::Vec3 spawnEuler_{0.0f};
    float topSpeed_ = 0.0f;
    float distance_ = 0.0f;
    int maxGear_ = 0;
    float maxWheelie_ = 0.0f;
    std::vector<Payment> payments_;
    std::vector<double> crashes_;
    eng::Ref<eng::GameObject> lastPopup_;   // the popup the last payment raised
};

// Adds "top_speed", "distance_m", "gear", "max_gear", "odometer", "coins", "crashed", the
// bike's "payments" and the ride "records" as saved after the ride.
void addRideReport();

}  // namespace kaasu
