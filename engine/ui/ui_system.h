#pragma once
// The UI of one world. Each frame:
//   beginFrame (after input): lays out every canvas when the frame's input needs it (a touch that
//     begins, lifts off a control or drags a slider, or a named input button looking for its
//     control; see PointerRouter::needsLayout), delivers the frame's touches and named
//     input buttons to the controls (their bound operations run here, before any update), and
//     hands typed text to the input field being edited;
//   render: opens the immediate GUI's frame for the onGUI pass that follows;
//   gui: lays out again (game code has moved panels since), draws the canvases into the overlay,
//     then closes the immediate GUI and draws it over them; when the overlay will not be shown
//     (a frame without a display) it skips the layout and all drawing.
// Drawing in the gui hook puts the UI after whatever the render systems add in their render
// hook; the frame must be submitted to the renderer after the gui hook (endFrame, or after
// World::frame returns).
// Created on first use (a Canvas makes sure it exists). The input is the InputSystem's (else
// Input::instance()); the screen size is the input's. It draws into the overlay it is given, or
// into its own (tests read it); sprites and the GUI's font atlas need a renderer for textures.
#include <SDL2/SDL_events.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"
#include "engine/render/overlay.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprites.h"

namespace eng {

class Input;
class Renderer;
class UiInputField;
class UiSelectable;

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    int order() const override { return -900; }   // right after the input system
    void beginFrame(World& world) override;
    void render(World& world) override;
    void gui(World& world) override;
    void sceneCleared(World& world) override;

    // Where input comes from and drawing goes. Null: back to the defaults above. A renderer given
    // here must outlive the system or be taken back with useRenderer(nullptr).
    void useInput(Input* input) { input_ = input; }
    void useOverlay(Overlay* overlay) { overlay_ = overlay; }
    void useRenderer(Renderer* renderer) {
        renderer_ = renderer;
        sprites_.useRenderer(renderer);
    }
    Input& input() const;
    Overlay& overlay() { return overlay_ ? *overlay_ : ownOverlay_; }
    Vec2 screenSize() const;

    // This frame's layout: beginFrame's, or the gui hook's once a shown frame is drawn. When
    // neither has laid out yet this frame (its input needed none), it is laid out now.
    const UiLayout& layout();
    // Lays out now (tests, and game code that must know where a rect is this very moment).
    const UiLayout& relayout();
    UiSprites& sprites() { return sprites_; }
    ImmediateGui& immediateGui() { return gui_; }
    const ImmediateGui& immediateGui() const { return gui_; }
    const GuiDrawStats& guiStats() const { return guiStats_; }

    // Text typed on the keyboard (SDL text input events), for the field being edited. The app's
    // event pump passes events here as well as to Input; true when the event was taken.
    bool handleSdlEvent(const SDL_Event& event);
    void typeText(std::string_view utf8) { typed_.append(utf8); }
    UiInputField* focusedField() const;
    // Starts editing `field` (null: ends editing); the previous field ends its edit.
    void focus(UiInputField* field);

    // Every woken canvas of the world, in creation order (object, then component), so a layout
    // pass finds its roots without scanning every component of the world.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Told by the pointer router of every touch that begins, with the control it pressed (or null).
    void pointerWentDown(UiSelectable* control);

private:
    void paintCanvases();
    void editFocusedField();

    World& world_;
    Input* input_ = nullptr;
    Overlay* overlay_ = nullptr;
    Renderer* renderer_ = nullptr;
    Overlay ownOverlay_;
    UiLayout layout_;
    bool layoutStale_ = true;   // layout_ holds no pass of this frame
    PointerRouter router_;
    UiSprites sprites_;
    ImmediateGui gui_;
    GuiDrawStats guiStats_;
    Ref<UiInputField> focused_;
    std::string typed_;
    std::vector<Canvas*> canvases_;
};

}  // namespace eng
