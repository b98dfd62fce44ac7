#pragma once
// What the renderers of one world share, made once per renderer: meshes of equal shapes, meshes
// made by code, named (shared) materials and textures loaded from content files.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_shape.h"

namespace eng {

class Renderer;

// A material as content writes it.
struct MaterialDesc {
    static constexpr bool isRecord = true;

    std::string name;                          // shared by every renderer naming it; empty: private
    ShaderKind shader = ShaderKind::Standard;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string texture;                       // PNG file under the content root; empty: none
    Vec2 textureScale{1.0f, 1.0f};
    Vec2 textureOffset{0.0f, 0.0f};
    float smoothness = 0.2f;                   // 0 matte .. 1 glossy
    float depthOffset = 0.0f;                  // depth slopes behind coplanar layers (Material)
    float reflectivity = 0.0f;                 // share of the camera's reflection shown (Material)
};

class RenderLibrary {
public:
    // Forgets everything made so far (when frames go to another renderer).
    void reset(Renderer* renderer);

    // The mesh of a shape or compound, with coarser levels for round shapes. Equal parts share it.
    MeshId shapes(std::span<const MeshShape> parts);
    // A mesh made by code; uploaded once while it lives.
    MeshId custom(const std::shared_ptr<const MeshData>& mesh);

    // The material for a description: named ones are shared (the first description of a name
    // makes it), unnamed ones are new each time.
    MaterialRef material(const MaterialDesc& desc);
    // A texture from a PNG under the content root, loaded once. Logs and gives none when the
    // file cannot be read.
    TextureId texture(const std::string& file);

    // Frees meshes made by code that nothing uses any more.
    void collect();

private:
    struct CustomMesh {
        std::weak_ptr<const MeshData> data;
        MeshId id{};
    };
    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, MeshId> shapes_;
    std::unordered_map<const MeshData*, CustomMesh> custom_;
    std::unordered_map<std::string, MaterialRef> materials_;
    std::unordered_map<std::string, TextureId> textures_;
};

}  // namespace eng
