// The garage's palette paint and turntable on the real garage scene: prices by bike class, the
// "none" colour, bike 6's slotted pieces, the purchase (short by one coin, exactly enough), and
// the turning stand with its rim colour, stop and go, and turbo size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/common/engine_bits.h"
#include "game/garage/paintcolors.h"
#include "game/garage/parts_look.h"
#include "game/garage/renderpyoritys.h"
#include "game/garage/savepaint.h"
#include "game/garage/selectpaint.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// A selectpaint button chooses a colour for the body, rims or chassis. That colour goes onto the
// preview at once and its price into the total held by savepaint, and savepainttomopo then charges
// the whole sum. The turntable, renderpyoritys, sits on the preview itself and is tested by
// letting frames run.
class PalettePaint : public kaasu::testing::MenuFixture {
protected:
    void garage(int bike) {
        prefs().setInt("varit", 1);
        returningGarage(bike);
        // Called by hand after the garage is up, so the purchase is loaded for this bike before
        // the first palette button is pressed.
        purchase().loadmopo();
    }
    savepaint& purchase() { return world.find("savepaintbutton").component<savepaint>(); }
    void press(const std::string& button) { world.find(button).component<selectpaint>().select(); }
    std::string total() { return *shownText(world.find("palettetotal")); }
    eng::GameObject& preview() { return *world.tryFindLast("mopo33"); }
    eng::MaterialRef material(const eng::MaterialDesc& d) { return world.system<eng::RenderSystem>().library().material(d); }
    // The result of the palette lookup is dereferenced unchecked, so pass a number that has a
    // colour. The tests use 1 to 11; 12 is the choice of no colour.
    eng::MaterialRef colour(int c) { return material(*world.find("paintcolors").component<paintcolors>().colour(c)); }
    std::vector<eng::MaterialRef> slots(eng::GameObject& o) {
        std::vector<eng::MaterialRef> out;
        const auto& r = o.component<eng::MeshRenderer>();
        for (int i = 0; i < r.materialArray().count(); ++i) out.push_back(r.sharedMaterial(i));
        return out;
    }
    std::vector<eng::GameObject*> tagged(const char* tag) {
        std::vector<eng::GameObject*> found;
        world.findAllWithTag(tag, found);
        return found;
    }
};

TEST(PalettePrices, ByColourAndBikeClass) {
    struct Case {
        int colour, bike, price;
    };
    // The rows sit around the borders between the bike classes. Colour 11 costs 40000 on bike 0,
    // 60000 on bike 9 and 100000 on bike 10, and colour 1 rises from 5000 on bike 3 to 10000 on
    // bike 6.
    const Case cases[] = {{1, 3, 5000},   {6, 3, 5000},   {0, 5, 5000},    {7, 5, 10000},  {11, 0, 40000},
                          {1, 6, 10000},  {8, 7, 30000},  {11, 9, 60000},  {6, 10, 20000}, {9, 15, 60000},
                          {10, 20, 80000}, {11, 10, 100000}};
    for (const Case& c : cases) {
        // The starting value is no valid price, so a call that returned true without writing one
        // would be caught.
        int price = -1;
        EXPECT_TRUE(savepaint::priceOf(c.colour, c.bike, price)) << c.colour << " " << c.bike;
        EXPECT_EQ(price, c.price) << c.colour << " on bike " << c.bike;
    }
    int price = 123;
    // Colour 12 has no price: the call returns false and leaves the caller's variable as it was.
    EXPECT_FALSE(savepaint::priceOf(12, 10, price));
    EXPECT_EQ(price, 123);
}

TEST_F(PalettePaint, ThreeGroupsInColourElevenOnBikeTenCostThreeTimesOne) {
    garage(10);
    press("palettebody11");
    EXPECT_EQ(total(), "100000");
    press("paletterim11");
    press("palettechassis11");
    // The groups are added up without a discount: body, rims and chassis at 100000 each.
    EXPECT_EQ(total(), "300000");
    for (eng::GameObject* o : tagged("body1")) EXPECT_EQ(slots(*o)[0], colour(11)) << o->name();
    for (eng::GameObject* o : tagged("rim")) EXPECT_EQ(slots(*o)[0], colour(11)) << o->name();
    ASSERT_FALSE(tagged("rim").empty());
}

