#pragma once
// Names of the clips the synthesizer makes at start, as content and game code refer to them.
// "loop" clips repeat seamlessly and are meant for looping sources; the rest are one-shots.
#include <string_view>

namespace eng::clips {

// A small scooter engine and a big four-stroke, each at idle, low and high revs (loops).
inline constexpr std::string_view engineSmallIdle = "engine_small_idle";
inline constexpr std::string_view engineSmallLow = "engine_small_low";
inline constexpr std::string_view engineSmallHigh = "engine_small_high";
inline constexpr std::string_view engineBigIdle = "engine_big_idle";
inline constexpr std::string_view engineBigLow = "engine_big_low";
inline constexpr std::string_view engineBigHigh = "engine_big_high";

inline constexpr std::string_view crash = "crash";
inline constexpr std::string_view coin = "coin";
inline constexpr std::string_view cheer1 = "cheer_1";
inline constexpr std::string_view cheer2 = "cheer_2";
inline constexpr std::string_view cheer3 = "cheer_3";
inline constexpr std::string_view click = "click";
inline constexpr std::string_view cashRegister = "cash_register";
inline constexpr std::string_view spray = "spray";
inline constexpr std::string_view woodBreak = "wood_break";
inline constexpr std::string_view explosion = "explosion";
inline constexpr std::string_view tailScrape = "tail_scrape";      // loop
inline constexpr std::string_view tyreScreech = "tyre_screech";    // loop
inline constexpr std::string_view turboWhistle = "turbo_whistle";
inline constexpr std::string_view turboBlowOff = "turbo_blow_off";
inline constexpr std::string_view plateScrape = "plate_scrape";    // loop
inline constexpr std::string_view backfire = "backfire";
inline constexpr std::string_view policeSiren = "police_siren";    // loop
inline constexpr std::string_view catMeow = "cat_meow";
inline constexpr std::string_view pigOink = "pig_oink";
inline constexpr std::string_view fire = "fire";                   // loop
inline constexpr std::string_view nitro = "nitro";                 // loop
inline constexpr std::string_view gearShift = "gear_shift";
inline constexpr std::string_view startBeep = "start_beep";        // a short beep of start lights
inline constexpr std::string_view startGo = "start_go";            // the long, higher "go" beep

// Music loops, made on background threads at start.
inline constexpr std::string_view music1 = "music_1";  // relaxed, C major, 96 bpm
inline constexpr std::string_view music2 = "music_2";  // driving, A minor, 124 bpm
inline constexpr std::string_view music3 = "music_3";  // laid-back shuffle, D major, 84 bpm

}  // namespace eng::clips
