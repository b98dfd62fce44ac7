#pragma once
// Our back end for Dear ImGui: the font atlas (DejaVu Sans at every pixel size asked for, baked
// between frames), the pointer fed from our input, and the draw data turned into overlay quads
// drawn by our renderer.
//
// ImGui's output is triangles; with anti-aliasing and rounding switched off (applyStyle) every
// shape the immediate GUI draws (boxes, glyphs, straight lines) is a pair of triangles making a
// rectangle, which becomes one overlay quad (turned when the rectangle is). Anything else (a circle
// someone draws by hand) is left out and counted.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_ids.h"

struct ImDrawData;
struct ImFont;
struct ImFontAtlas;
struct ImGuiIO;
struct ImGuiStyle;

namespace eng {

class Input;
class Overlay;
class Renderer;

struct GuiDrawStats {
    int quads = 0;              // overlay quads written
    int skippedTriangles = 0;   // triangles that were not part of a rectangle
};

class GuiFonts {
public:
    static constexpr float minPixels = 4.0f;     // smallest size baked
    static constexpr float maxPixels = 256.0f;   // largest size baked; bigger text is scaled up
    static constexpr std::size_t maxSizes = 24;  // sizes kept; past that the nearest is scaled

    explicit GuiFonts(std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

    // The baked font nearest to `pixels`. A size not baked yet is noted and baked by the next
    // rebuild; until then the nearest one is drawn scaled.
    ImFont* font(float pixels);
    // Bakes the noted sizes (and the first one) into `atlas` and uploads it to `renderer` when
    // there is one (the previous texture is destroyed: call between frames). True when rebuilt.
    bool rebuild(ImFontAtlas& atlas, Renderer* renderer);
    bool needsRebuild() const { return !wanted_.empty() || !built_; }
    TextureId texture() const { return texture_; }
    const std::vector<int>& sizes() const { return sizes_; }

private:
    std::string file_;
    std::vector<unsigned char> bytes_;
    bool fileRead_ = false;
    std::vector<int> sizes_;          // baked, ascending
    std::vector<ImFont*> fonts_;      // same order
    std::vector<int> wanted_;         // asked for, not baked yet
    TextureId texture_{};
    Renderer* textureOwner_ = nullptr;
    bool built_ = false;
};

// Flat shapes only, so every shape is rectangles (see the header comment).
void applyGuiStyle(ImGuiStyle& style);

// The pointer ImGui sees: the oldest touch (the mouse is touch 0), else the mouse position with no
// button down. ImGui measures from the top-left.
void feedGuiPointer(ImGuiIO& io, const Input& input, Vec2 screen, float deltaSeconds);

// Appends the draw data to the overlay in screen pixels (origin bottom-left).
GuiDrawStats writeGuiDrawData(const ImDrawData& data, float screenHeight, Overlay& out);

}  // namespace eng
