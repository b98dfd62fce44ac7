#pragma once
// sliderpaintchange: the paint panel's component on "savepaintbutton". Three colour sliders paint
// one of five parts of the bike on show (chassis, the two rims, body, seat), the body takes one of
// sixteen special paints and one of nine stickers; parts fitted in their carbon variant refuse
// paint with a popup. The save button stores the look per bike, which the showroom's preview
// (`loadmopedcolors`) and the ride bike read back. The same materials serve the parts shop: the
// carbon weave of the level-5 parts and the plain paints a lower variant puts back. Its start
// gives a fresh install its colours, tuning, best times, name, helmet and visor (`alustavarit`).
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/render/render_library.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class sliderpaintchange : public eng::Component {
public:
    int moponumero = 0;    // the bike being painted; the showroom sets it before loadmopedcolors
    int partnumber = 0;    // 0 chassis, 1 rim 1, 2 rim 2, 3 body, 4 seat
    float color1 = 1.0f;   // the sliders' last red, blue and green
    float color2 = 1.0f;
    float color3 = 1.0f;
    // Working copies of each part's colour (1 red, 2 blue, 3 green): what a save writes.
    float storedchassis1 = 0.0f, storedchassis2 = 0.0f, storedchassis3 = 0.0f;
    float storedrim11 = 0.0f, storedrim12 = 0.0f, storedrim13 = 0.0f;
    float storedrim21 = 0.0f, storedrim22 = 0.0f, storedrim23 = 0.0f;
    float storedbody1 = 0.0f, storedbody2 = 0.0f, storedbody3 = 0.0f;
    float storedseat1 = 0.0f, storedseat2 = 0.0f, storedseat3 = 0.0f;

    // The five paintable parts. Each bike model's renderers share one material per part, named
    // after it and the bike ("bodymaterial_7", the name the ride bike's colours use too), so a
    // colour set here repaints the preview at once; the colour kept in the description is the
    // part's current one, which the parts shop puts back as its plain paint.
    eng::MaterialDesc chassismaterial = paint("chassismaterial", {0.12f, 0.12f, 0.13f, 1.0f}, 0.3f);
    eng::MaterialDesc vanne1material = paint("vanne1material", {0.75f, 0.75f, 0.78f, 1.0f}, 0.6f);
    eng::MaterialDesc vanne2material = paint("vanne2material", {0.85f, 0.85f, 0.88f, 1.0f}, 0.6f);
    eng::MaterialDesc bodymaterial = paint("bodymaterial", {0.8f, 0.1f, 0.1f, 1.0f}, 0.4f);
    eng::MaterialDesc seatmaterial = paint("seatmaterial", {0.1f, 0.08f, 0.07f, 1.0f}, 0.2f);
    // 0 the plain paint (the body's own colour); 1 to 16 the special paints, the same materials
    // the ride bike wears; 13 is also the carbon weave of the level-5 parts.
    eng::MaterialDesc specialpaint0 = paint("specialpaint0", {0.8f, 0.1f, 0.1f, 1.0f}, 0.4f);
    eng::MaterialDesc specialpaint1, specialpaint2, specialpaint3, specialpaint4, specialpaint5, specialpaint6,
        specialpaint7, specialpaint8, specialpaint9, specialpaint10, specialpaint11, specialpaint12, specialpaint13,
        specialpaint14, specialpaint15, specialpaint16;
    // Bike 5's rear shell keeps these in its other slots.
    eng::MaterialDesc mustamaterial, takavalomaterial, chromeomaterial;
    eng::Ref<eng::GameObject> coinprefab;   // the popup template of the refusals
    int specialpaint = 0;                   // 0 plain, 1 to 16
    int sticker = 1;                        // 0 none, 1 to 9
    std::vector<eng::GameObject*> respawns;   // scratch: the objects of the last tag search

    sliderpaintchange();
    void start() override;

    // The first-run values, written once per install (the marker "varit" guards them).
    void alustavarit();

    void updatecolor();
    void ischassis();
    void isrim1();
    void isrim2();
    void isbody();
    void isseat();
    void ispaint(int n);
    void isticker(int s);
    // The paint and sticker buttons' operations, one per number.
    template <int N>
    void ispaintN() { ispaint(N); }
    template <int S>
    void istickerN() { isticker(S); }
    void loadmopedcolors();
    eng::Routine tarraa();
    void savecolor();
    void storedchassis();
    void storedrim1();
    void storedrim2();
    void storedbody();
    void storedseat();

    // The special-paint material of number n (0 to 16).
    const eng::MaterialDesc& specialPaint(int n) const;

private:
    static eng::MaterialDesc paint(const char* name, eng::Color color, float smoothness) {
        eng::MaterialDesc m;
        m.name = name;
        m.color = color;
        m.smoothness = smoothness;
        return m;
    }
    struct Part;
    const Part& partOf(int number) const;
    // Sets a part's shared material on the bike being painted to (red, green, blue).
    void setPartColour(int number, float red, float blue, float green);
    eng::MaterialRef sharedOf(const eng::MaterialDesc& desc, bool perBike);
    void selectPart(int number);
    void refuse(const char* message);
    void colourPanel(bool on);
    void paintModel(int n);
    void paintBodyPanels(const eng::MaterialDesc& desc, bool perBike);
    void showSticker(int s);
    bool carbon(int slot) const;
};

void registersliderpaintchange();

}  // namespace kaasu
