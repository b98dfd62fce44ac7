#pragma once
// A baked navigation mesh (Recast, tiled) with its Detour search: the nearest mesh point and
// paths. One per world, owned by the NavSystem; content makes it with a NavMeshSurface.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_settings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

class NavMesh {
public:
    // Bakes `geometry`; `areaCosts[i]` is the cost of area i (area 0 never walks, missing areas
    // cost 1). Never null: a bake of nothing walkable is an empty mesh (no polygons). Throws
    // std::runtime_error when the settings are unusable (a message names the setting).
    static std::unique_ptr<NavMesh> bake(const NavGeometry& geometry, const NavMeshSettings& settings,
                                         const std::vector<float>& areaCosts);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;

    // Where bakes keep their tiles between runs (see nav_tile_cache.h); empty, the default: nowhere.
    // Set once at start, before any bake.
    static std::string& tileCacheFolder();
    // Tiles baked when the game was built, looked for before tileCacheFolder and never written;
    // empty, the default: none.
    static std::string& shippedTileFolder();
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& settings() const { return settings_; }
    int polygonCount() const { return polygons_; }
    int tileCount() const { return tiles_; }

    // The mesh point nearest `p` inside the search box about it, if any.
    std::optional<Vec3> nearestPoint(Vec3 p) const;
    // The cheapest path from `from` to `to` (area costs included). Both ends are projected with
    // the search box. A goal with no mesh inside its box (inside a building, say) still gets a
    // partial path to the reachable mesh point nearest it within a box four times as wide.
    NavPath findPath(Vec3 from, Vec3 to) const;

    // The polygon nearest `p` in the search box (0 when none) and the point on it: for the crowd.
    std::uint32_t nearestPolygon(Vec3 p, Vec3& point) const;

    // For the crowd.
    dtNavMesh& detourMesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMesh() = default;
    NavMeshSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    int polygons_ = 0;
    int tiles_ = 0;
};

}  // namespace eng
