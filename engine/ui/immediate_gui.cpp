/*
 * Draws labels, boxes, buttons and sliders at given screen rectangles through Dear ImGui.
 * beginFrame opens one ImGui window over the whole screen and makes this object the current GUI;
 * the static widget calls reach it through current(), and endFrame turns the result into overlay
 * quads. Outside an open frame those calls draw nothing, a button answers false and a slider
 * returns its value unchanged. Buttons and sliders are identified by call order, and label text is
 * recorded for labelText to read after the frame.
 */
#include "engine/ui/immediate_gui.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/overlay.h"

namespace eng {
namespace {

ImmediateGui* currentGui = nullptr;   // the GUI whose frame is open (main thread only)

constexpr ImGuiWindowFlags screenWindowFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

ImU32 toImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

ImmediateGui::ImmediateGui(GuiFonts fonts) : fonts_(std::move(fonts)) {
    // The caller's context is put back at the end, so creating a GUI does not disturb ImGui work
    // already under way in another context.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null file names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    applyGuiStyle(ImGui::GetStyle());
    ImGui::SetCurrentContext(previous);
}

ImmediateGui::~ImmediateGui() {
    if (currentGui == this) currentGui = nullptr;
    // The atlas texture belongs to the renderer and goes with it.
    ImGui::DestroyContext(context_);
}

ImmediateGui* ImmediateGui::current() { return currentGui; }

void ImmediateGui::beginFrame(const Input& input, Vec2 screen, float deltaSeconds, Renderer* renderer) {
    // A second call before endFrame is ignored, and so is a screen under one pixel; in the latter
    // case no frame opens and endFrame returns empty counts.
    if (frameOpen_ || screen.x < 1.0f || screen.y < 1.0f) return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Has to come before NewFrame, since the atlas must not change during a frame. Sizes first
    // asked for in the last frame are baked here.
    fonts_.rebuild(*io.Fonts, renderer);
    feedGuiPointer(io, input, screen, deltaSeconds);
    ImGui::NewFrame();
    // One window covering the screen holds every widget; it is begun every frame so it is
    // always the window under the pointer.
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y));
    ImGui::Begin("##screen", nullptr, screenWindowFlags);
    screen_ = screen;
    // Restarting at 0 gives the nth button or slider the same id as last frame, which ImGui needs
    // to follow a press across frames. A widget added earlier in the order shifts the ids of those
    // after it.
    nextId_ = 0;
    labels_.clear();
    labelEnds_.clear();
    frameOpen_ = true;
    currentGui = this;
}

GuiDrawStats ImmediateGui::endFrame(Overlay& out) {
    if (!frameOpen_) return {};
    ImGui::SetCurrentContext(context_);
    ImGui::End();
    ImGui::Render();
    frameOpen_ = false;
    if (currentGui == this) currentGui = nullptr;
    // The finished frame's text becomes the readable copy until the next endFrame; beginFrame
    // clears the older buffers that come back.
    labels_.swap(lastLabels_);
    labelEnds_.swap(lastLabelEnds_);
    // Tested only after the ImGui frame is closed and the labels are handed over, so a hidden
    // overlay still gets working widgets.
    if (!out.shown) return {};
    return writeGuiDrawData(*ImGui::GetDrawData(), screen_.y, out);
}

// ---- widgets ------------------------------------------------------------------------------------

void ImmediateGui::label(const GuiRect& rect, std::string_view text, float fontSize) {
    if (ImmediateGui* g = current()) {
        GuiStyle style;
        style.fontSize = fontSize;
        style.color = g->look.textColor;
        g->drawLabel(rect, text, style);
    }
}

void ImmediateGui::label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    if (ImmediateGui* g = current()) g->drawLabel(rect, text, style);
}

void ImmediateGui::box(const GuiRect& rect, std::string_view text) {
    if (ImmediateGui* g = current()) g->drawBox(rect, text, g->look.fontSize);
}

void ImmediateGui::box(const GuiRect& rect, std::string_view text, float fontSize) {
    if (ImmediateGui* g = current()) g->drawBox(rect, text, fontSize);
}

bool ImmediateGui::button(const GuiRect& rect, std::string_view text) {
    ImmediateGui* g = current();
    return g && g->drawButton(rect, text, g->look.fontSize);
}

bool ImmediateGui::button(const GuiRect& rect, std::string_view text, float fontSize) {
    ImmediateGui* g = current();
    return g && g->drawButton(rect, text, fontSize);
}

float ImmediateGui::horizontalSlider(const GuiRect& rect, float value, float leftValue, float rightValue) {
    ImmediateGui* g = current();
    return g ? g->drawSlider(rect, value, leftValue, rightValue, false) : value;
}

float ImmediateGui::verticalSlider(const GuiRect& rect, float value, float topValue, float bottomValue) {
    ImmediateGui* g = current();
    return g ? g->drawSlider(rect, value, topValue, bottomValue, true) : value;
}

void ImmediateGui::fillRect(const GuiRect& rect, Color color) {
    if (ImmediateGui* g = current()) g->fill(rect, color);
}

Vec2 ImmediateGui::screenSize() {
    ImmediateGui* g = current();
    return g ? g->screen_ : Vec2(0.0f);
}

void ImmediateGui::fill(const GuiRect& rect, Color color) {
    // Shapes go into the window's draw list in call order, so later calls cover earlier ones.
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(rect.x, rect.y),
                                              ImVec2(rect.x + rect.width, rect.y + rect.height), toImColor(color));
}

