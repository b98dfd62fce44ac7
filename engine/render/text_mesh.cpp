/*
 * awake registers the mesh with the render system. worldText rewrites one cached struct from the
 * public fields on each call and returns a reference to it.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

void TextMesh::awake() { world().system<RenderSystem>().add(*this); }

const WorldText& TextMesh::worldText() {
    WorldText& w = worldText_;
    w.text = text;   // reuses the storage while the text fits
    w.fontSize = fontSize;
    w.characterSize = characterSize;
    w.font = bold ? FontStyle::Bold : FontStyle::Regular;
    w.color = color;
    w.alignH = alignH;
    w.alignV = alignV;
    w.lineSpacing = lineSpacing;
    return w;
}

}  // namespace eng
