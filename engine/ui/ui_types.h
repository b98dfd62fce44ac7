#pragma once
// Registers the UI components (Canvas, UiRect, UiText, UiImage, UiRawImage, UiButton, UiToggle,
// UiSlider, UiInputField) with their fields and operations, for content and by-name calls.
// Idempotent.
namespace eng {

void registerUiTypes();

}  // namespace eng