TEST_F(PalettePaint, NoneLeavesThePaintAndThePriceAndIsSaved) {
    garage(3);
    press("palettebody4");
    EXPECT_EQ(total(), "5000");
    press("palettebody12");
    // The choice of 12 is remembered while the total keeps the 5000 of colour 4. For the rims no
    // colour was chosen before, so their price hinta2 stays at 0.
    EXPECT_EQ(purchase().savedbody, 12);
    EXPECT_EQ(total(), "5000");
    for (eng::GameObject* o : tagged("body1")) EXPECT_EQ(slots(*o)[0], colour(4)) << o->name();
    press("paletterim12");
    EXPECT_EQ(purchase().savedrim, 12);
    EXPECT_EQ(purchase().hinta2, 0);
}

TEST_F(PalettePaint, BikeSixDressesItsFrameBarCoverAndPanelsSlotBySlot) {
    garage(6);
    const paintcolors& pal = world.find("paintcolors").component<paintcolors>();
    eng::GameObject& frame = modelPart(preview(), "crossirunko");
    eng::GameObject& steer = modelPart(preview(), "Steer");
    for (int c = 1; c <= 11; ++c) {
        SCOPED_TRACE(c);
        press("palettechassis" + std::to_string(c));
        press("palettebody" + std::to_string(c));
        EXPECT_EQ(slots(frame), (std::vector<eng::MaterialRef>{colour(c), colour(c)}));
        // On the handlebar just the second slot takes the colour; the first keeps the palette's
        // reff material.
        EXPECT_EQ(slots(steer), (std::vector<eng::MaterialRef>{material(pal.reff), colour(c)}));
        for (eng::GameObject* o : tagged("body1")) {
            // Steer also carries the body1 tag but has two slots in another layout, which was
            // checked above.
            if (o->name() == "Steer") continue;
            const auto s = slots(*o);
            // The size is asserted before slots 0 to 2 are read, since a shorter array would be
            // indexed out of range.
            ASSERT_GE(s.size(), 3u) << o->name();
            EXPECT_EQ(s[0], material(pal.reff)) << o->name();
            EXPECT_EQ(s[1], material(pal.defaultmusta)) << o->name();
            EXPECT_EQ(s[2], colour(c)) << o->name();
        }
    }
}

TEST_F(PalettePaint, APurchaseNeedsTheWholeTotal) {
    // Three groups in colour 11 on bike 10 cost 300000, so the first round is one coin short and
    // the second pays exactly.
    for (int coins : {299999, 300000}) {
        SCOPED_TRACE(coins);
        world.clear();
        prefs().deleteAll();
        prefs().setInt("coins", coins);
        // An older custom colour is stored first, so that a refused purchase can be seen to leave
        // it alone.
        prefs().setFloat("10bodycolor1", 0.123f);
        garage(10);
        world.time().timeScale = 0.0f;
        // The mark goes on the present garage and is lost when the scene is loaded again, which
        // tells a reload apart from a garage that stayed.
        markHandMade();
        press("palettebody11");
        press("paletterim11");
        press("palettechassis11");
        purchase().savepainttomopo();
        // The reload takes effect with the next frame, so the mark is not checked before then.
        frames(1);
        if (coins == 299999) {
            EXPECT_EQ(prefs().getInt("coins"), 299999);
            EXPECT_FALSE(prefs().hasKey("10bodycolor"));
            EXPECT_EQ(prefs().getFloat("10bodycolor1"), 0.123f);
            EXPECT_TRUE(stillHandMade()) << "the garage was reloaded";
            continue;
        }
        EXPECT_EQ(prefs().getInt("coins"), 0);
        EXPECT_FALSE(stillHandMade()) << "the garage was not reloaded";
        EXPECT_EQ(world.time().timeScale, 1.0f);
        for (const char* key : {"10bodycolor", "10rimcolor", "10chassiscolor"}) EXPECT_EQ(prefs().getInt(key), 11) << key;
        EXPECT_EQ(prefs().getInt("mopo"), 10);
        // The bought colour in the colour keys (red, blue, green), so the garage and the ride show it.
        const eng::Color gold = world.find("paintcolors").component<paintcolors>().colour(11)->color;
        // The palette has one rim choice, but the colour keys hold the two rims separately, so
        // both must receive it.
        for (const char* group : {"10bodycolor", "10rim1color", "10rim2color", "10chassiscolor"}) {
            EXPECT_EQ(prefs().getFloat(std::string(group) + "1"), gold.r) << group;
            EXPECT_EQ(prefs().getFloat(std::string(group) + "2"), gold.b) << group;
            EXPECT_EQ(prefs().getFloat(std::string(group) + "3"), gold.g) << group;
        }
    }
}