// All labels share one string, cut by end offsets: "Play" then "Quit" is stored as "PlayQuit" with
// ends 4 and 8, so index 1 covers characters 4 to 7. An index outside the list throws from at().
// The view points into lastLabels_, so use it before the next endFrame.
std::string_view ImmediateGui::labelText(int index) const {
    const auto i = static_cast<std::size_t>(index);
    const std::size_t begin = i == 0 ? 0 : lastLabelEnds_.at(i - 1);
    return std::string_view(lastLabels_).substr(begin, lastLabelEnds_.at(i) - begin);
}

void ImmediateGui::drawLabel(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    if (text.empty() || style.fontSize <= 0.0f) return;
    // Recorded before the font lookup, so the text is listed even when no font is there to draw
    // it.
    labels_.append(text);
    labelEnds_.push_back(labels_.size());
    ImFont* font = fonts_.font(style.fontSize);
    if (!font) return;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // Passing true narrows the clip area already in force instead of replacing it. Each push needs
    // the pop at the end, so a return added in between would leave the clip stack unbalanced.
    if (style.clip) draw->PushClipRect(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), true);

    const float size = style.fontSize;
    int lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    // Lines are exactly one font size apart. For a rect at y 100, height 60, two lines of size 20
    // make a block of 40, which starts at 110 for Middle and 120 for Lower.
    const float blockHeight = size * static_cast<float>(lines);
    float y = rect.y;
    if (style.alignV == TextAlignV::Middle) y = rect.y + (rect.height - blockHeight) * 0.5f;
    if (style.alignV == TextAlignV::Lower) y = rect.y + rect.height - blockHeight;

    const ImU32 colour = toImColor(style.color);
    std::size_t begin = 0;
    // Using <= lets text ending in a newline have its empty last line, matching the count above;
    // after the last line begin is size + 1 and the loop ends.
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const char* b = text.data() + begin;
        const char* e = text.data() + end;
        float x = rect.x;
        if (style.alignH != TextAlignH::Left) {
            // Measured at the requested size, so alignment also holds while a font baked at
            // another size is drawn scaled.
            const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
            x = style.alignH == TextAlignH::Center ? rect.x + (rect.width - width) * 0.5f : rect.x + rect.width - width;
        }
        // Whole-pixel positions keep the glyphs from blurring between pixels.
        if (e > b) draw->AddText(font, size, ImVec2(std::floor(x), std::floor(y)), colour, b, e);
        y += size;
        begin = end + 1;
    }
    if (style.clip) draw->PopClipRect();
}

void ImmediateGui::drawBox(const GuiRect& rect, std::string_view text, float fontSize) {
    fill(rect, look.boxColor);
    GuiStyle style;
    style.fontSize = fontSize;
    style.color = look.textColor;
    style.alignH = TextAlignH::Center;
    drawLabel(rect, text, style);
}

bool ImmediateGui::drawButton(const GuiRect& rect, std::string_view text, float fontSize) {
    // Every button passes the same "button" name to ImGui, so the pushed number is what tells them
    // apart.
    ImGui::PushID(nextId_++);
    ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
    const bool clicked =
        ImGui::InvisibleButton("button", ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    // Refers to the item submitted last, so it must directly follow InvisibleButton.
    const bool held = ImGui::IsItemActive();
    ImGui::PopID();
    fill(rect, held ? look.buttonHeldColor : look.buttonColor);
    GuiStyle style;
    style.fontSize = fontSize;
    style.color = look.textColor;
    style.alignH = TextAlignH::Center;
    style.alignV = TextAlignV::Middle;
    drawLabel(rect, text, style);
    return clicked;
}

float ImmediateGui::drawSlider(const GuiRect& rect, float value, float from, float to, bool vertical) {
    ImGui::PushID(nextId_++);
    ImGui::SetCursorScreenPos(ImVec2(rect.x, rect.y));
    ImGui::InvisibleButton("slider", ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    const float length = vertical ? rect.height : rect.width;
    // Limited to the track's length, so the thumb never sticks out of a short slider.
    const float thumb = std::min(look.thumbThickness, length);
    // Requiring a track longer than the thumb also keeps the division below from being by zero.
    if (ImGui::IsItemActive() && length > thumb) {
        // The thumb's centre follows the pointer.
        const ImVec2 at = ImGui::GetIO().MousePos;
        const float along = vertical ? at.y - rect.y : at.x - rect.x;
        // With a track of 200 and a thumb of 20, a pointer 100 along gives (100 - 10) / 180 = 0.5,
        // so a range of 0 to 10 yields 5.
        const float t = std::clamp((along - thumb * 0.5f) / (length - thumb), 0.0f, 1.0f);
        value = from + (to - from) * t;
    }
    ImGui::PopID();
    // The ends may run downwards, such as 1 at the top and 0 at the bottom, and clamp needs the
    // lower bound first. A value passed in out of range is corrected even when nobody drags.
    value = std::clamp(value, std::min(from, to), std::max(from, to));

    // Equal ends would divide zero by zero, so the thumb rests at the start.
    const float t = from == to ? 0.0f : (value - from) / (to - from);
    fill(rect, look.trackColor);
    GuiRect knob = rect;
    if (vertical) {
        // Reverses the drag mapping: on that track of 200, t 0.5 puts the thumb at 90 to 110, its
        // centre back under the pointer at 100.
        knob.y = rect.y + t * (rect.height - thumb);
        knob.height = thumb;
    } else {
        knob.x = rect.x + t * (rect.width - thumb);
        knob.width = thumb;
    }
    fill(knob, look.thumbColor);
    return value;
}

}  // namespace eng
