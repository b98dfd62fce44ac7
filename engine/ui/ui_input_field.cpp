/*
 * Edits a UTF-8 string by whole code points and keeps the shown text and placeholder in step with
 * it. Typing appends to the string, cuts it to the limit, refreshes the display and then runs the
 * value-changed calls, so handlers see the final text. Focus is asked for through the UI system,
 * and losing it runs the end-edit calls.
 */
#include "engine/ui/ui_input_field.h"

#include <SDL2/SDL.h>

#include "engine/core/world.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace eng {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Keeps at most `limit` code points of `text`.
void truncateTo(std::string& text, int limit) {
    if (limit <= 0) return;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Reached at the first byte of the code point over the limit, so no character is split: a
        // two-byte character between "a" and "b" with limit 2 keeps 3 bytes.
        if (count == limit) {
            text.resize(i);
            return;
        }
        ++count;
    }
}

}  // namespace

int utf8Length(std::string_view text) {
    int n = 0;
    for (char c : text) n += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

void UiInputField::setText(std::string text) {
    const std::string before = text_;
    setTextWithoutNotify(std::move(text));
    // Compared after the cut: with limit 3, setting "abcd" over "abc" runs no calls.
    if (text_ != before) changed();
}

void UiInputField::setTextWithoutNotify(std::string text) {
    text_ = std::move(text);
    truncateTo(text_, characterLimit);
    show();
}

void UiInputField::typeText(std::string_view utf8) {
    if (utf8.empty()) return;
    const std::size_t before = text_.size();
    text_.append(utf8);
    truncateTo(text_, characterLimit);
    if (text_.size() == before) return;
    show();
    changed();
}

void UiInputField::backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a two-byte character goes whole.
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.resize(end);
    show();
    changed();
}

void UiInputField::awake() {
    truncateTo(text_, characterLimit);
    show();
}

void UiInputField::pointerClick(const UiPointer&) { world().system<UiSystem>().focus(this); }

void UiInputField::setFocused(bool focused) {
    if (focused == focused_.value) return;
    // Set before the end-edit calls run, so they already see the field as not focused.
    focused_.value = focused;
    // Text input events (and a phone's on-screen keyboard) only while a field is edited.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (focused) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    if (!focused) {
        const Value v(text_);
        onEndEdit.invoke(*this, &v);
    }
}

void UiInputField::show() const {
    if (UiText* t = textComponent.get()) t->text = text_;
    if (UiGraphic* p = placeholder.get()) p->shownAlpha_ = text_.empty() ? 1.0f : 0.0f;
}

void UiInputField::changed() {
    const Value v(text_);
    onValueChanged.invoke(*this, &v);
}

}  // namespace eng
