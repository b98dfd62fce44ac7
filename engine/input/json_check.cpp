/*
 * Checks JSON values and turns what does not fit into a ContentError saying where and why. Callers
 * carry a JsonPlace down the document, extending its pointer with member and index. The typed
 * readers fetch through expectMember, and failed checks end in failAt, which builds the message.
 */
#include "engine/input/json_check.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/errors.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxDescribed = 40;   // characters of an unexpected value quoted back

// JSON pointer escaping: "~" is "~0" and "/" is "~1".
std::string escapePointer(std::string_view name) {
    // One pass over the input, so the "~" of an inserted "~1" is not escaped again: "a/b~c" gives
    // "a~1b~0c".
    std::string out;
    for (char c : name) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace

JsonPlace JsonPlace::member(std::string_view name) const {
    // The new place shares the file view, so the file name must outlive every place derived from
    // it.
    return JsonPlace{file, where, pointer + "/" + escapePointer(name)};
}

JsonPlace JsonPlace::index(std::size_t i) const {
    return JsonPlace{file, where, pointer + "/" + std::to_string(i)};
}

void failAt(const JsonPlace& place, std::string_view what) {
    std::string message(place.file);
    message += ": ";
    // Empty parts are left out: file "a.json" with pointer "/2/t" and no line reads "a.json: /2/t:
    // missing".
    if (!place.where.empty()) message += place.where + ": ";
    if (!place.pointer.empty()) message += place.pointer + ": ";
    message += what;
    throw ContentError(message);
}

std::string describeJson(const json& value) {
    // Without an indent, dump writes one line and escapes line breaks inside strings.
    std::string text = value.dump();
    if (text.size() > kMaxDescribed) text = text.substr(0, kMaxDescribed) + "...";
    return text;
}

const json& expectObject(const json& value, const JsonPlace& place,
                         std::initializer_list<std::string_view> allowed) {
    // failAt does not return, so from here on the value is an object and items() yields member
    // names.
    if (!value.is_object()) failAt(place, "expected an object; got " + describeJson(value));
    for (const auto& [key, member] : value.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == key;
        if (!known) {
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            failAt(place.member(key), "unexpected member; expected only " + list);
        }
    }
    return value;
}

const json& expectMember(const json& object, const JsonPlace& place, std::string_view name) {
    const auto it = object.find(name);
    if (it == object.end()) failAt(place.member(name), "missing");
    // Refers into the object, so it is valid only while the object lives unchanged.
    return *it;
}

double expectNumber(const json& object, const JsonPlace& place, std::string_view name) {
    const json& v = expectMember(object, place, name);
    // The type test comes first because get<double> on a string would throw the library's own
    // exception, not a ContentError. Whole numbers pass: 2 reads as 2.0.
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        failAt(place.member(name), "expected a number; got " + describeJson(v));
    return v.get<double>();
}

bool expectBool(const json& object, const JsonPlace& place, std::string_view name) {
    const json& v = expectMember(object, place, name);
    if (!v.is_boolean()) failAt(place.member(name), "expected true or false; got " + describeJson(v));
    return v.get<bool>();
}

std::string expectString(const json& object, const JsonPlace& place, std::string_view name) {
    const json& v = expectMember(object, place, name);
    if (!v.is_string()) failAt(place.member(name), "expected a string; got " + describeJson(v));
    return v.get<std::string>();
}

json parseJson(std::string_view text, const JsonPlace& place) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        std::string detail = e.what();
        // Text without this prefix stays whole; the + 2 steps over the bracket and the space.
        if (const auto close = detail.find("] "); detail.starts_with("[json.exception") &&
                                                   close != std::string::npos)
            detail = detail.substr(close + 2);
        failAt(place, "not valid JSON: " + detail);
    }
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets a fail flag only on the output stream, which is not tested, so it gives
    // an empty string.
    if (in.bad()) throw ContentError(path + ": cannot be read");
    return text.str();
}

}  // namespace eng
