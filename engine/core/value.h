#pragma once
// The argument of an operation called by name (a message, an invoke or a UI binding).
#include <string>
#include <variant>

namespace eng {

struct Value {
    std::variant<std::monostate, int, float, bool, std::string> v;

    Value() = default;
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(bool b) : v(b) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(v); }
    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    std::string asString() const;
};

}  // namespace eng
