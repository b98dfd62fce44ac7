// The survival chase on the dirt ground with the bike left standing: the first chaser drives in
// and catches the rider, the record is the time of that catch, and the chase goes on with later
// touches of the fallen rider changing nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;

class SurvivalRuns : public KaasuRunTest {};

TEST_F(SurvivalRuns, TheFirstChaserCatchesAStandingRiderAndSetsTheRecord) {
    const auto r = run("--headless --map 3 --bike 3 --seconds 40 --report --prefs " + prefs());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    const auto chase = report["world"]["survival"];
    ASSERT_FALSE(chase["catches"].empty()) << chase.dump();
    ASSERT_FALSE(report["crashes"].empty());
    const auto& first = chase["catches"][0];
    EXPECT_NEAR(report["crashes"][0].get<double>(), first["step"].get<double>() * 0.02, 0.05);
    EXPECT_FLOAT_EQ(chase["record"].get<float>(), first["time"].get<float>());
    EXPECT_GE(chase["released"].get<int>(), 1);
    // Later touches come after the first and leave the record where it was.
    EXPECT_GT(chase["catches"].back()["step"].get<int>(), first["step"].get<int>());
    EXPECT_FLOAT_EQ(report["prefs"]["survival"].get<float>(), first["time"].get<float>());
}

}  // namespace
