#pragma once
// An image: a named sprite (see UiSprites) tinted by `color`, or the colour alone when no sprite is
// named. Filled images show a part of themselves, for gauges: `fillAmount` 0..1 of the image,
// growing from `fillOrigin` along `fillMethod` (ui_enums.h).
#include <string>

#include "engine/ui/ui_enums.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class UiImage : public UiGraphic {
public:
    std::string sprite;                           // empty: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;                      // 0..1
    bool fillClockwise = true;                    // radial fills

    void setSprite(const std::string& name) { sprite = name; }
    void setFillAmount(float amount) { fillAmount = amount; }

    void paint(UiPaintContext& context, const UiNode& node) const override;
};

}  // namespace eng
