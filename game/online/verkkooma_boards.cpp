// verkkooma's leaderboards and the name menu (see verkkooma.h).
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/uuid.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/services/services.h"
#include "engine/ui/ui_input_field.h"
#include "game/common/engine_bits.h"
#include "game/online/verkkooma.h"

namespace kaasu {

// Changing this string would orphan the stored id: the next board opened would create a new id and
// log in to a new account with it.
const char* const boardIdKey = "boardinstallid";

namespace {

constexpr int boardRows = 100;              // rows asked for, from position 0
// With 1.6 km to the mile the factor is 0.625, so 8 km are shown as 5 miles.
constexpr float milesPerKm = 1.0f / 1.6f;
constexpr int nameProposalTop = 999998;    // "Rider" + 0 .. this
const eng::Vec3 loadingAt{0.0f, 100.0f, 0.0f};
// The name menu is hidden by moving it far away, not by deactivating it; moveToOrigin brings it
// back.
const eng::Vec3 nameMenuParked{99990.0f, 9990.0f, 0.0f};
const char* const userDataFailed = "Setting the user data failed:";

struct BoardInfo {
    const char* statistic;
    const char* logUnit;   // after the value in the log, with no space
};
// Indexed by the value of Board, so the order must stay Wheelie, Time, Total. A new board needs
// its entry at the matching place.
constexpr BoardInfo boards[] = {{"Record1", "M."}, {"timeattack", "S."}, {"total", "M."}};

eng::Preferences& prefs() { return eng::Preferences::instance(); }

// The installation's board id, made the first time a board opens.
std::string boardId() {
    std::string id = prefs().getString(boardIdKey);
    if (id.empty()) {
        // Stored as soon as it is made, so later openings log in to the same account and the
        // player keeps one row per board.
        id = eng::randomUuid();
        prefs().setString(boardIdKey, id);
    }
    return id;
}

// Zero is relative to the parent, so this brings a menu parked elsewhere back to its parent's
// origin.
void moveToOrigin(eng::World& w, const char* name) { w.find(name).transform().setLocalPosition(eng::Vec3(0.0f)); }

// An empty text has no character to find either, so it counts as blank just as " \t" does.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

// Read once per start. ownLine, rowValue and showBoard all use this field, which keeps the numbers
// and their unit in agreement.
void verkkooma::start() { ismails = prefs().getInt("ismails"); }

// Entries: a board needs the player's name first.
void verkkooma::gotoleadernow() { prefs().hasKey("myname") ? loginfabiinjalatausldeader() : opennamemenu(); }
// Without a saved name only the menu opens. Its savename button continues to the wheelie board, so
// the lap-time board has to be asked for again.
void verkkooma::gotoleadernow3() { prefs().hasKey("myname") ? loginfabiinjalatausldeader2() : opennamemenu(); }
void verkkooma::gotoleadernow4() { prefs().hasKey("myname") ? loginfabiinjalatausldeader3() : opennamemenu(); }

// These named operations take no argument, so each board has its own set. The chain itself calls
// the private methods directly; entering at a later step, such as savetaleaderboard, relies on a
// log-in already made.
void verkkooma::loginfabiinjalatausldeader() { startChain(Board::Wheelie); }
void verkkooma::loginfabiinjalatausldeader2() { startChain(Board::Time); }
void verkkooma::loginfabiinjalatausldeader3() { startChain(Board::Total); }
void verkkooma::savetaleaderboard() { sendStatistic(Board::Wheelie); }
void verkkooma::savetaleaderboard2() { sendStatistic(Board::Time); }
void verkkooma::savetaleaderboard2b() { sendStatistic(Board::Total); }
void verkkooma::paivitanimi() { sendName(Board::Wheelie); }
void verkkooma::paivitanimi2() { sendName(Board::Time); }
void verkkooma::paivitanimi3() { sendName(Board::Total); }
void verkkooma::lataaleaderboard() { fetch(Board::Wheelie); }
void verkkooma::lataaleaderboard2() { fetch(Board::Time); }
void verkkooma::lataaleaderboard3() { fetch(Board::Total); }

void verkkooma::startChain(Board board) {
    // Checked before anything else, so a missing template throws before an indicator is shown or a
    // request is sent.
    eng::GameObject* indicator = loading.get();
    if (!indicator) throw eng::MissingContent("verkkooma: no template loading");
    eng::GameObject& copy = world().instantiate(*indicator, &world().find("Canvas").transform());
    copy.transform().setLocalPosition(loadingAt);
    // showBoard finds the indicator by this tag. It destroys every object carrying it, so the
    // first result also clears the indicators of other chains still running.
    copy.setTag("loading");
    copy.setActive(true);   // a template kept in the scene may be inactive
    // The installation's own id, created at random: never the player's name.
    logIn(boardId(), "", [this, board] { sendStatistic(board); });
}

// Picks the stored record for the board and decides whether it is worth sending. The value goes
// out as a whole number, and the chain continues to sendName only after the back end has accepted
// it.
void verkkooma::sendStatistic(Board board) {
    int value = 0;
    bool counts = false;
    switch (board) {
        case Board::Wheelie: {
            const float record = prefs().getFloat("myrecord");
            counts = record > 1.0f;
            // Halves go to the even neighbour: 12.5 is sent as 12 and 13.5 as 14.
            value = eng::roundHalfEvenInt(record);
            break;
        }
        case Board::Time: {
            // A smaller time is a larger value, so the best lap leads the board.
            const int lap = prefs().getInt("timeattack");
            // Laps under 52 seconds are not sent, which also leaves out a stored 0. A lap of 60
            // goes out as -60 and one of 75 as -75, and -60 is the larger; rowValue removes the
            // sign again for display.
            counts = lap >= 52;
            value = -lap;
            break;
        }
        case Board::Total: {
            const float total = prefs().getFloat("totalwheelies");
            counts = total > 1.0f;
            value = eng::roundHalfEvenInt(total);
            break;
        }
    }
    // A player without a counting record still sees the board; both the statistic and the display
    // name are skipped.
    if (!counts) {
        fetch(board);
        return;
    }
    world().system<eng::Services>().backend().updateStatistics(
        this, {{boards[static_cast<int>(board)].statistic, value}},
        [this, board] {
            eng::logInfo("User statistics updated");
            sendName(board);
        },
        [](const eng::ServiceError& error) { eng::logError(error.report); });
}

// The rows are fetched only after the name was accepted, so the player's own row can already carry
// it. A refused name ends the chain here, before any board is loaded.
void verkkooma::sendName(Board board) {
    world().system<eng::Services>().backend().updateDisplayName(
        this, prefs().getString("myname"), [this, board](const std::string&) { fetch(board); },
        [](const eng::ServiceError& error) {
            eng::logError(userDataFailed);
            eng::logError(error.details);
        });
}

void verkkooma::fetch(Board board) {
    world().system<eng::Services>().backend().getLeaderboard(
        this, boards[static_cast<int>(board)].statistic, 0, boardRows,
        [this, board](const eng::Leaderboard& result) { showBoard(board, result); },
        [this](const eng::ServiceError& error) { FailureCallback(error); });
    // The wheelie panel moves in as soon as the request has been made, whatever the answer will
    // be. The other two boards wait for showBoard.
    if (board == Board::Wheelie) moveToOrigin(world(), "dailyrankingmenu");
}

void verkkooma::FailureCallback(const eng::ServiceError& error) {
    // The chain ends: the indicator stays and the panel keeps its old rows.
    eng::logError(error.report);
}

// Builds the line with the player's own record. An empty string means there is no record to show,
// and showBoard writes it all the same, which clears the line of the board opened before.
std::string verkkooma::ownLine(Board board) const {
    switch (board) {
        case Board::Wheelie: {
            const float record = prefs().getFloat("myrecord");
            return record > 1.0f ? "My wheelie: " + std::to_string(eng::roundHalfAway(record)) + " M." : "";
        }
        case Board::Time: {
            const int lap = prefs().getInt("timeattack");
            return lap > 50 ? "My time: " + std::to_string(lap) + " S." : "";
        }
        case Board::Total: {
            const float total = prefs().getFloat("totalwheelies");
            if (total <= 1.0f) return "";
            const bool miles = ismails == 1;
            // Converted before rounding: a total of 12 in miles is 7.5 and shows as "8 Mi.",
            // because halves round away from zero here.
            const double shown = miles ? static_cast<double>(total * milesPerKm) : static_cast<double>(total);
            return "My total wheelies: " + std::to_string(eng::roundHalfAway(shown)) + (miles ? " Mi." : " Km.");
        }
    }
    // Each Board value returns inside the switch; this line only serves a value outside the enum.
    return "";
}

std::string verkkooma::rowValue(Board board, int statistic) const {
    switch (board) {
        case Board::Wheelie: return std::to_string(statistic);
        case Board::Time: {
            std::string text = std::to_string(statistic);   // negated seconds: the sign goes
            if (!text.empty() && text[0] == '-') text.erase(0, 1);
            return text;
        }
        case Board::Total:
            // Rows in miles are not rounded to whole numbers as ownLine does: a statistic of 100
            // gives 62.5.
            return ismails == 1 ? eng::formatGeneral(static_cast<float>(statistic) * milesPerKm) : std::to_string(statistic);
    }
    return "";
}

// Clears what the previous board left behind before writing the new rows, since all three boards
// share one panel and one set of row objects.
void verkkooma::showBoard(Board board, const eng::Leaderboard& result) {
    eng::World& w = world();
    eng::logInfo("Leaderboard version: " + std::to_string(result.version));
    setText(w.find("mydailyscore"), ownLine(board));
    std::vector<eng::GameObject*> found;
    w.findAllWithTag("loading", found);
    for (eng::GameObject* o : found) w.destroy(*o);
    // Emptied before the second search, so that no indicator just destroyed can be taken for a
    // row.
    found.clear();
    // All rows are blanked first because a result may be shorter than the last one: after a board
    // of 100 rows, one of 40 would otherwise keep 60 old lines.
    w.findAllWithTag("dailytag", found);
    for (eng::GameObject* row : found)
        if (eng::Transform* text = row->transform().tryChild(0)) setText(text->gameObject(), "");
    if (board != Board::Wheelie) moveToOrigin(w, "dailyrankingmenu");

    // Counted afresh for every result, and never past the rows the panel has: two boards opened
    // at once write rows 1 to n twice rather than a second numbering below the first.
    howmanys = 0;
    eng::GameObject* content = rankingcontent.get();
    if (!content) throw eng::MissingContent("verkkooma: no rankingcontent");
    eng::Transform& rows = content->transform();
    const std::string unit = board == Board::Wheelie ? " M." : board == Board::Time ? " S." : ismails == 1 ? " Mi." : " Km.";
    for (const eng::LeaderboardRow& row : result.rows) {
        // A panel with 50 children shows the first 50 of 100 rows; going further would ask for a
        // child that does not exist.
        if (howmanys >= rows.childCount()) break;
        const std::string value = rowValue(board, row.value);
        // The number comes from the order of the result, not from a rank in the row, so players
        // with equal values still get successive numbers. Child 0 shows "1. ".
        const std::string n = std::to_string(howmanys + 1);
        setText(rows.child(howmanys).child(0).gameObject(), n + ". " + row.displayName + " " + value + unit);
        ++howmanys;
        eng::logInfo(n + ". " + row.displayName + " " + value + boards[static_cast<int>(board)].logUnit);
    }
}

void verkkooma::opennamemenu() {
    moveToOrigin(world(), "namemenu");
    // The upper bound is exclusive, hence the + 1: the proposals run from Rider0 to Rider999998.
    // The proposal is only text in the field until a save button stores it, and nothing checks
    // whether another player has it.
    const int number = world().random().range(0, nameProposalTop + 1);
    world().find("InputFieldname").component<eng::UiInputField>().setText("Rider" + std::to_string(number));
}

// Stores the entry as the player's name, hides the menu and shows the name; an empty name (or
// one of spaces only) is not saved, since every board's display name would then be refused.
bool verkkooma::storeName() {
    eng::World& w = world();
    const std::string name = w.find("InputFieldname").component<eng::UiInputField>().text();
    // Returns before anything is changed, so the menu stays open and an earlier name is kept.
    // Spaces around a real name are stored as typed.
    if (blank(name)) return false;
    prefs().setString("myname", name);
    w.find("namemenu").transform().setLocalPosition(nameMenuParked);
    setText(w.find("nametext"), name);
    return true;
}

void verkkooma::savename() {
    // With a blank entry no board is opened, because the chain would go on to send that name.
    if (storeName()) loginfabiinjalatausldeader();
}

void verkkooma::savename2() {
    // The sound is optional: a scene without "sound1" still saves the name.
    if (eng::GameObject* sound = world().tryFind("sound1")) world().sendMessage(*sound, "soitabuttonpush");
    storeName();
}

}  // namespace kaasu
