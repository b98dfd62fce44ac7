/*
 * Finds a part's description by slot and variant through a table of member pointers. Registration
 * walks the same table, so the field "partsinfo{s}" and the list read for slot s cannot drift
 * apart while the table keeps its order.
 */
#include "game/garage/partsinfoo.h"

#include <array>
#include <string>

#include "engine/core/registry.h"

namespace kaasu {

namespace {

constexpr std::array<partsinfoo::List partsinfoo::*, 20> listFields{
    &partsinfoo::partsinfo1,
    &partsinfoo::partsinfo2,
    &partsinfoo::partsinfo3,
    &partsinfoo::partsinfo4,
    &partsinfoo::partsinfo5,
    &partsinfoo::partsinfo6,
    &partsinfoo::partsinfo7,
    &partsinfoo::partsinfo8,
    &partsinfoo::partsinfo9,
    &partsinfoo::partsinfo10,
    &partsinfoo::partsinfo11,
    &partsinfoo::partsinfo12,
    &partsinfoo::partsinfo13,
    &partsinfoo::partsinfo14,
    &partsinfoo::partsinfo15,
    &partsinfoo::partsinfo16,
    &partsinfoo::partsinfo17,
    &partsinfoo::partsinfo18,
    &partsinfoo::partsinfo19,
    &partsinfoo::partsinfo20,
};

}  // namespace

std::string partsinfoo::describe(int slot, int variant) const {
    // The twentieth list is registered as a field, but look-ups stop at slot 19.
    if (slot < 1 || slot > 19) return {};
    const List& list = this->*listFields[slot - 1];
    // A list may be shorter than five, so its real size is the limit. Slot 3, variant 2 reads
    // partsinfo3[1].
    if (variant < 1 || variant > static_cast<int>(list.size())) return {};
    return list[variant - 1];
}

void registerpartsinfoo() {
    auto b = eng::Registry::instance().component<partsinfoo>("partsinfoo");
    for (int i = 0; i < 20; ++i) b.field("partsinfo" + std::to_string(i + 1), listFields[i]);
}

}  // namespace kaasu
