// Materials: shaders chosen by name, and shared materials versus a renderer's own copy.
#include <gtest/gtest.h>

#include "engine/render/material_array.h"
#include "engine/render/render_error.h"
#include "engine/render/render_list.h"

namespace eng {
namespace {

// Checks how shaders are found by name and how a material slot changes between a shared material
// and a private copy, with no renderer involved. Unknown names go through both lookups, the one
// that returns an optional and the one that throws. The material tests follow the pointers that
// MaterialArray hands out, up to the draws RenderList makes from them.
TEST(ShaderNames, KnownNamesRoundTripAndOthersAreRefused) {
    for (const ShaderKind kind :
         {ShaderKind::Standard, ShaderKind::UnlitColor, ShaderKind::UnlitTexture, ShaderKind::Transparent})
        EXPECT_EQ(shaderFromName(shaderName(kind)), kind);
    EXPECT_EQ(shaderFromName("Unlit/Texture"), ShaderKind::UnlitTexture);
    for (const char* bad : {"", "standard", "Unlit", "Legacy Shaders/Diffuse"})
        EXPECT_FALSE(tryShaderFromName(bad).has_value()) << bad;
    try {
        shaderFromName("Toon");
        // Reached only when nothing was thrown. Without it, a lookup that accepted the name would
        // pass unnoticed.
        FAIL() << "expected RenderError";
    } catch (const RenderError& e) {
        EXPECT_NE(std::string(e.what()).find("\"Toon\""), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Material{.shader = ShaderKind::Transparent}.blended());
    EXPECT_FALSE(Material{}.blended());
}

TEST(MaterialArray, InstanceIsAPrivateCopyMadeOnceOnFirstUse) {
    const MaterialRef shared = makeMaterial({.name = "Paint", .color = {1, 0, 0, 1}});
    MaterialArray a(shared);
    MaterialArray b(shared);
    EXPECT_EQ(a.pointers()[0], shared.get());
    EXPECT_FALSE(a.isInstance(0));

    // Taken by reference, so the edit reaches the array's own copy and the address can be compared
    // below.
    Material& own = a.instance(0);
    own.color = {0, 1, 0, 1};
    EXPECT_EQ(own.name, "Paint (Instance)");
    EXPECT_EQ(shared->color, (Color{1, 0, 0, 1})) << "the shared material is untouched";
    EXPECT_EQ(b.pointers()[0], shared.get()) << "other users keep the shared one";
    EXPECT_EQ(&a.instance(0), &own) << "a second call returns the same copy";
    EXPECT_EQ(a.pointers()[0], &own) << "the render pointers follow the copy";

    // Changing the shared material reaches its users, not the copy.
    shared->color = {0, 0, 1, 1};
    EXPECT_EQ(b.pointers()[0]->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(a.pointers()[0]->color, (Color{0, 1, 0, 1}));

    // Assigning a shared material again drops the copy.
    a.setShared(0, shared);
    EXPECT_FALSE(a.isInstance(0));
    EXPECT_EQ(a.pointers()[0], shared.get());
}

TEST(MaterialArray, SlotsGrowOnDemandAndFeedOneDrawPerPart) {
    MaterialArray a;
    // Filling slot 2 of an empty array also makes slots 0 and 1, both empty, hence the count of 3.
    // Asking past the end gives null.
    a.setShared(2, makeMaterial({.name = "Third"}));
    ASSERT_EQ(a.count(), 3);
    EXPECT_EQ(a.shared(0), nullptr);
    EXPECT_EQ(a.shared(5), nullptr);
    a.instance(0).name = "First";

    RenderList list;
    // The pointers are First, null and Third, and a draw keeps the index of its slot, so the
    // sub-meshes are 0 and 2, not 0 and 1.
    list.addMesh(MeshId{7}, a.pointers(), Mat4(1.0f));
    ASSERT_EQ(list.draws().size(), 2u) << "the empty slot draws nothing";
    EXPECT_EQ(list.draws()[0].subMesh, 0);
    EXPECT_EQ(list.draws()[0].material->name, "First");
    EXPECT_EQ(list.draws()[1].subMesh, 2);

    list.clear();
    list.addMesh(MeshId{7}, *a.shared(2), Mat4(1.0f));
    ASSERT_EQ(list.draws().size(), 1u);
    EXPECT_EQ(list.draws()[0].subMesh, -1) << "one material covers the whole mesh";
}

}  // namespace
}  // namespace eng
