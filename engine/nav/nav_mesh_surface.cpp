#include "engine/nav/nav_mesh_surface.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"

namespace eng {

void NavMeshSurface::bake() {
    if (walkableTags.size() > static_cast<std::size_t>(maxWalkableTags))
        throw std::runtime_error("walkableTags: at most " + std::to_string(maxWalkableTags) + " tags");
    // Area i + 1 is walkable tag i; its cost per metre comes from areaCosts.
    std::vector<float> costs(walkableTags.size() + 1, 1.0f);
    for (const NavAreaCost& c : areaCosts) {
        // Path search needs costs of at least 1 to find the cheapest path.
        if (!(c.cost >= 1.0f)) throw std::runtime_error("areaCosts: the cost of \"" + c.tag + "\" must be 1 or more");
        const auto it = std::find(walkableTags.begin(), walkableTags.end(), c.tag);
        if (it != walkableTags.end()) costs[static_cast<std::size_t>(it - walkableTags.begin()) + 1] = c.cost;
    }
    const NavGeometry geometry = gatherStaticColliders(gameObject(), walkableTags);
    world().system<NavSystem>().setMesh(*this, NavMesh::bake(geometry, settings, costs));
}

void NavMeshSurface::start() { bake(); }

void NavMeshSurface::onDestroy() {
    if (NavSystem* s = world().trySystem<NavSystem>()) s->dropMesh(*this);
}

}  // namespace eng
