#pragma once
// Checked reads of the input module's JSON files (binding tables, input scripts). Every failure
// throws a ContentError naming the file, the place in it and what was expected:
//   "ride.jsonl: line 4: /phase: expected one of began, moved, ended, canceled; got \"start\""
//   "keys.json: /bindings/3/key: expected a key name such as Up, Space, LeftShift or W; got \"Upp\""
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

struct JsonPlace {
    std::string_view file;
    std::string where;     // "line 4" for a JSON-lines file, empty otherwise
    std::string pointer;   // JSON pointer of the object being read, "" for the root

    JsonPlace member(std::string_view name) const;
    JsonPlace index(std::size_t i) const;
};

[[noreturn]] void failAt(const JsonPlace& place, std::string_view what);
// What a value is, for "got ..." in messages: short and on one line.
std::string describeJson(const nlohmann::json& value);

// The object at `place`, with members only from `allowed`.
const nlohmann::json& expectObject(const nlohmann::json& value, const JsonPlace& place,
                                   std::initializer_list<std::string_view> allowed);
const nlohmann::json& expectMember(const nlohmann::json& object, const JsonPlace& place,
                                   std::string_view name);
double expectNumber(const nlohmann::json& object, const JsonPlace& place, std::string_view name);
bool expectBool(const nlohmann::json& object, const JsonPlace& place, std::string_view name);
std::string expectString(const nlohmann::json& object, const JsonPlace& place, std::string_view name);

// Parses `text`; a syntax error becomes a ContentError at `place`.
nlohmann::json parseJson(std::string_view text, const JsonPlace& place);
// The whole file; a file that cannot be read is a ContentError naming it.
std::string readTextFile(const std::string& path);

}  // namespace eng
