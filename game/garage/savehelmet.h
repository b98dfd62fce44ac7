#pragma once
// savehelmet: the rider's helmet, on "savehelmetbutton". In the garage (`isgame` 0) the helmet
// panel's buttons choose a model (5 = bare head), one of ten colours and one of five visors, shown
// at once on the garage rider "player1", and the save button stores them; everything is free. In
// a ride (`isgame` not 0) only `loadhelmet` is used: it dresses the riding rider's " Head" from the
// saved choice one second after each bike spawn.
//
// A model is a child of the head holder that holds one object "helmet" whose renderer has two
// material slots: the colour, then the visor.
#include <string>

#include "engine/core/component.h"
#include "engine/render/render_library.h"

namespace eng {
class GameObject;
}

namespace kaasu {

class savehelmet : public eng::Component {
public:
    static constexpr int models = 5;   // 5 is the bare head
    static constexpr int colours = 10;
    static constexpr int visors = 5;

    int selectedhelmettype = 0;
    int helmet = 0;   // colour 1 to 10
    int visor = 0;    // 1 to 5
    int isgame = 0;   // 0 in the garage
    int coins = 0;    // the balance the last save read

    eng::MaterialDesc helmet1 = paint("helmetcolour1", {0.85f, 0.10f, 0.10f, 1.0f}, 0.55f);   // red
    eng::MaterialDesc helmet2 = paint("helmetcolour2", {0.92f, 0.92f, 0.90f, 1.0f}, 0.55f);   // white
    eng::MaterialDesc helmet3 = paint("helmetcolour3", {0.05f, 0.05f, 0.06f, 1.0f}, 0.6f);    // black
    eng::MaterialDesc helmet4 = paint("helmetcolour4", {0.10f, 0.32f, 0.85f, 1.0f}, 0.55f);   // blue
    eng::MaterialDesc helmet5 = paint("helmetcolour5", {0.96f, 0.80f, 0.10f, 1.0f}, 0.55f);   // yellow
    eng::MaterialDesc helmet6 = paint("helmetcolour6", {0.10f, 0.62f, 0.25f, 1.0f}, 0.55f);   // green
    eng::MaterialDesc helmet7 = paint("helmetcolour7", {0.96f, 0.45f, 0.05f, 1.0f}, 0.55f);   // orange
    eng::MaterialDesc helmet8 = paint("helmetcolour8", {0.50f, 0.16f, 0.70f, 1.0f}, 0.55f);   // purple
    eng::MaterialDesc helmet9 = paint("helmetcolour9", {0.95f, 0.45f, 0.68f, 1.0f}, 0.55f);   // pink
    eng::MaterialDesc helmet10 = paint("helmetcolour10", {0.70f, 0.72f, 0.75f, 1.0f}, 0.8f);  // silver
    eng::MaterialDesc visor1 = glass("visorclear", {0.78f, 0.88f, 0.96f, 0.28f}, 0.95f);
    eng::MaterialDesc visor2 = glass("visorsmoke", {0.10f, 0.11f, 0.13f, 0.72f}, 0.95f);
    eng::MaterialDesc visor3 = paint("visormirror", {0.78f, 0.84f, 0.92f, 1.0f}, 1.0f);
    eng::MaterialDesc visor4 = paint("visorgold", {0.95f, 0.68f, 0.15f, 1.0f}, 1.0f);
    eng::MaterialDesc visor5 = paint("visordark", {0.03f, 0.03f, 0.04f, 1.0f}, 0.9f);
    // On the model now; a fresh install's colour 1 and visor 1 until a choice or a load sets them.
    eng::MaterialDesc selectedhelmet = helmet1;
    eng::MaterialDesc selectedvisor = visor1;

    // The panel's buttons, one per number.
    template <int T>
    void ishelmettype() { chooseModel(T); }
    template <int H>
    void ishelmet() { chooseColour(H); }
    template <int V>
    void isvisor() { chooseVisor(V); }
    void chooseModel(int t);
    void chooseColour(int h);
    void chooseVisor(int v);
    void updateprizee();
    void savehelmetnow();
    void loadhelmet();

    // The materials of colour h (1 to 10) and visor v (1 to 5); null outside.
    const eng::MaterialDesc* colourMaterial(int h) const;
    const eng::MaterialDesc* visorMaterial(int v) const;

private:
    static eng::MaterialDesc paint(const char* name, eng::Color color, float smoothness);
    static eng::MaterialDesc glass(const char* name, eng::Color color, float smoothness);
    // The garage's "player1" or the riding rider's " Head"; null when the scene has none.
    eng::GameObject* rider() const;
    // Shows child t - 1 of the rider's models 1 to 4; 5 shows none (and in a ride the bare head).
    void showModel(eng::GameObject& rider, int t) const;
    // The two materials onto the shown model's "helmet"; `rename` lets a model that only has a
    // "helmet1" be taken as the helmet. Returns false when no helmet takes them.
    bool putMaterials(bool rename);
    void putMaterialsUnlessBare();
};

void registersavehelmet();

}  // namespace kaasu
