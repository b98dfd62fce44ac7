#pragma once
// componentAs<T>(c): the component as a T (a class it derives from, or an interface it also
// implements), or null; the same answer as dynamic_cast. Whether a registered class is a T is
// worked out once, by a dynamic_cast on the first component of that class seen, and kept in a
// table per T indexed by the class's type id; later lookups cost a load and a compare. A class
// never registered falls back to dynamic_cast every time.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"

namespace eng {
namespace detail {

enum class IsA : std::uint8_t { Unknown = 0, No, Yes };

// Per T, by type id: whether components of that class are a T. Grows when a class is first seen,
// so the frame's lookups do not allocate once every class in play has been met.
template <class T>
inline std::vector<IsA> isATable;

template <class T>
T* castAndLearn(Component& c) {
    T* t = dynamic_cast<T*>(&c);
    auto& table = isATable<T>;
    if (c.typeId() >= table.size()) table.resize(c.typeId() + 1, IsA::Unknown);
    table[c.typeId()] = t ? IsA::Yes : IsA::No;
    return t;
}

}  // namespace detail

template <class T>
T* componentAs(Component& c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return &c;
    } else {
        const std::uint32_t id = c.typeId();
        if (id == 0) return dynamic_cast<T*>(&c);
        const auto& table = detail::isATable<T>;
        const detail::IsA known = id < table.size() ? table[id] : detail::IsA::Unknown;
        if (known == detail::IsA::No) return nullptr;
        if (known == detail::IsA::Unknown) return detail::castAndLearn<T>(c);
        // A class derived from Component (not virtually) is reached by a plain downcast; an
        // interface beside Component needs the cross-cast.
        if constexpr (requires(Component* p) { static_cast<T*>(p); })
            return static_cast<T*>(&c);
        else
            return dynamic_cast<T*>(&c);
    }
}

}  // namespace eng
