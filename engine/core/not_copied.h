#pragma once
// Run-time state a copy of a component starts without (instantiate copies components): a copy
// of a pressed button is not pressed, and a copy of a laid-out rect has not been laid out yet.
namespace eng {

template <class T>
struct NotCopied {
    T value{};

    NotCopied() = default;
    explicit NotCopied(T v) : value(v) {}
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};

}  // namespace eng
