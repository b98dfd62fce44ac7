/*
 * Bakes world geometry into a tiled Detour mesh and answers point and path queries on it. bake()
 * checks the settings, lays a grid over the geometry bounds and lists for each tile the triangles
 * and boxes that touch it. The tile data then comes from a matching set of stored tiles or from
 * buildTile(), run on several threads; the calling thread alone adds it to the mesh. A tile that
 * fails to build or to fit makes bake() throw. Queries share one Detour query object and one
 * filter that holds the area costs, both set up before the first tile is added.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_tile_cache.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace eng {
namespace {

constexpr unsigned short walkFlag = 1;     // every baked polygon; the filter includes it
constexpr int queryNodes = 4096;           // search nodes of a path query
constexpr int maxPathPolygons = 1024;
constexpr int maxPathCorners = 256;
constexpr float wideGoalFactor = 4.0f;     // a goal off the mesh looks this much wider
// Detour keeps the other 10 bits as a counter that tells a reused tile slot from its old content,
// and it refuses a mesh with fewer.
constexpr int polygonBitsBudget = 22;      // tile + polygon bits of a 32-bit polygon reference
constexpr int maxBakeThreads = 4;          // the bake shares the machine with the rest of the load

// Recast's scratch buffers for one tile, freed on every path out.
struct TileScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

int bitsFor(unsigned int n) {
    int bits = 0;
    while ((1u << bits) < n) ++bits;
    return bits;
}

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("navigation mesh bake: ") + what);
}

// Walkable areas only on faces that look up no steeper than the slope limit.
std::vector<unsigned char> slopeLimitedAreas(const NavGeometry& g, float maxSlopeDegrees) {
    // The upward part of a unit normal is the cosine of the slope, so a limit of 45 degrees asks
    // for at least 0.707.
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    std::vector<unsigned char> areas(g.areas);
    for (int t = 0; t < g.triangleCount(); ++t) {
        if (!areas[t]) continue;
        auto at = [&](int k) {
            const int i = g.triangles[t * 3 + k] * 3;
            return Vec3(g.vertices[i], g.vertices[i + 1], g.vertices[i + 2]);
        };
        const Vec3 n = glm::cross(at(1) - at(0), at(2) - at(0));
        const float len = glm::length(n);
        // A triangle with no surface has no normal and is cleared first, which also avoids a
        // division by zero. Cleared triangles are still rasterized and so still block.
        if (len <= 0.0f || n.y / len < minUp) areas[t] = RC_NULL_AREA;
    }
    return areas;
}

// Adds the columns of an upright box to the heightfield: every cell its footprint overlaps gets
// one solid span from its bottom to its top.
void rasterizeBox(rcContext& ctx, rcHeightfield& hf, const NavBox& b, int mergeClimb) {
    const Vec2 u = b.axisX, v(-u.y, u.x);
    const Vec2 reach = glm::abs(u) * b.half.x + glm::abs(v) * b.half.y;
    const float cs = hf.cs;
    // Cells are clipped to this tile's grid. With cells of 0.25, a centre 1.1 from the grid's edge
    // and a reach of 0.5, the box covers cells floor(2.4) = 2 to floor(6.4) = 6.
    const int x0 = std::max(0, static_cast<int>(std::floor((b.center.x - reach.x - hf.bmin[0]) / cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((b.center.x + reach.x - hf.bmin[0]) / cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((b.center.y - reach.y - hf.bmin[2]) / cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((b.center.y + reach.y - hf.bmin[2]) / cs)));
    if (x0 > x1 || z0 > z1 || b.top < hf.bmin[1] || b.bottom > hf.bmax[1]) return;
    const float ich = 1.0f / hf.ch;
    const int lo = std::clamp(static_cast<int>(std::floor((b.bottom - hf.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT);
    // Rounding down below and up above covers every voxel the box touches, and the lower limit of
    // lo + 1 gives a flat box one voxel of height.
    const int hi = std::clamp(static_cast<int>(std::ceil((b.top - hf.bmin[1]) * ich)), lo + 1, RC_SPAN_MAX_HEIGHT);
    const bool square = std::abs(u.x) > 0.9999f || std::abs(u.y) > 0.9999f;
    const float halfCell = cs * 0.5f;
    // For a box turned by 45 degrees this is 1.41 times half a cell: a cell is kept as soon as its
    // corner touches the box.
    const float cellReachU = halfCell * (std::abs(u.x) + std::abs(u.y));   // a cell's half width along u (and v)
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            if (!square) {
                // Separating axes of a turned box: its own two (the grid's two are the loop range).
                const Vec2 d = Vec2(hf.bmin[0] + (x + 0.5f) * cs, hf.bmin[2] + (z + 0.5f) * cs) - b.center;
                if (std::abs(glm::dot(d, u)) > b.half.x + cellReachU) continue;
                if (std::abs(glm::dot(d, v)) > b.half.y + cellReachU) continue;
            }
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(lo), static_cast<unsigned short>(hi), b.area,
                      mergeClimb);
        }
    }
}

struct TileGrid {
    float origin[3] = {0, 0, 0};
    float tileWorld = 0.0f;
    int across = 0;   // tiles along x
    int down = 0;     // tiles along z
};

// Builds the Detour data of tile (tx, tz) from the triangles listed for it; null when the tile
// holds nothing walkable.
struct TileContents {
    std::vector<int> triangles;
    std::vector<int> boxes;
    bool empty() const { return triangles.empty() && boxes.empty(); }
};

unsigned char* buildTile(const NavGeometry& g, const std::vector<unsigned char>& areas, const TileContents& contents,
                         const TileGrid& grid, int tx, int tz, const rcConfig& base, int& dataSize) {
    dataSize = 0;
    rcConfig cfg = base;
    // The tile is built larger than it is by borderSize cells on each side, so that erosion and
    // regions near a seam see the neighbour's geometry and both tiles come out alike there. The
    // region and contour steps take the border off again.
    cfg.bmin[0] = grid.origin[0] + tx * grid.tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = g.boundsMin.y - 1.0f;
    cfg.bmin[2] = grid.origin[2] + tz * grid.tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = grid.origin[0] + (tx + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = g.boundsMax.y + 1.0f;
    cfg.bmax[2] = grid.origin[2] + (tz + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;

    rcContext ctx(false);
    TileScratch s;
    s.solid = rcAllocHeightfield();
    check(s.solid && rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
          "out of memory for a tile");
    for (int b : contents.boxes) rasterizeBox(ctx, *s.solid, g.boxes[static_cast<std::size_t>(b)], cfg.walkableClimb);
    for (int t : contents.triangles)
        rcRasterizeTriangle(&ctx, &g.vertices[g.triangles[t * 3] * 3], &g.vertices[g.triangles[t * 3 + 1] * 3],
                            &g.vertices[g.triangles[t * 3 + 2] * 3], areas[t], *s.solid, cfg.walkableClimb);
    // No low-obstacle filter: a low surface without a walkable tag stays a blocker.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    s.compact = rcAllocCompactHeightfield();
    check(s.compact && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact),
          "compacting a tile failed");
    // Only walkable spans are counted here, so a tile that just blocks ends without data.
    if (s.compact->spanCount == 0) return nullptr;
    // Pulls the walkable area back from walls and drops by the agent's radius; a path on the mesh
    // can then be followed by the agent's centre.
    check(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact), "eroding a tile failed");
    check(rcBuildDistanceField(&ctx, *s.compact), "distance field failed");
    check(rcBuildRegions(&ctx, *s.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea),
          "regions failed");
    s.contours = rcAllocContourSet();
    check(s.contours && rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours),
          "contours failed");
    if (s.contours->nconts == 0) return nullptr;
    s.polys = rcAllocPolyMesh();
    check(s.polys && rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys), "polygons failed");
    s.detail = rcAllocPolyMeshDetail();
    check(s.detail && rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *s.detail),
          "detail mesh failed");
    if (s.polys->npolys == 0) return nullptr;
    // The query filter asks for walkFlag, so a polygon left at 0 would be passed over by every
    // search.
    for (int i = 0; i < s.polys->npolys; ++i) s.polys->flags[i] = s.polys->areas[i] != RC_NULL_AREA ? walkFlag : 0;

    dtNavMeshCreateParams p{};
    p.verts = s.polys->verts;
    p.vertCount = s.polys->nverts;
    p.polys = s.polys->polys;
    p.polyAreas = s.polys->areas;
    p.polyFlags = s.polys->flags;
    p.polyCount = s.polys->npolys;
    p.nvp = s.polys->nvp;
    p.detailMeshes = s.detail->meshes;
    p.detailVerts = s.detail->verts;
    p.detailVertsCount = s.detail->nverts;
    p.detailTris = s.detail->tris;
    p.detailTriCount = s.detail->ntris;
    p.walkableHeight = cfg.walkableHeight * cfg.ch;
    p.walkableRadius = cfg.walkableRadius * cfg.cs;
    p.walkableClimb = cfg.walkableClimb * cfg.ch;
    p.tileX = tx;
    p.tileY = tz;
    rcVcopy(p.bmin, s.polys->bmin);
    rcVcopy(p.bmax, s.polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    check(dtCreateNavMeshData(&p, &data, &dataSize), "a tile has too many vertices for its polygons");
    // The buffer comes from dtAlloc; the caller must free it with dtFree or hand it to the mesh.
    return data;
}

rcConfig recastConfig(const NavMeshSettings& s) {
    check(s.cellSize > 0.0f && s.cellHeight > 0.0f, "cellSize and cellHeight must be above 0");
    check(s.tileSize >= 16 && s.tileSize <= 1024, "tileSize must be 16 to 1024 cells");
    check(s.agentRadius >= 0.0f && s.agentHeight > 0.0f && s.maxClimb >= 0.0f,
          "agentRadius and maxClimb must be 0 or more, agentHeight above 0");
    check(s.maxSlope >= 0.0f && s.maxSlope < 90.0f, "maxSlope must be 0 to 90 degrees");
    // Zeroed because inputsHash() reads the whole struct as bytes. bmin and bmax stay 0 here;
    // buildTile() sets them in its own copy.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Rounding leans to the strict side: with voxels 0.25 high and 0.3 wide, a height of 1.9
    // becomes 8 voxels, a climb of 0.4 becomes 1 and a radius of 0.5 becomes 2. Recast needs a
    // height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;   // cells
    cfg.minRegionArea = 8 * 8;           // cells: smaller islands are dropped
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Erosion reaches walkableRadius cells into the tile, and 3 more leave room for the region
    // step. A radius of 2 gives a border of 5, so a tile of 64 cells is rasterized as 74 by 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

// Everything the tiles are made from: the geometry, the Recast settings and the tile grid.
std::uint64_t inputsHash(const NavGeometry& g, const rcConfig& cfg, const TileGrid& grid) {
    // Area costs are not part of the hash: they only go into the query filter, so changing them
    // leaves stored tiles valid.
    std::uint64_t h = navHashStart;
    h = navHash(h, &cfg, sizeof cfg);
    h = navHash(h, &grid.tileWorld, sizeof grid.tileWorld);
    h = navHash(h, grid.origin, sizeof grid.origin);
    h = navHash(h, &grid.across, sizeof grid.across);
    h = navHash(h, &grid.down, sizeof grid.down);
    h = navHash(h, g.vertices.data(), g.vertices.size() * sizeof(float));
    h = navHash(h, g.triangles.data(), g.triangles.size() * sizeof(int));
    h = navHash(h, g.areas.data(), g.areas.size());
    for (const NavBox& b : g.boxes) {
        // Copied field by field since NavBox ends in padding bytes, whose values may differ
        // between equal boxes.
        const float f[] = {b.center.x, b.center.y, b.axisX.x, b.axisX.y, b.half.x, b.half.y, b.bottom, b.top};
        h = navHash(h, f, sizeof f);
        h = navHash(h, &b.area, sizeof b.area);
    }
    const std::size_t sizes[] = {g.vertices.size(), g.triangles.size(), g.areas.size(), g.boxes.size()};
    return navHash(h, sizes, sizeof sizes);
}

}  // namespace

std::string& NavMesh::tileCacheFolder() {
    static std::string folder;
    return folder;
}

std::string& NavMesh::shippedTileFolder() {
    static std::string folder;
    return folder;
}

const char* navPathStatusName(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete: return "complete";
        case NavPathStatus::Partial: return "partial";
        case NavPathStatus::None: break;
    }
    return "none";
}

NavMesh::~NavMesh() {
    // The query points into the mesh, so it is freed first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::bake(const NavGeometry& g, const NavMeshSettings& settings,
                                       const std::vector<float>& areaCosts) {
    const rcConfig cfg = recastConfig(settings);
    // Owned from the start, so a throw further down also frees the mesh and the query.
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = settings;

    TileGrid grid;
    grid.tileWorld = settings.tileSize * settings.cellSize;
    grid.origin[0] = g.boundsMin.x;
    grid.origin[1] = g.boundsMin.y;
    grid.origin[2] = g.boundsMin.z;
    // Without geometry both counts stay 0: no tile is built and the result is a mesh in which
    // nothing is found.
    if (!g.empty()) {
        // An extent of 50 with tiles 16 wide gives ceil(3.125) = 4 tiles; the minimum of 1 covers
        // geometry with no extent along an axis.
        grid.across = std::max(1, static_cast<int>(std::ceil((g.boundsMax.x - g.boundsMin.x) / grid.tileWorld)));
        grid.down = std::max(1, static_cast<int>(std::ceil((g.boundsMax.z - g.boundsMin.z) / grid.tileWorld)));
    }
    const int tileCount = std::max(1, grid.across * grid.down);
    const int tileBits = bitsFor(static_cast<unsigned int>(tileCount));
    check(tileBits <= 14, "too many tiles: raise tileSize or cellSize");

    dtNavMeshParams params{};
    rcVcopy(params.orig, grid.origin);
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    // Both limits are powers of two because they are bit fields of a polygon reference: 12 tiles
    // take 4 bits, giving 16 slots with room for 2^18 polygons each.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (polygonBitsBudget - tileBits);
    nav->mesh_ = dtAllocNavMesh();
    check(nav->mesh_ && dtStatusSucceed(nav->mesh_->init(&params)), "cannot set up the tiled mesh");
    nav->query_ = dtAllocNavMeshQuery();
    check(nav->query_ && dtStatusSucceed(nav->query_->init(nav->mesh_, queryNodes)), "cannot set up the search");

    nav->filter_ = std::make_unique<dtQueryFilter>();
    nav->filter_->setIncludeFlags(walkFlag);
    // Starts at 1 since area 0 is never walkable, and ends at 62, the last area a tag can have. A
    // missing cost counts as 1, the plain distance.
    for (int a = 1; a < RC_WALKABLE_AREA; ++a)
        nav->filter_->setAreaCost(a, a < static_cast<int>(areaCosts.size()) ? areaCosts[a] : 1.0f);

    // Each triangle and box goes to every tile its footprint (plus the tile border) touches.
    const std::vector<unsigned char> areas = slopeLimitedAreas(g, settings.maxSlope);
    std::vector<TileContents> perTile(static_cast<std::size_t>(grid.across * grid.down));
    // The same border buildTile() adds around a tile; without it a shape just beyond a seam would
    // be missing from the neighbour that still has to see it.
    const float border = cfg.borderSize * cfg.cs;
    auto tileOf = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / grid.tileWorld)), 0, count - 1);
    };
    auto spread = [&](Vec2 lo, Vec2 hi, auto&& put) {
        const int x0 = tileOf(lo.x - border, grid.origin[0], grid.across);
        const int x1 = tileOf(hi.x + border, grid.origin[0], grid.across);
        const int z0 = tileOf(lo.y - border, grid.origin[2], grid.down);
        const int z1 = tileOf(hi.y + border, grid.origin[2], grid.down);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) put(perTile[static_cast<std::size_t>(z * grid.across + x)]);
    };
    for (int t = 0; t < g.triangleCount(); ++t) {
        Vec2 lo{1e30f}, hi{-1e30f};
        for (int k = 0; k < 3; ++k) {
            const int i = g.triangles[t * 3 + k] * 3;
            lo = glm::min(lo, Vec2(g.vertices[i], g.vertices[i + 2]));
            hi = glm::max(hi, Vec2(g.vertices[i], g.vertices[i + 2]));
        }
        spread(lo, hi, [t](TileContents& c) { c.triangles.push_back(t); });
    }
    // Boxes go in lowest top first: when two columns merge, Recast gives the merged span the
    // walkable area of the lower one if their tops are within a climb, so the higher one must
    // come second for a roof not to take the area of the ground under it.
    std::vector<std::size_t> order(g.boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return g.boxes[a].top < g.boxes[b].top; });
    for (const std::size_t i : order) {
        const NavBox& b = g.boxes[i];
        const Vec2 v(-b.axisX.y, b.axisX.x);
        const Vec2 reach = glm::abs(b.axisX) * b.half.x + glm::abs(v) * b.half.y;
        const int index = static_cast<int>(i);
        spread(b.center - reach, b.center + reach, [index](TileContents& c) { c.boxes.push_back(index); });
    }

    // Tiles are built side by side (each from its own inputs alone, so the result does not depend
    // on the threads) and added to the mesh in order. Tiles baked before from the very same inputs
    // are read back from a folder instead.
    const int count = grid.across * grid.down;
    // After a build without errors, a slot still null is a tile with nothing to walk on. Each tile
    // is handled by one thread, which writes only that tile's slot, so the slots need no lock.
    std::vector<std::pair<unsigned char*, int>> built(static_cast<std::size_t>(count), {nullptr, 0});
    // The game's own baked tiles (shipped with it, read only) are looked for first, then the
    // user's cache; a file that is absent, damaged or holds tiles that do not fit this grid is
    // passed over.
    const std::string& shipped = shippedTileFolder();
    const std::string& cache = tileCacheFolder();
    const std::uint64_t key = shipped.empty() && cache.empty() ? 0 : inputsHash(g, cfg, grid);
    bool fromCache = false;
    for (const std::string* folder : {&shipped, &cache}) {
        std::optional<std::vector<NavCachedTile>> kept = loadNavTiles(*folder, key);
        if (!kept) continue;
        fromCache = true;
        for (const NavCachedTile& t : *kept) {
            // One bad entry, be it out of range, empty or a repeat, rejects the whole file, so its
            // tiles are never mixed with those from elsewhere.
            if (t.index < 0 || t.index >= count || t.data.empty() || built[static_cast<std::size_t>(t.index)].first) {
                fromCache = false;
                break;
            }
            // Copied into memory from Detour's own allocator because the mesh will free the buffer
            // itself.
            auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
            check(data != nullptr, "out of memory for a navigation tile");
            std::memcpy(data, t.data.data(), t.data.size());
            built[static_cast<std::size_t>(t.index)] = {data, static_cast<int>(t.data.size())};
        }
        if (fromCache) break;
        // Gives back what a rejected file had filled in, so the next folder or the build starts
        // from empty slots.
        for (auto& [data, size] : built) {
            dtFree(data);
            data = nullptr;
            size = 0;
        }
    }
    std::atomic<int> next{0};
    std::mutex failed;
    std::exception_ptr error;
    auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            const TileContents& contents = perTile[static_cast<std::size_t>(i)];
            if (contents.empty()) continue;
            // An exception that left a thread would end the program. The first one is kept for the
            // caller and the other tiles carry on.
            try {
                auto& [data, size] = built[static_cast<std::size_t>(i)];
                data = buildTile(g, areas, contents, grid, i % grid.across, i / grid.across, cfg, size);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failed);
                if (!error) error = std::current_exception();
            }
        }
    };
    if (!fromCache) {
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, maxBakeThreads);
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread works too: 8 cores and 3 tiles give min(4, 3) = 3
        // workers, 2 of them new. A core count of 0, meaning unknown, is raised to 1.
        for (int t = 1; t < std::min(threads, count); ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
        // Stored before the mesh gets the buffers, since addTile() writes links into them. Tiles
        // without data are left out and come back as null slots.
        if (!error && !cache.empty()) {
            std::vector<NavCachedTile> keep;
            for (int i = 0; i < count; ++i)
                if (const auto& [data, size] = built[static_cast<std::size_t>(i)]; data)
                    keep.push_back({i, std::vector<unsigned char>(data, data + size)});
            storeNavTiles(cache, key, keep);
        }
    }
    for (auto& [data, size] : built) {
        if (!data) continue;
        // With DT_TILE_FREE_DATA the mesh owns a buffer once addTile() succeeds; after a failure,
        // or when an earlier error has stopped the adding, it still has to be freed here. The loop
        // therefore runs to its end before the error is thrown.
        if (error || dtStatusFailed(nav->mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            if (!error) error = std::make_exception_ptr(std::runtime_error("navigation mesh bake: a tile did not fit"));
        }
    }
    if (error) std::rethrow_exception(error);
    const dtNavMesh& mesh = *nav->mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        ++nav->tiles_;
        nav->polygons_ += tile->header->polyCount;
    }
    return nav;
}

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references are 32-bit");

namespace {

// Detour answers with the nearest point of any polygon whose bounds meet the box, which may lie
// outside the box: only points inside it count.
dtPolyRef nearestInBox(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vec3 p, Vec3 halfExtents,
                       Vec3& point) {
    dtPolyRef ref = 0;
    const dtStatus st = query.findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, &point.x);
    if (dtStatusFailed(st) || !ref) return 0;
    const Vec3 d = glm::abs(point - p);
    // With half extents of 2, a point 3 away along x is turned down even though Detour found it.
    return d.x <= halfExtents.x && d.y <= halfExtents.y && d.z <= halfExtents.z ? ref : 0;
}

}  // namespace

std::uint32_t NavMesh::nearestPolygon(Vec3 p, Vec3& point) const {
    return nearestInBox(*query_, *filter_, p, settings_.searchHalfExtents, point);
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 p) const {
    Vec3 nearest{0.0f};
    if (!nearestPolygon(p, nearest)) return std::nullopt;
    return nearest;
}

NavPath NavMesh::findPath(Vec3 from, Vec3 to) const {
    NavPath path;
    Vec3 start{0.0f}, end{0.0f};
    // The search below writes to the node pool of the shared query, so two threads must not call
    // this on one mesh at once.
    const dtPolyRef startRef = nearestPolygon(from, start);
    if (!startRef) return path;
    dtPolyRef endRef = nearestPolygon(to, end);
    bool wide = false;
    if (!endRef) {
        Vec3 extents = settings_.searchHalfExtents;
        // A half extent of 2 becomes 8 sideways. The height stays as it was, so the goal does not
        // jump to a floor further up or down.
        extents.x *= wideGoalFactor;
        extents.z *= wideGoalFactor;
        endRef = nearestInBox(*query_, *filter_, to, extents, end);
        if (!endRef) return path;
        wide = true;
    }
    dtPolyRef polys[maxPathPolygons];
    int polyCount = 0;
    const dtStatus st = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), polys, &polyCount,
                                         maxPathPolygons);
    if (dtStatusFailed(st) || polyCount == 0) return path;
    // When the goal cannot be reached or the search runs out of nodes, Detour still returns the
    // way to the polygon that came closest.
    const bool reached = polys[polyCount - 1] == endRef;
    // end is both input and output: it moves to the nearest point of the last polygon, so the
    // corners stop inside the stretch that was found.
    if (!reached) query_->closestPointOnPoly(polys[polyCount - 1], &end.x, &end.x, nullptr);

    float corners[maxPathCorners * 3];
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                             maxPathCorners);
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        const Vec3 c(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        if (!path.corners.empty()) path.length += glm::length(c - path.corners.back());
        path.corners.push_back(c);
    }
    // A goal found only by the wide search counts as Partial even when reached, since the path
    // ends away from the point asked for.
    path.status = reached && !wide ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path;
}

}  // namespace eng
