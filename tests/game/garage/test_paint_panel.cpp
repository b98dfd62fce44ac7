// The garage's paint panel on the real garage scene: the sliders paint the selected part of the
// preview and a save brings the same colour back; carbon parts refuse paint (and the refused
// choices still count); the special paints by bike model; a saved special paint shown again;
// the stickers of the stand, which the ride bike never has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/generators/bike_look_names.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "game/common/engine_bits.h"
#include "game/garage/parts_look.h"
#include "game/garage/rendercamera.h"
#include "game/garage/sliderpaintchange.h"
#include "tests/game/ride/menu_fixture.h"

using namespace kaasu;
using eng::Vec3;

namespace {

// The tests press the methods of sliderpaintchange and then look at three places: the preferences,
// the materials on the preview's mesh slots, and the panels and popups on the canvas. Materials
// are fetched from the render system's library by name and compared as shared references, so a
// matching slot wears the same material and not merely one of equal colour.
class PaintPanel : public kaasu::testing::MenuFixture {
protected:
    // The garage with bike `bike` on show, past its first run (no random colours in the way).
    sliderpaintchange& garage(int bike) {
        prefs().setInt("varit", 1);
        returningGarage(bike);
        return paint();
    }
    sliderpaintchange& paint() { return world.find("savepaintbutton").component<sliderpaintchange>(); }
    // Looked up afresh on every call and taken as the last object of that name, because activating
    // the showroom builds a fresh preview. Do not keep the reference across such a step.
    eng::GameObject& preview() { return *world.tryFindLast("mopo33"); }
    eng::MaterialRef material(const std::string& name) {
        eng::MaterialDesc d;
        d.name = name;
        return world.system<eng::RenderSystem>().library().material(d);
    }
    eng::MaterialRef bikeMaterial(const char* part, int bike) { return material(bikeLookMaterial(part, bike)); }
    const eng::MaterialRef& slot(const char* name, int i = 0) {
        // modelPart throws MissingContent when the model has no such part, so a misspelt name
        // fails the test instead of comparing nothing.
        return modelPart(preview(), name).component<eng::MeshRenderer>().sharedMaterial(i);
    }
    std::vector<eng::GameObject*> bodyPanels() {
        std::vector<eng::GameObject*> found;
        // The search covers the whole world and not just the preview, so anything else tagged
        // body1 is checked too.
        world.findAllWithTag("body1", found);
        return found;
    }
    void slide(const char* name, float v) { world.find(name).component<eng::UiSlider>().setValue(v); }
    bool sliderPanelShown() { return world.find("Main Camera").transform().child(0).gameObject().activeSelf(); }
    // The refusal popups under "Canvas" that show `message`.
    std::vector<eng::GameObject*> popups(const std::string& message) {
        std::vector<eng::GameObject*> found;
        for (eng::Transform* c : world.find("Canvas").transform().children())
            if (const std::string* t = shownText(c->gameObject()); t && *t == message) found.push_back(&c->gameObject());
        return found;
    }
    std::vector<bool> stickersShown() {
        std::vector<bool> shown;
        eng::Transform& parent = modelPart(preview(), "stickerparent").transform();
        // Child order is sticker order: child 0 is sticker 1 and child 8 is sticker 9.
        for (int i = 0; i < parent.childCount(); ++i) shown.push_back(parent.child(i).gameObject().activeSelf());
        return shown;
    }
    static std::vector<bool> only(int sticker) {
        // Nine entries, one for each sticker child. Sticker 3 sets index 2, and 0 leaves them all
        // false, meaning no sticker. The comparison with stickersShown also fails if the number of
        // children changes.
        std::vector<bool> v(9, false);
        if (sticker >= 1) v[sticker - 1] = true;
        return v;
    }
};

TEST_F(PaintPanel, TheSlidersPaintTheBodyAndASaveBringsTheSameColourBack) {
    sliderpaintchange& p = garage(7);
    p.isbody();
    // The body is part 3. The selected part's button turns yellow and the seat's stays grey, which
    // the next two checks confirm.
    EXPECT_EQ(p.partnumber, 3);
    EXPECT_EQ(world.find("selectbodypaint").component<eng::UiImage>().color, (eng::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    EXPECT_EQ(world.find("selectseatpaint").component<eng::UiImage>().color, (eng::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    slide("Slider1c", 0.2f);   // red
    slide("Slider2c", 0.5f);   // blue
    slide("Slider3c", 0.8f);   // green
    const eng::MaterialRef body = bikeMaterial("bodymaterial", 7);
    // The sliders run red, blue, green while a colour holds red, green, blue. The values 0.2, 0.5
    // and 0.8 therefore arrive as 0.2, 0.8, 0.5. The saved keys below keep the slider order, so
    // bodycolor2 is blue.
    EXPECT_EQ(body->color, (eng::Color{0.2f, 0.8f, 0.5f, 1.0f}));
    // The preview's tank wears that very material, so the colour shows at once.
    EXPECT_EQ(slot("tank"), body);

    // The menu is brought on screen and the showroom's working flag cleared, so the parked menu
    // and the flag at 1 after the save can be credited to savecolor.
    world.find("paintmenu").transform().setLocalPosition(Vec3(0.0f));
    world.find("renderplace").component<rendercamera>().working = 0;
    p.savecolor();
    EXPECT_EQ(prefs().getFloat("7bodycolor1"), 0.2f);
    EXPECT_EQ(prefs().getFloat("7bodycolor2"), 0.5f);
    EXPECT_EQ(prefs().getFloat("7bodycolor3"), 0.8f);
    EXPECT_EQ(prefs().getInt("mopo"), 7);
    EXPECT_EQ(prefs().getInt("paintmopo7"), 0);
    EXPECT_EQ(world.find("paintmenu").transform().localPosition(), Vec3(9990.0f, 150.0f, 0.0f));
    EXPECT_FALSE(sliderPanelShown());
    EXPECT_EQ(world.find("renderplace").component<rendercamera>().working, 1);
    const Vec3 pivot = world.find("camerapivot").transform().position();
    EXPECT_NEAR(pivot.x, 0.13f, 1e-4f);
    EXPECT_NEAR(pivot.y, -4.429f, 1e-4f);
    EXPECT_NEAR(pivot.z, 40.31f, 1e-4f);

    // The shared material is spoilt on purpose. Getting the colour back then proves that
    // loadmopedcolors reads it from the preferences.
    body->color = {1.0f, 1.0f, 1.0f, 1.0f};
    p.loadmopedcolors();
    EXPECT_EQ(body->color, (eng::Color{0.2f, 0.8f, 0.5f, 1.0f}));
    // A seat never saved is black; a save without slider moves writes the loaded values again.
    EXPECT_EQ(bikeMaterial("seatmaterial", 7)->color, (eng::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    p.savecolor();
    EXPECT_EQ(prefs().getFloat("7bodycolor3"), 0.8f);
    EXPECT_EQ(prefs().getFloat("7seatcolor1"), 0.0f);
}

TEST_F(PaintPanel, CarbonPartsRefusePaintWithAPopup) {
    // The four part numbers go into the keys 7parts1, 7parts2, 7parts11 and 7parts17. A 5 stands
    // for carbon and a 1 for a part that can be painted.
    struct Case {
        const char* name;
        int rim1, rim2, chassis, fairings;
        void (sliderpaintchange::*select)();
        const char* refusal;   // null: the part is selected
        int partnumber;        // after the press (starting from 4)
    };
    // One carbon rim is still paintable; the refusal needs both. A refused rim or chassis
    // nevertheless becomes the selected part, so partnumber moves from 4 to 1, 2 or 0. Refused
    // fairings leave it at 4. The last row shows that carbon elsewhere does not block the body.
    const Case cases[] = {
        {"one carbon rim", 5, 1, 1, 1, &sliderpaintchange::isrim1, nullptr, 1},
        {"both rims, rim 1", 5, 5, 1, 1, &sliderpaintchange::isrim1, "Cant paint carbon rims", 1},
        {"both rims, rim 2", 5, 5, 1, 1, &sliderpaintchange::isrim2, "Cant paint carbon rims", 2},
        {"carbon chassis", 1, 1, 5, 1, &sliderpaintchange::ischassis, "Cant paint carbon chassis", 0},
        {"carbon fairings", 1, 1, 1, 5, &sliderpaintchange::isbody, "Cant paint carbon fairings", 4},
        {"plain fairings", 5, 5, 5, 1, &sliderpaintchange::isbody, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from nothing, and the parts are stored before the garage opens so that
        // the bike is built with them.
        world.clear();
        prefs().deleteAll();
        prefs().setInt("7parts1", c.rim1);
        prefs().setInt("7parts2", c.rim2);
        prefs().setInt("7parts11", c.chassis);
        prefs().setInt("7parts17", c.fairings);
        sliderpaintchange& p = garage(7);
        // No button in the table selects part 4, so finding 4 afterwards means the press left the
        // selection alone.
        p.partnumber = 4;
        // Opened first, so a refusal has to close the slider panel actively.
        world.find("Main Camera").transform().child(0).gameObject().setActive(true);
        (p.*c.select)();
        EXPECT_EQ(p.partnumber, c.partnumber);
        if (!c.refusal) {
            EXPECT_TRUE(sliderPanelShown());
            continue;
        }
        EXPECT_FALSE(sliderPanelShown());
        const auto shown = popups(c.refusal);
        // This must stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->transform().localPosition(), Vec3(0.0f, -160.0f, 0.0f));
    }
}

TEST_F(PaintPanel, CarbonFairingsRefuseEverySpecialPaintYetTheChoiceIsSaved) {
    prefs().setInt("7parts17", 5);
    sliderpaintchange& p = garage(7);
    const eng::MaterialRef body = bikeMaterial("bodymaterial", 7);
    // Part 0 is the chassis. Plain paint is refused on carbon fairings when the body, part 3, is
    // selected, as the later press shows.
    p.partnumber = 0;
    p.ispaint(0);   // plain paint with the chassis selected: nothing to refuse
    EXPECT_TRUE(popups("Cant paint carbon fairings").empty());
    for (int n = 1; n <= 16; ++n) {
        p.ispaint(n);
        // The number is recorded although the paint is refused, and that is what lets the save
        // below store 9.
        EXPECT_EQ(p.specialpaint, n);
    }
    p.partnumber = 3;
    p.ispaint(0);
    // The popups pile up because no frame passes in between: sixteen from the special paints and
    // one from plain paint with the body selected.
    EXPECT_EQ(popups("Cant paint carbon fairings").size(), 17u);
    // Despite all the presses, the panels still wear the bike's own body material.
    for (eng::GameObject* o : bodyPanels()) EXPECT_EQ(o->component<eng::MeshRenderer>().sharedMaterial(0), body) << o->name();
    p.ispaint(9);
    p.savecolor();
    EXPECT_EQ(prefs().getInt("paintmopo7"), 9);
}

TEST_F(PaintPanel, SpecialPaintSevenByModel) {
    {
        SCOPED_TRACE("bike 20: its chassis only");
        sliderpaintchange& p = garage(20);
        p.ispaint(7);
        // All five chassis slots take the paint, while the body panels keep their own material.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(slot("chassis", i), material("specialpaint7")) << i;
        for (eng::GameObject* o : bodyPanels())
            EXPECT_EQ(o->component<eng::MeshRenderer>().sharedMaterial(0), bikeMaterial("bodymaterial", 20)) << o->name();
        EXPECT_FALSE(sliderPanelShown());
    }
    {
        SCOPED_TRACE("bike 5: the rear shell keeps black, tail light and chrome");
        world.clear();
        sliderpaintchange& p = garage(5);
        p.ispaint(7);
        EXPECT_EQ(slot("chassis333", 0), material("black"));
        // Slot 1 is the painted shell. The other three slots must be put back as they were, so a
        // paint that filled the whole array would fail here.
        EXPECT_EQ(slot("chassis333", 1), material("specialpaint7"));
        EXPECT_EQ(slot("chassis333", 2), material("taillight"));
        EXPECT_EQ(slot("chassis333", 3), material("chrome"));
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(bodyPanels().empty());
        for (eng::GameObject* o : bodyPanels())
            EXPECT_EQ(o->component<eng::MeshRenderer>().sharedMaterial(0), material("specialpaint7")) << o->name();
    }
    {
        SCOPED_TRACE("bike 17: its three body pieces on every slot, then the panels");
        world.clear();
        sliderpaintchange& p = garage(17);
        p.ispaint(7);
        // Each pair gives a model part and its number of material slots, and every one of those
        // slots must be painted.
        for (const auto& [name, slots] : {std::pair{"h2r tankki", 3}, {"h2r etukate", 4}, {"ksk ninj00", 5}})
            for (int i = 0; i < slots; ++i) EXPECT_EQ(slot(name, i), material("specialpaint7")) << name << " " << i;
        EXPECT_EQ(slot("tank"), material("specialpaint7"));
        // Plain paint, with the body selected, puts the body's own colour back.
        p.partnumber = 3;
        p.ispaint(0);
        EXPECT_EQ(slot("tank"), bikeMaterial("bodymaterial", 17));
        EXPECT_TRUE(sliderPanelShown());
    }
}

TEST_F(PaintPanel, ASavedSpecialPaintComesBackOnThePreviewAndCarbonFairingsKeepTheButtonAway) {
    // Stored before the garage opens, so the paint on the preview comes from loading and not from
    // a press.
    prefs().setInt("paintmopo7", 4);
    sliderpaintchange& p = garage(7);
    EXPECT_EQ(p.specialpaint, 4);
    EXPECT_EQ(slot("tank"), material("specialpaint4"));
    EXPECT_FALSE(sliderPanelShown());

    // Carbon fairings: the body panels are given the paint, and the paint button's rule (which
    // would refuse it with a popup) is not run.
    world.clear();
    // The preferences survive world.clear, so paint 4 is still saved when the fairings turn to
    // carbon.
    prefs().setInt("7parts17", 5);
    garage(7);
    EXPECT_EQ(slot("tank"), material("specialpaint4"));
    EXPECT_TRUE(popups("Cant paint carbon fairings").empty());
}

TEST_F(PaintPanel, StickersShowOneAtATimeAndOnlyOnTheStand) {
    sliderpaintchange& p = garage(7);
    EXPECT_EQ(stickersShown(), only(0));
    p.isticker(3);
    EXPECT_EQ(stickersShown(), only(3));
    p.isticker(0);
    EXPECT_EQ(stickersShown(), only(0));
    // Sticker 9 is the last one, the upper end of the range.
    p.isticker(9);
    p.savecolor();
    EXPECT_EQ(prefs().getInt("stickermopo7"), 9);

    // A saved sticker on a fresh preview, and again a moment later.
    prefs().setInt("stickermopo7", 3);
    // Activating the showroom again builds a new preview, which must show the newly stored 3 and
    // not the 9 chosen before.
    world.find("renderplace").component<rendercamera>().activate();
    frames(1);
    EXPECT_EQ(stickersShown(), only(3));
    // The second look catches any later step that would reset the stickers after the first frame.
    seconds(0.2f);
    EXPECT_EQ(stickersShown(), only(3));
    EXPECT_EQ(p.sticker, 3);

    // The ride bike has no stickers at all.
    eng::GameObject& rideBike = world.instantiate(eng::Resources::instance().load(bikespawn::bikeResource(7)));
    EXPECT_THROW(modelPart(rideBike, "stickerparent"), eng::MissingContent);
}

}  // namespace
