#pragma once
// rendercamera: the showroom on the garage object "renderplace". It keeps the bike on show
// (`mopo`, 0 to 20, the garage's chosen bike), builds its preview "mopo33" from the bike's
// showroom template 0.9 above the stand, steps through the bikes with the arrow buttons (wrapping
// round, parking the garage panels), orbits the pivot with one finger dragged in the lower left
// of the screen, zooms the showroom camera with two, and shows the coin balance a second after
// the garage opens. Its start also writes the first-visit values of a fresh install.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace eng {
class Camera;
}

namespace kaasu {

class rendercamera : public eng::Component {
public:
    int mopo = 0;
    std::vector<eng::GameObject*> respawns;   // scratch: the previews found by tag in activate
    eng::Vec3 fp{0.0f};   // where the one-finger touch began
    eng::Vec3 lp{0.0f};   // its latest position
    float dragDistance = 0.0f;    // lp.x - fp.x, pixels
    float dragDistance2 = 0.0f;   // lp.y - fp.y
    int coins = 0;
    eng::Ref<eng::GameObject> coinobject;
    float perspectiveZoomSpeed = 0.1f;   // degrees of field of view per pixel of pinch
    float orthoZoomSpeed = 0.5f;         // orthographic size per pixel of pinch
    eng::Ref<eng::Camera> camera;
    // Showroom templates: mopoN holds bike N - 1.
    eng::Ref<eng::GameObject> mopo1, mopo2, mopo3, mopo4, mopo5, mopo6, mopo7, mopo8, mopo9, mopo10, mopo11,
        mopo12, mopo13, mopo14, mopo15, mopo16, mopo17, mopo18, mopo19, mopo20, mopo21;
    int working = 1;   // 0 while a full-screen panel is open: no one-finger orbit
    eng::Ref<eng::GameObject> camerapivot;

    void start() override;
    void update() override;

    void activate();
    void nextmopo();
    void previousmopo();
    void resettuness();
    eng::Routine findparts();
    void disable();
    // Erases all saved progress: a developer's call from code, never bound to a control.
    void deletee();

    // The template of bike `bike` (0 to 20); null when the scene left it empty.
    eng::GameObject* templateOf(int bike) const;

private:
    void step(int next);
    void restoreView();
    void orbit();
    void pinch();
    // `d` pixels of pinch, positive when the fingers close: zooms out.
    void zoom(float d);
    void parkPaintAndColours();
};

void registerrendercamera();

}  // namespace kaasu
