// Procedural meshes: winding agrees with normals, closed shapes enclose the right volume with
// outward faces, bounds are centred, merging keeps parts, transforms and winding right.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/render/mesh_shapes.h"

namespace eng {
namespace {

// Builds meshes with the shape functions and checks them by geometry alone. expectWellFormed looks
// at indices, normal lengths and winding, and signedVolume then shows that the faces of a solid
// close up and point outwards. The shape table, the extrusion test and the merge tests share these
// two helpers. The plane is an open surface, so its volume is not checked.
constexpr float pi = std::numbers::pi_v<float>;

// Signed volume by the divergence theorem: positive when every face points outwards.
float signedVolume(const MeshData& m) {
    double v = 0.0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position;
        const Vec3 b = m.vertices[m.indices[t + 1]].position;
        const Vec3 c = m.vertices[m.indices[t + 2]].position;
        // A triangle and the origin span a tetrahedron of volume a . (b x c) / 6: the corners
        // (1,0,0), (0,1,0), (0,0,1) give 1/6. Over a closed mesh the parts outside cancel out, so
        // it does not matter where the origin lies. A face wound the wrong way counts with the
        // opposite sign.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// Every index in range, unit normals, and each triangle's winding (cross(b - a, c - a))
// pointing the way its vertex normals do.
void expectWellFormed(const MeshData& m, const std::string& name) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    ASSERT_FALSE(m.indices.empty()) << name;
    // Has to come before the loops below, which read vertices through these indices. A failed
    // ASSERT leaves this helper only, not the test that called it.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << name;
    for (const Vertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
    int wrong = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle squeezed to a line or a point has no direction to compare. The length here is
        // twice its area.
        if (glm::length(face) < 1e-9f) continue;
        const Vec3 n = a.normal + b.normal + c.normal;
        if (glm::dot(face, n) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << name << ": triangles wound against their normals";
}

struct ShapeCase {
    std::string name;
    std::function<MeshData()> make;
    Vec3 size;          // expected bounding box
    float volume;       // expected enclosed volume (0: open surface)
    float tolerance;    // relative, for tessellated round shapes
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsWellFormedCentredAndEnclosesItsVolume) {
    const ShapeCase& c = GetParam();
    const MeshData m = c.make();
    expectWellFormed(m, c.name);
    const Bounds b = m.bounds();
    EXPECT_NEAR(glm::length(b.center()), 0.0f, 1e-4f) << c.name;
    // Round shapes must reach their full diameter. Their segment counts, 48 and 64, divide by
    // four, so vertices can lie at both ends of the x and z axes.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.size()[k], c.size[k], 1e-4f) << c.name << " axis " << k;
    if (c.volume > 0.0f) {
        EXPECT_NEAR(signedVolume(m), c.volume, c.volume * c.tolerance) << c.name;
    }
    for (const Vertex& v : m.vertices) {
        EXPECT_GE(v.uv.x, -1e-5f) << c.name;
        EXPECT_LE(v.uv.x, 1.0f + 1e-5f) << c.name;
    }
}

const Vec2 lShape[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};   // concave, area 4

// Flat faces cut inside a curved surface, so round shapes hold a little less than the formula
// says: a cylinder of 64 sides lacks about 0.16 percent, well within its 1 percent. The capsule's
// height of 3 includes both caps, which leaves a tube of length 2. The ramp is half its box, 2 * 1
// * 4 / 2 = 4.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"box", [] { return makeBox({1, 2, 3}); }, {1, 2, 3}, 6.0f, 1e-4f},
        ShapeCase{"sphere", [] { return makeSphere(0.5f, 48, 32); }, {1, 1, 1}, 4.0f / 3.0f * pi * 0.125f, 0.02f},
        ShapeCase{"cylinder", [] { return makeCylinder(0.5f, 2.0f, 64); }, {1, 2, 1}, pi * 0.25f * 2.0f, 0.01f},
        ShapeCase{"capsule", [] { return makeCapsule(0.5f, 3.0f, 48, 16); }, {1, 3, 1},
                  pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f, 0.02f},
        ShapeCase{"plane", [] { return makePlane({4, 6}, 3); }, {4, 0, 6}, 0.0f, 0.0f},
        ShapeCase{"ramp", [] { return makeRamp({2, 1, 4}); }, {2, 1, 4}, 4.0f, 1e-4f}),
    [](const auto& info) { return info.param.name; });

TEST(Extrusion, ConcaveOutlineInEitherWindingMakesAClosedSolid) {
    for (const bool reversed : {false, true}) {
        std::vector<Vec2> outline(std::begin(lShape), std::end(lShape));
        if (reversed) std::reverse(outline.begin(), outline.end());
        const MeshData m = makeExtrusion(outline, 0.5f);
        expectWellFormed(m, reversed ? "L clockwise" : "L counter-clockwise");
        // The volume must be +2 for both windings; a reversed outline taken as it stands would
        // turn the solid inside out and give -2.
        EXPECT_NEAR(signedVolume(m), 4.0f * 0.5f, 1e-4f) << "reversed " << reversed;
        const Bounds b = m.bounds();   // the outline keeps its own coordinates
        EXPECT_EQ(b.min, Vec3(0, 0, -0.25f));
        EXPECT_EQ(b.max, Vec3(2, 3, 0.25f));
    }
}

TEST(MergeMeshes, KeepsPartsPerSlotAndPlacesThem) {
    const MeshData box = makeBox();
    const MeshData ball = makeSphere(0.5f, 12, 8);
    // The first and last part share slot 0 without being neighbours, so merging has to gather
    // their triangles into one index range ahead of slot 1.
    const MeshPart parts[] = {
        {&box, glm::translate(Mat4(1.0f), Vec3(-2, 0, 0)), 0},
        {&ball, glm::translate(Mat4(1.0f), Vec3(2, 0, 0)), 1},
        {&box, glm::translate(Mat4(1.0f), Vec3(0, 3, 0)), 0},
    };
    const MeshData m = mergeMeshes(parts);
    expectWellFormed(m, "merged");
    ASSERT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.subMesh(0).indexCount, 2 * box.indices.size());
    EXPECT_EQ(m.subMesh(1).indexCount, ball.indices.size());
    EXPECT_EQ(m.subMesh(1).firstIndex, m.subMesh(0).firstIndex + m.subMesh(0).indexCount);
    EXPECT_EQ(m.vertices.size(), 2 * box.vertices.size() + ball.vertices.size());
    const Bounds b = m.bounds();
    EXPECT_NEAR(b.min.x, -2.5f, 1e-5f);
    EXPECT_NEAR(b.max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 3.5f, 1e-5f);
    // Slot 1 holds exactly the ball's triangles: every index points at a vertex near x = 2.
    for (std::uint32_t k = 0; k < m.subMesh(1).indexCount; ++k)
        EXPECT_NEAR(m.vertices[m.indices[m.subMesh(1).firstIndex + k]].position.x, 2.0f, 0.51f);
}

TEST(MergeMeshes, SkewedAndMirroredTransformsKeepNormalsAndWindingOutwards) {
    const MeshData box = makeBox();
    const Mat4 stretched = glm::rotate(Mat4(1.0f), 0.7f, glm::normalize(Vec3(1, 1, 0))) *
                           glm::scale(Mat4(1.0f), Vec3(3.0f, 0.5f, 1.0f));
    const Mat4 mirrored = glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
    // The first matrix scales and then turns, so the unit box gets the volume 3 * 0.5 * 1 = 1.5.
    // The mirror has determinant -1: unless its triangles are wound the other way round, the
    // volume comes out as -1 instead of 1.
    for (const Mat4& t : {stretched, mirrored}) {
        const MeshPart part{&box, t, 0};
        const MeshData m = mergeMeshes(std::span<const MeshPart>(&part, 1));
        expectWellFormed(m, "transformed box");
        EXPECT_NEAR(signedVolume(m), std::abs(glm::determinant(glm::mat3(t))), 1e-4f);
        // Flat faces: the transformed normal is still perpendicular to the face.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vertex& a = m.vertices[m.indices[i]];
            const Vec3 edge = m.vertices[m.indices[i + 1]].position - a.position;
            EXPECT_NEAR(glm::dot(a.normal, glm::normalize(edge)), 0.0f, 1e-4f);
        }
    }
}

TEST(Bounds, TransformedEnclosesEveryTransformedCorner) {
    const Bounds b{{-1, -2, -3}, {1, 2, 3}};
    const Mat4 m = glm::translate(Mat4(1.0f), Vec3(5, 0, 0)) * glm::rotate(Mat4(1.0f), 0.6f, Vec3(0, 1, 0));
    const Bounds t = b.transformed(m);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: i = 5 gives (1, -2, 3).
        const Vec3 corner((i & 1) ? 1 : -1, (i & 2) ? 2 : -2, (i & 4) ? 3 : -3);
        const Vec3 p = Vec3(m * Vec4(corner, 1.0f));
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(p[k], t.min[k] - 1e-4f);
            EXPECT_LE(p[k], t.max[k] + 1e-4f);
        }
    }
    // The box is centred on the origin, so the turn leaves its centre alone and only the move
    // shifts it.
    EXPECT_NEAR(t.center().x, 5.0f, 1e-5f);
}

}  // namespace
}  // namespace eng
