/*
 * Turns the bike JSON into typed rows and serves them by bike number. The first lookup reads and
 * checks the whole file, and later ones share that one static table. A lookup uses the number
 * directly as an index, so the reader insists that the two agree.
 */
#include "content/generators/bike_table.h"

#include "content/generators/bike_ranges.h"

#include "engine/core/errors.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/content_paths.h"

namespace kaasu {

std::vector<BikeRow> readBikeTable(const std::string& path) {
    const nlohmann::json doc = eng::ContentLoader::readFile(path);
    // Order matters: the const operator[] must not be given a missing key, so contains() runs
    // first.
    if (!doc.is_object() || !doc.contains("bikes") || !doc["bikes"].is_array())
        throw eng::ContentError(path + ": /bikes: expected an array of bikes");
    std::vector<BikeRow> rows;
    for (std::size_t i = 0; i < doc["bikes"].size(); ++i) {
        const auto& b = doc["bikes"][i];
        const std::string at = path + ": /bikes/" + std::to_string(i);
        try {
            BikeRow r;
            // at() throws on a missing key and get() on a wrong type; the catch below adds the
            // entry's path.
            r.number = b.at("number").get<int>();
            r.resource = b.at("resource").get<std::string>();
            r.name = b.at("name").get<std::string>();
            r.kind = b.at("kind").get<std::string>();
            r.price = b.at("price").get<int>();
            r.card = b.at("card").get<std::array<int, 7>>();
            r.engine = b.at("engine").get<std::string>();
            r.color = b.at("color").get<std::array<float, 3>>();
            r.mass = b.at("mass").get<float>();
            r.wheelbase = b.at("wheelbase").get<float>();
            r.wheelRadius = b.at("wheelRadius").get<std::array<float, 2>>();
            // The one optional key: without it the row gets an empty object.
            r.setting = b.value("setting", nlohmann::json::object());
            // Entry 3 numbered 4 fails with "/bikes/3/number: expected 3", which also rules out
            // gaps and duplicates.
            if (r.number != static_cast<int>(i)) throw eng::ContentError(at + "/number: expected " + std::to_string(i));
            checkBikeRanges(r, r.setting, path);
            rows.push_back(std::move(r));
        } catch (const nlohmann::json::exception& e) {
            throw eng::ContentError(at + ": " + e.what());
        }
    }
    return rows;
}

const std::vector<BikeRow>& bikeTable() {
    // If reading throws, the static stays uninitialised and the next call reads again.
    static const std::vector<BikeRow> table = readBikeTable(eng::contentRoot() + "/bikes/bikes.json");
    return table;
}

const BikeRow& bikeRow(int number) {
    const auto& t = bikeTable();
    if (number < 0 || number >= static_cast<int>(t.size()))
        throw eng::MissingContent("no bike " + std::to_string(number) + " in the bike table");
    return t[static_cast<std::size_t>(number)];
}

}  // namespace kaasu
