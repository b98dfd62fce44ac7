// The parts shop on the real garage scene: opening a slot, the unlock ladder, previews that
// change the bike and its card at once, the carbon finishes, fitting, showing the saved parts and
// the router's open and close of the shop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/common/engine_bits.h"
#include "game/garage/parts_look.h"
#include "game/garage/partsinfoo.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/saveparts.h"
#include "game/garage/selectparts.h"
#include "game/garage/showoptions2.h"
#include "game/garage/showpartsselect.h"
#include "game/garage/sliderpaintchange.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

// The tests compare colours exactly, so these digits must be the very floats the buttons get:
// 235/255 for the green part and 4/255 for the blue.
const eng::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const eng::Color green{0.0f, 1.0f, 0.0f, 1.0f};

// A test walks the path garage, openShop, openSlot, preview, fit, and the helpers look their scene
// objects up by name at the time of the call. Nothing is cached, so they still work after a second
// garage().
class PartsShop : public kaasu::testing::MenuFixture {
protected:
    void garage(int bike) { returningGarage(bike); }
    void openShop() { world.find("openpartsmenu").component<showoptions2>().showopti(); }
    void closeShop() { world.find("closepartsmenu").component<showoptions2>().hideoptions(); }
    void openSlot(int slot) { world.find("partstype" + std::to_string(slot)).component<showpartsselect>().selectpartss(); }
    // Variants count from 1 here but the buttons of variantButton() from 0, so preview(2) goes
    // with variantButton(1).
    void preview(int variant) { world.find("buyparts" + std::to_string(variant)).component<selectparts>().select2(); }
    saveparts& fitButton() { return world.find("savepartsbutton").component<saveparts>(); }
    void fit() { fitButton().saveparts2(); }
    eng::GameObject& variantButton(int index) { return world.find("partsmenu2").transform().child(index).gameObject(); }
    // Which of the five variant buttons can be chosen.
    std::vector<int> choosable() {
        std::vector<int> open;
        for (int i = 0; i < 5; ++i)
            if (variantButton(i).component<eng::UiButton>().interactable) open.push_back(i);
        return open;
    }
    eng::Color buttonColour(int index) { return variantButton(index).component<eng::UiImage>().color; }
    eng::GameObject& model() { return world.find("mopo33"); }
    rendertiedot& card() { return model().component<rendertiedot>(); }
    const sliderpaintchange& paints() { return world.find("savepaintbutton").component<sliderpaintchange>(); }
    eng::Color colourOf(eng::GameObject& o) {
        std::vector<eng::MeshRenderer*> r;
        o.componentsInChildren(r, true);
        return r.at(0)->materialArray().shared(0)->color;
    }
    int shownVariant(int slot) {
        eng::GameObject& socket = modelPart(model(), "parts" + std::to_string(slot));
        // Adds a digit for an active child, so a wrong mix shows in the failure text: variants 2
        // and 5 together give 25, and none gives 0.
        int shown = 0;
        for (int i = 0; i < 5; ++i)
            if (socket.transform().child(i).gameObject().activeSelf()) shown = shown * 10 + i + 1;
        return shown;   // 1..5 when exactly one shows
    }
    std::vector<eng::GameObject*> tagged(const char* tag) {
        std::vector<eng::GameObject*> out;
        world.findAllWithTag(tag, out);
        return out;
    }
};

TEST_F(PartsShop, AFreshSlotShowsTheStockPartGreenWithVariantsOneAndTwoChoosable) {
    garage(5);
    openShop();
    openSlot(5);
    EXPECT_EQ(buttonColour(0), green);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(buttonColour(i), yellow) << i;
    EXPECT_EQ(choosable(), (std::vector<int>{0, 1}));
    EXPECT_EQ(world.find("partsmenu2").transform().localPosition(), world.find("menuparent2").transform().localPosition());
    for (int slot = 1; slot <= 19; ++slot) EXPECT_EQ(shownVariant(slot), 1) << slot;
}

