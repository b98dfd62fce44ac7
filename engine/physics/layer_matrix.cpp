/*
 * Changes one pair of layers in both rows, so that collides(a, b) equals collides(b, a).
 */
#include "engine/physics/layer_matrix.h"

namespace eng {

void LayerMatrix::setCollides(int a, int b, bool collide) {
    // Shifting by 32 or more would be undefined.
    if (!valid(a) || !valid(b)) return;
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    if (collide) {
        rows_[ia] |= 1u << b;
        rows_[ib] |= 1u << a;
    } else {
        rows_[ia] &= ~(1u << b);
        rows_[ib] &= ~(1u << a);
    }
}

}  // namespace eng
