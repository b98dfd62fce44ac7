// The rider's helmet: the garage's helmet panel on the real garage scene, the riding rider
// dressed from the saved choice in the real riding scene, and the rename of an older model's
// "helmet1" on a world of a few objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/common/engine_bits.h"
#include "game/garage/savehelmet.h"
#include "game/garage/showoptions2.h"
#include "game/ride/restart.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;

namespace {

// Depth-first below `root`, inactive objects included.
eng::GameObject* below(eng::GameObject& root, const std::string& name) {
    // Each child is tested by name before its own subtree, and the subtree before the next
    // sibling, so the first match in hierarchy order wins. The root itself is not tested, and null
    // means no descendant has the name.
    for (eng::Transform* c : root.transform().children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (eng::GameObject* g = below(c->gameObject(), name)) return g;
    }
    return nullptr;
}

// Slot 0 carries the helmet's colour and slot 1 its visor, the order expectLook relies on.
eng::Color slotColour(eng::GameObject& helmet, int slot) { return helmet.component<eng::MeshRenderer>().material(slot).color; }

class RiderHelmet : public kaasu::testing::MenuFixture {
protected:
    // "helmettype" is not written here, so a test that wants a certain model sets it itself.
    void freshInstall() {
        prefs().setInt("helmet", 1);
        prefs().setInt("visor", 1);
    }
    void openRiderPanel() {
        returningGarage(3);
        world.find("openridermenu").component<showoptions2>().showopti();
    }
    savehelmet& button() { return world.find("savehelmetbutton").component<savehelmet>(); }
    // Which of the head holder's children are shown.
    std::vector<bool> shown(eng::GameObject& holder) {
        // One entry per child in hierarchy order, so the length counts too: the garage rider has
        // four children, the riding head five.
        std::vector<bool> out;
        for (int i = 0; i < holder.transform().childCount(); ++i) out.push_back(holder.transform().child(i).gameObject().activeSelf());
        return out;
    }
    eng::GameObject& garageRider() { return world.find("player1"); }
    // The search starts at the bike because walkers have heads of the same name, which a search of
    // the whole world could return instead. The leading space is part of the name. The result is
    // dereferenced at once, so the ride must already be loaded.
    eng::GameObject& ridingHead() { return *below(world.find("mopo"), " Head"); }
    // The ride, one second and a little after the bike spawned, when the bike has dressed its rider.
    void rideDressed(int map) {
        ride(1, map, 3);
        // The extra 0.2 s carries the clock past the one-second wait before dressing.
        seconds(1.2f);
    }
    // The colour and visor on the helmet of the shown model.
    void expectLook(eng::GameObject& holder, int colour, int visor) {
        eng::GameObject* helmet = nullptr;
        // Only the four helmet models are looked at. The riding head's fifth child, the bare head,
        // is left out, so with type 5 the helmet stays null and the assertion below fails.
        for (int i = 0; i < 4; ++i)
            if (holder.transform().child(i).gameObject().activeSelf()) helmet = below(holder.transform().child(i).gameObject(), "helmet");
        ASSERT_NE(helmet, nullptr);
        const savehelmet& looks = button();
        // The expected colours come from the button's own materials, not from numbers written
        // here, so a retinted material does not break the tests. Both scenes need a
        // "savehelmetbutton" for this.
        EXPECT_EQ(slotColour(*helmet, 0), looks.colourMaterial(colour)->color);
        EXPECT_EQ(slotColour(*helmet, 1), looks.visorMaterial(visor)->color);
    }
};

TEST_F(RiderHelmet, AFreshInstallWearsModelOneInColourOneWithVisorOneInTheGarageAndTheRide) {
    freshInstall();
    openRiderPanel();
    EXPECT_TRUE(world.find("driverplace").transform().child(0).gameObject().activeSelf());
    EXPECT_EQ(shown(garageRider()), (std::vector<bool>{true, false, false, false}));
    expectLook(garageRider(), 1, 1);
}

TEST_F(RiderHelmet, TheRideDressesTheRidersOwnHeadNotAWalkersInTown) {
    freshInstall();
    // Types count from 1 and children from 0: type 3 shows child 2, hence the third true below.
    prefs().setInt("helmettype", 3);
    prefs().setInt("helmet", 4);
    prefs().setInt("visor", 2);
    rideDressed(1);   // the town, full of walkers with heads of the same name
    EXPECT_EQ(shown(ridingHead()), (std::vector<bool>{false, false, true, false, false}));
    expectLook(ridingHead(), 4, 2);
}

TEST_F(RiderHelmet, NoHelmetBaresTheRidersHeadInTheRideAndShowsNoModelInTheGarage) {
    prefs().setInt("helmettype", 5);
    rideDressed(0);
    eng::GameObject& head = ridingHead();
    EXPECT_EQ(shown(head), (std::vector<bool>{false, false, false, false, true}));
    // The crash's fly distance and the chasers still find the head by its "helmet".
    eng::GameObject* found = world.tryFind("helmet");
    ASSERT_NE(found, nullptr);
    // The parent check proves the object found is the bare head's own "helmet" and not one inside
    // a switched-off model.
    EXPECT_EQ(&found->transform().parent()->gameObject(), &head.transform().child(4).gameObject());

    // The same saved type 5 now meets a holder with only four children, so no child matches and
    // all stay off.
    openRiderPanel();
    EXPECT_EQ(shown(garageRider()), (std::vector<bool>{false, false, false, false}));
}

TEST_F(RiderHelmet, ChoicesWithoutAHelmetChangeTheNumbersAndPaintNothing) {
    freshInstall();
    openRiderPanel();
    // Held by reference before the type changes, since type 5 switches this model off; below()
    // would still reach it there.
    eng::GameObject& roadHelmet = *below(garageRider().transform().child(0).gameObject(), "helmet");
    // Copied by value, so later painting cannot alter what is compared against.
    const eng::Color before[2] = {slotColour(roadHelmet, 0), slotColour(roadHelmet, 1)};
    savehelmet& b = button();
    // The type must change first: while model one is still shown, the colour and visor choices
    // would repaint it.
    b.ishelmettype<5>();
    b.ishelmet<4>();
    b.isvisor<2>();
    EXPECT_EQ(slotColour(roadHelmet, 0), before[0]);
    EXPECT_EQ(slotColour(roadHelmet, 1), before[1]);
    b.savehelmetnow();
    EXPECT_EQ(prefs().getInt("helmettype"), 5);
    EXPECT_EQ(prefs().getInt("helmet"), 4);
    EXPECT_EQ(prefs().getInt("visor"), 2);
}

TEST_F(RiderHelmet, ASaveIsFreeRemembersWhatWasWornAndEmptiesTheButtonUntilTheNextChoice) {
    freshInstall();
    prefs().setInt("coins", 12345);
    openRiderPanel();
    savehelmet& b = button();
    eng::GameObject& label = world.find("savehelmetbutton").transform().child(0).gameObject();
    eng::GameObject& price = world.find("savehelmetbutton").transform().child(1).gameObject();
    b.ishelmettype<3>();
    b.ishelmet<4>();
    b.isvisor<2>();
    EXPECT_EQ(shown(garageRider()), (std::vector<bool>{false, false, true, false}));
    expectLook(garageRider(), 4, 2);   // shown at once, before any save
    EXPECT_EQ(*shownText(label), "save");
    EXPECT_EQ(*shownText(price), "");

    b.savehelmetnow();
    EXPECT_EQ(prefs().getInt("coins"), 12345);
    EXPECT_EQ(*shownText(world.find("coins")), "12 345");
    EXPECT_EQ(prefs().getInt("helmetpaid4"), 1);
    EXPECT_EQ(prefs().getInt("visorpaid2"), 1);
    // Colour 1 was worn when the panel opened but never saved from it, so only colour 4 gets a
    // paid mark.
    EXPECT_FALSE(prefs().hasKey("helmetpaid1"));
    EXPECT_EQ(*shownText(label), "");
    EXPECT_EQ(*shownText(price), "");
    b.ishelmet<7>();
    EXPECT_EQ(*shownText(label), "save");
}

TEST_F(RiderHelmet, ARestartInPlaceDressesTheNewRiderAgainAfterASecond) {
    freshInstall();
    // Type 2 differs from the model the rider is built with, so the state before dressing can be
    // told from the one after.
    prefs().setInt("helmettype", 2);
    prefs().setInt("helmet", 6);
    rideDressed(5);
    world.find("restart").component<restart>().restart2();
    frames(1);
    // Looked up only after the restart, because the restart brings a new rider with its own head.
    eng::GameObject& head = ridingHead();
    EXPECT_EQ(shown(head), (std::vector<bool>{true, false, false, false, false}));   // as built
    seconds(1.2f);
    EXPECT_EQ(shown(head), (std::vector<bool>{false, true, false, false, false}));
    expectLook(head, 6, 1);
}

// ---- an older model ------------------------------------------------------------------------

class OlderHelmetModel : public kaasu::testing::MenuFixture {
protected:
    // "player1" holding one model whose helmet goes by `name`.
    eng::GameObject& model(const std::string& name, bool renderer) {
        eng::GameObject& holder = object("player1");
        eng::GameObject& m = object("model", &holder);
        eng::GameObject& shell = object(name, &m);
        if (renderer) shell.addComponent<eng::MeshRenderer>();
        // Pads the holder to four children, as on the garage rider; only the first has anything to
        // paint.
        for (int i = 1; i < 4; ++i) object("model" + std::to_string(i), &holder);
        return shell;
    }
    savehelmet& button() { return object("savehelmetbutton").addComponent<savehelmet>(); }
};

TEST_F(OlderHelmetModel, AModelWithOnlyHelmet1IsRenamedAndPainted) {
    prefs().setInt("helmettype", 1);
    prefs().setInt("helmet", 3);
    prefs().setInt("visor", 4);
    eng::GameObject& shell = model("helmet1", true);
    savehelmet& b = button();
    // Called directly with no frame run, so the rename and the paint must both happen within this
    // call.
    b.loadhelmet();
    EXPECT_EQ(shell.name(), "helmet");
    EXPECT_EQ(slotColour(shell, 0), b.helmet3.color);
    EXPECT_EQ(slotColour(shell, 1), b.visor4.color);
}

TEST_F(OlderHelmetModel, AModelWithNeitherNameKeepsItsLookAndTheLoadGoesOn) {
    prefs().setInt("helmettype", 1);
    prefs().setInt("helmet", 3);
    eng::GameObject& shell = model("shell", true);
    savehelmet& b = button();
    EXPECT_NO_THROW(b.loadhelmet());
    EXPECT_EQ(shell.name(), "shell");
    // Slot 0 still holds the shared material: painting would have given the renderer an instance
    // of its own.
    EXPECT_EQ(shell.component<eng::MeshRenderer>().materialArray().isInstance(0), false);
    EXPECT_EQ(b.helmet, 3);   // the choice is still read
}

}  // namespace