TEST_F(PartsShop, TheLadderOpensOneVariantPastTheHighestFitted) {
    struct Case {
        int paidVariant;   // 0: no flag
        std::vector<int> open;
    };
    // A paid variant opens itself, those below it and one more: 3 gives indices 0 to 3. Variant 5
    // has nothing above it, so its list is the same as for 4.
    const Case cases[] = {{0, {0, 1}}, {2, {0, 1, 2}}, {3, {0, 1, 2, 3}}, {4, {0, 1, 2, 3, 4}}, {5, {0, 1, 2, 3, 4}}};
    garage(5);
    openShop();
    for (const Case& c : cases) {
        // Writes all five flags, which clears the one from the previous case. With 4 paid and 2
        // and 3 at zero the row still opens fully, so the highest flag counts and not an unbroken
        // run.
        for (int v = 1; v <= 5; ++v) prefs().setInt("5partspaid3" + std::to_string(v), v == c.paidVariant ? 1 : 0);
        openSlot(3);
        EXPECT_EQ(choosable(), c.open) << "paid " << c.paidVariant;
    }
}

TEST_F(PartsShop, FittingVariantTwoOfSlotFiveOpensVariantThreeOfThatSlotOnly) {
    garage(5);
    openShop();
    openSlot(5);
    preview(2);
    fit();
    EXPECT_EQ(prefs().getInt("5parts5"), 2);
    // The key is made of the bike, "partspaid", the slot and the variant, here 5, 5 and 2. The key
    // above it holds the variant now fitted to the slot.
    EXPECT_EQ(prefs().getInt("5partspaid52"), 1);
    EXPECT_EQ(choosable(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(buttonColour(1), green);
    EXPECT_EQ(buttonColour(0), yellow);
    openSlot(6);
    EXPECT_EQ(choosable(), (std::vector<int>{0, 1}));
}

TEST_F(PartsShop, FittingWithNoCoinsKeepsZeroAndSavesTheSlotTheFlagAndTheBike) {
    prefs().setInt("coins", 0);
    garage(5);
    openShop();
    openSlot(7);
    preview(2);
    EXPECT_EQ(*shownText(world.find("savepartsbutton").transform().child(1).gameObject()), "0");
    // Moves the saved bike away from 5, so the 5 expected below has to come from the fit.
    prefs().setInt("mopo", 0);
    fit();
    EXPECT_EQ(prefs().getInt("coins"), 0);
    EXPECT_EQ(*shownText(world.find("coins")), "0");
    EXPECT_EQ(prefs().getInt("5parts7"), 2);
    EXPECT_EQ(prefs().getInt("5partspaid72"), 1);
    EXPECT_EQ(prefs().getInt("mopo"), 5);
    EXPECT_EQ(*shownText(world.find("savepartsbutton").transform().child(1).gameObject()), "");
}

TEST_F(PartsShop, APreviewShowsTheModelAndRatesTheBikeAtOnceAndClosingForgetsIt) {
    garage(5);
    const int stockAcc = card().totalacc;
    const int stockSpeed = card().totalspeed;
    openShop();
    openSlot(7);
    preview(2);
    // paidparts counts from 0, so slot 7 is entry 6.
    EXPECT_EQ(card().paidparts[6], 2);
    EXPECT_EQ(shownVariant(7), 2);
    // One changed total is enough, since a part need not affect both.
    EXPECT_TRUE(card().totalacc != stockAcc || card().totalspeed != stockSpeed);
    EXPECT_EQ(prefs().getInt("arvoacc"), card().totalacc);
    closeShop();
    // Nothing was fitted: the card rates the saved (stock) slot again and the model shows it.
    EXPECT_EQ(card().paidparts[6], 1);
    EXPECT_EQ(card().totalacc, stockAcc);
    EXPECT_EQ(card().totalspeed, stockSpeed);
    // The card is checked straight after closing, but the model gets 0.3 seconds to go back.
    seconds(0.3f);
    EXPECT_EQ(shownVariant(7), 1);
    EXPECT_EQ(world.find("partsmenu").transform().localPosition(), eng::Vec3(9990.0f, 150.0f, 0.0f));
    EXPECT_TRUE(world.find("mapsmenu").activeSelf());
}

TEST_F(PartsShop, CarbonChassisPaintsEveryChassisPartAndALowerVariantPutsThePlainPaintBack) {
    // Slot 11, variant 5: with this flag the ladder opens all five buttons, the carbon one among
    // them.
    prefs().setInt("5partspaid115", 1);
    garage(5);
    openShop();
    openSlot(11);
    preview(5);
    // Without this the loops below would pass with no chassis object to look at.
    ASSERT_FALSE(tagged("chassis").empty());
    for (eng::GameObject* o : tagged("chassis")) EXPECT_EQ(colourOf(*o), paints().specialpaint13.color) << o->name();
    preview(3);
    for (eng::GameObject* o : tagged("chassis")) EXPECT_EQ(colourOf(*o), paints().specialpaint0.color) << o->name();
}

TEST_F(PartsShop, BikeTwentysSecondRimRingTakesSavedCarbonRimsButNotAPreview) {
    // The saved slot is set but not the paid flag, so the first half of the test rests on the
    // saved value alone.
    prefs().setInt("20parts1", 5);
    garage(20);
    eng::GameObject& ring = modelPart(model(), "vannekehaetu2");
    const eng::Color before = colourOf(ring);
    fitButton().showSavedParts();
    EXPECT_EQ(colourOf(ring), paints().specialpaint13.color);
    EXPECT_EQ(shownVariant(1), 5);

    garage(20);
    prefs().setInt("20partspaid15", 1);
    eng::GameObject& fresh = modelPart(model(), "vannekehaetu2");
    openShop();
    openSlot(1);
    preview(5);
    // Slot 1 is still saved as 5 here, so neither opening the garage nor the preview may paint
    // this ring. The other ring does take the previewed paint.
    EXPECT_EQ(colourOf(fresh), before);
    EXPECT_EQ(colourOf(modelPart(model(), "vannekehaetu")), paints().specialpaint13.color);
}

TEST_F(PartsShop, EveryFullStopOfADescriptionBreaksTheLine) {
    garage(5);
    // The second text belongs to variant 2. A full stop becomes a line break and the space after
    // it stays, hence the space before "Fast" below.
    world.find("partsinfoo").component<partsinfoo>().partsinfo4 = {"Stock.", "Light. Fast."};
    openShop();
    openSlot(4);
    preview(2);
    EXPECT_EQ(*shownText(world.find("partinfotext")), "Light\n Fast\n");
    openSlot(4);
    EXPECT_EQ(*shownText(world.find("partinfotext")), "");
}

// Faults that would fit or show the wrong part.
TEST_F(PartsShop, ASaveFitsOnlyWhatWasPreviewedInTheOpenSlot) {
    // With variant 4 paid, variant 5 of slot 3 is open and can be previewed.
    prefs().setInt("5partspaid34", 1);
    garage(5);
    openShop();
    openSlot(3);
    preview(5);
    openSlot(8);   // another slot, nothing previewed there
    fit();
    EXPECT_FALSE(prefs().hasKey("5parts8"));
    EXPECT_FALSE(prefs().hasKey("5parts3"));
    // The key that a preview carried over from slot 3 would have written.
    EXPECT_FALSE(prefs().hasKey("5partspaid85"));
}

TEST_F(PartsShop, ShowingTheSavedPartsKeepsTheOpenSlotForTheNextSave) {
    // Gives showSavedParts() a slot to show that is neither stock nor the open one, so losing
    // track of slot 2 would be noticed.
    prefs().setInt("5parts12", 3);
    garage(5);
    openShop();
    openSlot(2);
    preview(2);
    fitButton().showSavedParts();
    fit();
    EXPECT_EQ(prefs().getInt("5parts2"), 2);
    EXPECT_EQ(prefs().getInt("5parts12"), 3);
    EXPECT_EQ(shownVariant(12), 3);
}

TEST_F(PartsShop, AStoredVariantOutsideOneToFiveShowsAndColoursTheStockPart) {
    // The socket has five children and 9 names none of them, so the model and the buttons must
    // both fall back to index 0.
    prefs().setInt("5parts9", 9);
    garage(5);
    fitButton().showSavedParts();
    EXPECT_EQ(shownVariant(9), 1);
    openShop();
    openSlot(9);
    EXPECT_EQ(buttonColour(0), green);
}

}  // namespace
