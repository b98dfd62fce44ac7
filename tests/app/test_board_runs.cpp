// A headless garage run of the wheelie board on a seeded back end: two openings at once list
// the seeded riders and the player once, with the player's own line and no indicator left.
#include "tests/app/kaasu_run.h"

namespace {

using kaasu_test::KaasuRunTest;
class BoardRuns : public KaasuRunTest {};

TEST_F(BoardRuns, TheWheelieBoardListsTheSeededRidersAndThePlayerOnce) {
    const std::string seed = file("seed.json", R"({"players": [
        {"id": "ann-device", "name": "Ann", "statistics": {"Record1": 40}},
        {"id": "bob-device", "name": "Bob", "statistics": {"Record1": 30}},
        {"id": "cid-device", "name": "Cid", "statistics": {"Record1": 20}}]})");
    const std::string input = file("in.txt", "0.5 send verkko gotoleadernow\n0.5 send verkko gotoleadernow\n");
    // varit=1: not the first garage start, which would give the player a name of its own.
    const auto r = run("--headless --scene 0 --seconds 4 --report --prefs " + prefs() +
                           " --set varit=1 --set myname=Dee --set myrecord=12.5 --service backend.seed=" + seed +
                           " --input " + input,
                       "XDG_DATA_HOME=" + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto board = r.report()["leaderboard"];
    EXPECT_EQ(board["rows"], nlohmann::json({"1. Ann 40 M.", "2. Bob 30 M.", "3. Cid 20 M.", "4. Dee 12 M."}));
    EXPECT_EQ(board["own"], "My wheelie: 13 M.");
    EXPECT_EQ(board["loading"], 0);
    EXPECT_FALSE(r.report()["prefs"].contains("boardinstallid"));
}

}  // namespace
