/*
 * Binds string names to member pointers of the UI classes, so content and by-name calls can reach
 * their state and methods. One function walks the component types: it asks the shared registry for
 * a builder under the type's name, then chains data members as fields and methods as operations.
 * Two file-local templates first add the members that controls and graphics inherit, so those
 * names stay the same across types. The strings are the outside contract: a C++ member can be
 * renamed freely, while changing its string cuts off whatever uses the old name.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/render/camera_component.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_show_hide.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_toggle.h"

namespace eng {
namespace {

// Fields every control has.
template <class T>
void selectableFields(Registry::ComponentBuilder<T>& b) {
    // T is deduced from the builder, but these pointers belong to the base class UiSelectable, so
    // T has to derive from it.
    b.field("interactable", &UiSelectable::interactable)
        .field("targetGraphic", &UiSelectable::targetGraphic)
        .field("normalColor", &UiSelectable::normalColor)
        .field("pressedColor", &UiSelectable::pressedColor)
        .field("disabledColor", &UiSelectable::disabledColor);
}

// Fields shared by what is drawn: text, image and raw image. The builder comes in by non-const
// reference, so callers keep it in a named variable instead of chaining straight from component().
template <class T>
void graphicFields(Registry::ComponentBuilder<T>& b) {
    b.field("color", &UiGraphic::color).field("raycastTarget", &UiGraphic::raycastTarget);
}

}  // namespace

// UiToggle names this function as a friend, which is what lets it take the address of the private
// isOn_. Moving that line into a helper would lose the access.
void registerUiTypes() {
    Registry& r = Registry::instance();

    r.component<Canvas>("Canvas")
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);

    r.component<UiRect>("UiRect")
        .field("size", &UiRect::size)
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot);

    // The UiText constructor sets dark grey and turns raycastTarget off; exposing both inherited
    // fields lets content choose otherwise, for example a label that takes touches.
    auto text = r.component<UiText>("UiText");
    graphicFields(text);
    text.field("text", &UiText::text)
        .field("fontSize", &UiText::fontSize)
        .field("bold", &UiText::bold)
        .field("alignment", &UiText::alignment)
        .field("lineSpacing", &UiText::lineSpacing)
        .field("effect", &UiText::effect)
        .field("effectColor", &UiText::effectColor)
        .field("effectDistance", &UiText::effectDistance)
        .operation("setText", &UiText::setText);

    auto image = r.component<UiImage>("UiImage");
    graphicFields(image);
    image.field("sprite", &UiImage::sprite)
        .field("type", &UiImage::type)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillAmount", &UiImage::fillAmount)
        .field("fillClockwise", &UiImage::fillClockwise)
        .operation("setSprite", &UiImage::setSprite)
        .operation("setFillAmount", &UiImage::setFillAmount);

    auto raw = r.component<UiRawImage>("UiRawImage");
    graphicFields(raw);
    raw.field("uvRect", &UiRawImage::uvRect).field("camera", &UiRawImage::camera);

    auto button = r.component<UiButton>("UiButton");
    selectableFields(button);
    button.field("bindingName", &UiButton::bindingName)
        .field("onPointerDown", &UiButton::onPointerDown)
        .field("onPointerUp", &UiButton::onPointerUp)
        .field("onClick", &UiButton::onClick);

    auto toggle = r.component<UiToggle>("UiToggle");
    selectableFields(toggle);
    // The field points at the bool itself, so a write through it runs neither setter and makes no
    // value-changed call. Callers that want listeners told use the setIsOn operation.
    toggle.field("isOn", &UiToggle::isOn_)
        .field("graphic", &UiToggle::graphic)
        .field("onValueChanged", &UiToggle::onValueChanged)
        .operation("setIsOn", &UiToggle::setIsOn)
        .operation("setIsOnWithoutNotify", &UiToggle::setIsOnWithoutNotify);

    auto slider = r.component<UiSlider>("UiSlider");
    selectableFields(slider);
    // These names also lead straight to the stored numbers: a data member pointer carries no
    // setter logic, unlike the two operations below.
    slider.field("minValue", &UiSlider::minValue_)
        .field("maxValue", &UiSlider::maxValue_)
        .field("value", &UiSlider::value_)
        .field("wholeNumbers", &UiSlider::wholeNumbers_)
        .field("direction", &UiSlider::direction)
        .field("fillRect", &UiSlider::fillRect)
        .field("handleRect", &UiSlider::handleRect)
        .field("onValueChanged", &UiSlider::onValueChanged)
        .operation("setValue", &UiSlider::setValue)
        .operation("setValueWithoutNotify", &UiSlider::setValueWithoutNotify);

    auto field = r.component<UiInputField>("UiInputField");
    selectableFields(field);
    field.field("text", &UiInputField::text_)
        .field("characterLimit", &UiInputField::characterLimit)
        .field("textComponent", &UiInputField::textComponent)
        .field("placeholder", &UiInputField::placeholder)
        .field("onValueChanged", &UiInputField::onValueChanged)
        .field("onEndEdit", &UiInputField::onEndEdit)
        .operation("setText", &UiInputField::setText);

    r.component<UiShowHide>("UiShowHide")
        .field("panel", &UiShowHide::panel)
        .operation("show", &UiShowHide::show)
        .operation("hide", &UiShowHide::hide);
}

}  // namespace eng
