/*
 * Builds the preference keys of the parts shop and turns the paid flags of one bike and slot into
 * the state of the variant buttons. openVariants() reads the flags and applyUnlockLadder() puts
 * its count on the buttons, while the colouring depends only on the variant passed in.
 */
#include "game/garage/parts_panel.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"

namespace kaasu {

namespace {

const eng::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const eng::Color green{0.0f, 1.0f, 0.0f, 1.0f};

eng::GameObject& variantButton(eng::World& world, int index) {
    return world.find("partsmenu2").transform().child(index).gameObject();
}

}  // namespace

std::string partKey(int bike, int slot) { return std::to_string(bike) + "parts" + std::to_string(slot); }
// Slot and variant are joined without a separator: bike 4, slot 11, variant 2 gives
// "4partspaid112". The key stays unambiguous as long as the variant is a single digit.
std::string partPaidKey(int bike, int slot, int variant) {
    return std::to_string(bike) + "partspaid" + std::to_string(slot) + std::to_string(variant);
}

int bikeOnShow(eng::World& world) { return world.find("renderplace").component<rendercamera>().mopo; }
eng::GameObject& previewBike(eng::World& world) { return world.find("mopo33"); }
rendertiedot& previewCard(eng::World& world) { return previewBike(world).component<rendertiedot>(); }

void colourVariantButtons(eng::World& world, int variant) {
    for (int i = 0; i < 5; ++i) variantButton(world, i).component<eng::UiImage>().color = yellow;
    variantButton(world, variant >= 1 && variant <= 5 ? variant - 1 : 0).component<eng::UiImage>().color = green;
}

int openVariants(int bike, int slot) {
    const auto& prefs = eng::Preferences::instance();
    auto paid = [&](int v) { return prefs.getInt(partPaidKey(bike, slot, v)) == 1; };
    // Tested from the top down, so the highest paid variant decides even if lower ones are unpaid:
    // a flag for 3 alone opens four.
    if (paid(5) || paid(4)) return 5;
    if (paid(3)) return 4;
    if (paid(2)) return 3;
    return 2;
}

void applyUnlockLadder(eng::World& world, int bike, int slot) {
    const int open = openVariants(bike, slot);
    if (open == 2) return;   // no flag: the buttons stay as they are
    // Child i is variant i + 1: with open = 3, children 1 and 2 become choosable and 3 and 4 do
    // not. Child 0 is not touched.
    for (int i = 1; i < 5; ++i) variantButton(world, i).component<eng::UiButton>().interactable = i < open;
}

void lockUpperVariants(eng::World& world) {
    for (int i = 2; i < 5; ++i) variantButton(world, i).component<eng::UiButton>().interactable = false;
}

}  // namespace kaasu
