#pragma once
// sliderpaintchange: the paint panel's component on "savepaintbutton". For now it holds the
// materials the parts shop paints with: the carbon weave of the level-5 parts, the plain body
// paint that a lower variant puts back, and the two rim paints. Its start gives a fresh install
// its colours, tuning, best times, name, helmet and visor (`alustavarit`).
#include "engine/core/component.h"
#include "engine/render/render_library.h"

namespace kaasu {

class sliderpaintchange : public eng::Component {
public:
    eng::MaterialDesc specialpaint13 = paint("specialpaint13", {0.07f, 0.07f, 0.08f, 1.0f}, 0.85f);
    eng::MaterialDesc specialpaint0 = paint("specialpaint0", {0.8f, 0.1f, 0.1f, 1.0f}, 0.4f);
    eng::MaterialDesc vanne1material = paint("vanne1material", {0.75f, 0.75f, 0.78f, 1.0f}, 0.6f);
    eng::MaterialDesc vanne2material = paint("vanne2material", {0.85f, 0.85f, 0.88f, 1.0f}, 0.6f);

    void start() override;
    // The first-run values, written once per install (the marker "varit" guards them).
    void alustavarit();

private:
    static eng::MaterialDesc paint(const char* name, eng::Color color, float smoothness) {
        eng::MaterialDesc m;
        m.name = name;
        m.color = color;
        m.smoothness = smoothness;
        return m;
    }
};

void registersliderpaintchange();

}  // namespace kaasu
