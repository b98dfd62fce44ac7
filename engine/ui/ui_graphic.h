#pragma once
// Something a UI object shows (text, image, raw image). One graphic per object is drawn, the
// first one; it is drawn in the object's rect when the rect is on screen and the component is
// enabled. A graphic that is a raycast target catches pointers over it, so a panel's background
// stops touches from reaching buttons behind it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Overlay;
class UiSprites;
struct UiNode;

// What a graphic draws with: the frame's overlay and the sprite library.
struct UiPaintContext {
    Overlay& overlay;
    UiSprites& sprites;
};

class UiGraphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // Draws the graphic in `node`'s rect.
    virtual void paint(UiPaintContext& context, const UiNode& node) const = 0;

    // `color` with the tint of the control that owns this graphic (pressed, disabled) and the
    // visibility a toggle or input field gives it.
    Color drawColor() const;

protected:
    // The alpha the state tint and the visibility add on top of `color` (for effect colours).
    float stateAlpha() const { return stateTint_.a * shownAlpha_; }

private:
    friend class UiSystem;
    friend class UiToggle;
    friend class UiInputField;
    Color stateTint_{1.0f, 1.0f, 1.0f, 1.0f};   // set every frame by the control that targets it
    float shownAlpha_ = 1.0f;                    // 0 hides it (a toggle's check mark when off)
};

inline Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace eng