TEST_F(PalettePaint, TheTurntableTurnsStopsAndShowsRimColoursOneToEight) {
    prefs().setInt("10rimcolor", 9);
    garage(10);
    renderpyoritys& table = preview().component<renderpyoritys>();
    const eng::MaterialRef before = slots(*tagged("rim")[0])[0];
    const float y0 = preview().transform().localEulerAngles().y;
    frames(10);
    // Ten frames turn the stand by 2 degrees, which is 0.2 degrees a frame.
    EXPECT_NEAR(preview().transform().localEulerAngles().y - y0, 2.0f, 1e-3f);
    EXPECT_EQ(slots(*tagged("rim")[0])[0], before) << "rim colour 9 is not shown";
    prefs().setInt("10rimcolor", 8);
    frames(1);
    for (eng::GameObject* o : tagged("rim")) EXPECT_EQ(slots(*o)[0], colour(8)) << o->name();

    table.stop();
    frames(5);
    eng::Transform& probe = world.createObject("probe").transform();
    probe.setLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    // Stopped, the stand faces 90 degrees. Rotations are compared as quaternions because their
    // Euler angles may read differently. The absolute value is needed since a quaternion and its
    // negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(preview().transform().localRotation(), probe.localRotation())), 1.0f, 1e-5f);
    table.ok();
    frames(5);
    // Turning resumes from where it was stopped: 90 degrees plus five frames of 0.2 gives 91.
    EXPECT_NEAR(preview().transform().localEulerAngles().y, 91.0f, 1e-3f);
}

TEST_F(PalettePaint, TheTurboGrowsWithItsRawUpgradeLevel) {
    for (int level : {10, 0}) {
        SCOPED_TRACE(level);
        world.clear();
        prefs().deleteAll();
        // Level 0 is tested with the key left out, as on a bike that was never upgraded.
        if (level) prefs().setInt("mopo15turbo", level);
        garage(15);
        // The turbo model of the stand, or one put there when the stand has none yet.
        eng::GameObject* turbo = nullptr;
        // modelPart reports a missing part by throwing, so the exception is the normal way to the
        // stand-alone object. It is hung under the preview, where the turntable can find it.
        try {
            turbo = &modelPart(preview(), "turbo2");
        } catch (const eng::MissingContent&) {
            turbo = &world.createObject("turbo2", &preview().transform());
        }
        frames(1);
        const Vec3 s = turbo->transform().localScale();
        // Level 10 widens the turbo from 0.6 to 0.81 in x and y, while its depth z stays at 0.6.
        const float wheel = level ? 0.81f : 0.6f;
        EXPECT_NEAR(s.x, wheel, 1e-5f);
        EXPECT_NEAR(s.y, wheel, 1e-5f);
        EXPECT_NEAR(s.z, 0.6f, 1e-5f);
    }
}

}  // namespace
