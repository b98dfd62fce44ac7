#pragma once
// The immediate GUI for overlays drawn from code every frame (frame-time labels, developer
// sliders, the road demo's texts): labels, boxes, buttons and sliders at pixel rects with any
// font size, on Dear ImGui with our own back end (imgui_backend.h).
//
// Call the static functions from a component's onGUI. The UI system opens the GUI's frame before
// the onGUI pass and draws it over the retained UI after it (ImmediateGui::current() is that GUI
// while the pass runs, and null otherwise: outside it the functions draw nothing and return
// what they were given). Rects are pixels measured from the TOP-LEFT corner of the screen, y
// down, as overlay layouts are written ("a label at x 0, y H / 3"); touch positions elsewhere in
// the engine are bottom-left. Widgets are told apart by call order, so a control keeps its
// pressed state only when the same calls are made in the same order each frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text_style.h"
#include "engine/ui/imgui_backend.h"

struct ImGuiContext;

namespace eng {

class Input;
class Overlay;
class Renderer;

struct GuiRect {
    float x = 0.0f;        // pixels from the left edge
    float y = 0.0f;        // pixels from the TOP edge
    float width = 0.0f;    // pixels
    float height = 0.0f;   // pixels
};

struct GuiStyle {
    float fontSize = 14.0f;                    // pixels
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Upper;
    bool clip = false;                         // cut the text at the rect (otherwise it may overflow)
};

// Colours and sizes of the widgets.
struct GuiLook {
    float fontSize = 14.0f;                            // pixels: labels, boxes and buttons given no size
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color boxColor{0.0f, 0.0f, 0.0f, 0.5f};
    Color buttonColor{0.22f, 0.22f, 0.22f, 0.85f};
    Color buttonHeldColor{0.45f, 0.45f, 0.45f, 0.95f};
    Color trackColor{0.1f, 0.1f, 0.1f, 0.6f};
    Color thumbColor{0.85f, 0.85f, 0.85f, 1.0f};
    float thumbThickness = 12.0f;                      // pixels along the slider
};

class ImmediateGui {
public:
    explicit ImmediateGui(GuiFonts fonts = GuiFonts());
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    GuiLook look;

    // The GUI whose frame is open, or null.
    static ImmediateGui* current();

    static void label(const GuiRect& rect, std::string_view text, float fontSize);
    static void label(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    // A dark panel with its text centred at the top.
    static void box(const GuiRect& rect, std::string_view text = {});
    static void box(const GuiRect& rect, std::string_view text, float fontSize);
    // True in the frame the pointer is released over the button after pressing it.
    static bool button(const GuiRect& rect, std::string_view text);
    static bool button(const GuiRect& rect, std::string_view text, float fontSize);
    // The value after this frame's dragging, between the two end values (inclusive).
    static float horizontalSlider(const GuiRect& rect, float value, float leftValue, float rightValue);
    static float verticalSlider(const GuiRect& rect, float value, float topValue, float bottomValue);
    // A plain filled rectangle (screen fades, shading).
    static void fillRect(const GuiRect& rect, Color color);
    // Pixels of the screen being drawn (0, 0 outside a frame).
    static Vec2 screenSize();

    // The frame, opened and closed by the UI system. beginFrame bakes fonts asked for since the
    // last frame (uploading them to `renderer` when there is one) and reads the pointer.
    void beginFrame(const Input& input, Vec2 screen, float deltaSeconds, Renderer* renderer);
    GuiDrawStats endFrame(Overlay& out);
    bool frameOpen() const { return frameOpen_; }
    // The texts of the labels drawn in the last closed frame, in drawing order (for reports).
    int labelCount() const { return static_cast<int>(lastLabelEnds_.size()); }
    std::string_view labelText(int index) const;
    GuiFonts& fonts() { return fonts_; }

private:
    void drawLabel(const GuiRect& rect, std::string_view text, const GuiStyle& style);
    void drawBox(const GuiRect& rect, std::string_view text, float fontSize);
    bool drawButton(const GuiRect& rect, std::string_view text, float fontSize);
    float drawSlider(const GuiRect& rect, float value, float from, float to, bool vertical);
    void fill(const GuiRect& rect, Color color);

    ImGuiContext* context_ = nullptr;
    GuiFonts fonts_;
    Vec2 screen_{0.0f};
    bool frameOpen_ = false;
    int nextId_ = 0;
    // Label texts back to back, with where each ends: this frame's and the last closed frame's
    // (swapped at endFrame, so steady frames reuse both buffers).
    std::string labels_;
    std::vector<std::size_t> labelEnds_;
    std::string lastLabels_;
    std::vector<std::size_t> lastLabelEnds_;
};

}  // namespace eng
