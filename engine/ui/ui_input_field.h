#pragma once
// A one-line text entry. A click on it starts editing (the system's text input switches on, so a
// phone shows its keyboard); typed text goes to the end, Backspace removes the last character,
// Return ends editing, and so does a press anywhere else. Value-changed calls get the text after
// every change (typing and setText); end-edit calls get it when editing ends. The text is shown in
// `textComponent`; `placeholder` is shown only while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/not_copied.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_selectable.h"

namespace eng {

class UiGraphic;
class UiText;

class UiInputField : public UiSelectable {
public:
    Ref<UiText> textComponent;
    Ref<UiGraphic> placeholder;
    int characterLimit = 0;          // characters (code points); 0: no limit
    UiEvent onValueChanged;
    UiEvent onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_.value; }

    // Editing, driven by the UI system while this field has the focus.
    void typeText(std::string_view utf8);
    void backspace();

    void awake() override;

protected:
    void pointerClick(const UiPointer& p) override;

private:
    friend void registerUiTypes();
    friend class UiSystem;
    void show() const;
    void changed();
    void setFocused(bool focused);

    std::string text_;
    NotCopied<bool> focused_;
};

// Code points in a UTF-8 text (continuation bytes are not counted).
int utf8Length(std::string_view text);

}  // namespace eng
