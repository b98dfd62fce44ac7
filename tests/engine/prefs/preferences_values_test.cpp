// Typed values in memory: defaults, type mismatches, deletes, dirty marks, the default path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/prefs/preferences.h"
#include "tests/engine/prefs/prefs_test_files.h"

namespace {

using eng::Preferences;

// Drives the preferences store through its public calls and checks what comes back. A table of
// changes to one key feeds a single test that reads the key as int, float and string, so a type
// mismatch shows beside the matching read. Separate tests follow the dirty count across sets,
// deletes and flushes, and check what closing and reopening leave behind. The path tests work
// through environment variables, which belong to the whole process, so they set the ones they
// depend on before asking for the path.
struct ReadCase {
    const char* name;
    std::function<void(Preferences&)> change;  // done to key "k"
    // Independent of type: a key holding "3" exists, though getInt still answers with its default.
    bool has;
    // -7, 2.5f and "dflt" double as markers for "the default came back". A case must not store one
    // of them as its real value, because the test would then expect the read without a default to
    // give zero.
    int asInt;          // getInt("k", -7)
    float asFloat;      // getFloat("k", 2.5f)
    std::string asString;  // getString("k", "dflt")
};

// Keeps the test list readable: a case prints as its name, not as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Holds no state. The test body opens a new store for each case, so no case sees another's key.
class PrefsReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PrefsReads, ReadOnlyTheStoredTypeAndOtherwiseTheDefault) {
    const ReadCase& c = GetParam();
    Preferences p;
    p.openInMemory();
    c.change(p);
    EXPECT_EQ(p.hasKey("k"), c.has);
    EXPECT_EQ(p.getInt("k", -7), c.asInt);
    EXPECT_EQ(p.getFloat("k", 2.5f), c.asFloat);
    EXPECT_EQ(p.getString("k", "dflt"), c.asString);
    // Without a given default each type reads as its own zero.
    if (c.asInt == -7) {
        // The marker means the key is missing or holds another type, so the call without a default
        // has to fall back to 0 here too.
        EXPECT_EQ(p.getInt("k"), 0);
    }
    if (c.asFloat == 2.5f) {
        EXPECT_EQ(p.getFloat("k"), 0.0f);
    }
    if (c.asString == "dflt") {
        // The "emptyString" case skips this branch: its expected value is "", and the read with
        // "dflt" above has already shown that a stored empty string differs from a missing one.
        EXPECT_EQ(p.getString("k"), "");
    }
}

// The closing lambda makes the case name part of the test name, so names must be unique within the
// table and use only characters GoogleTest accepts there, which rules out spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsReads,
    ::testing::Values(
        ReadCase{"absent", [](Preferences&) {}, false, -7, 2.5f, "dflt"},
        ReadCase{"int", [](Preferences& p) { p.setInt("k", 42); }, true, 42, 2.5f, "dflt"},
        ReadCase{"float", [](Preferences& p) { p.setFloat("k", 1.25f); }, true, -7, 1.25f, "dflt"},
        ReadCase{"stringOfDigitsIsNoNumber", [](Preferences& p) { p.setString("k", "3"); }, true, -7, 2.5f, "3"},
        ReadCase{"emptyString", [](Preferences& p) { p.setString("k", ""); }, true, -7, 2.5f, ""},
        ReadCase{"intThenStringReplacesType", [](Preferences& p) { p.setInt("k", 5); p.setString("k", "x"); },
                 true, -7, 2.5f, "x"},
        ReadCase{"stringThenFloatReplacesType", [](Preferences& p) { p.setString("k", "x"); p.setFloat("k", -3.0f); },
                 true, -7, -3.0f, "dflt"},
        ReadCase{"deleted", [](Preferences& p) { p.setInt("k", 5); p.deleteKey("k"); }, false, -7, 2.5f, "dflt"},
        ReadCase{"setAgainAfterDelete", [](Preferences& p) { p.setInt("k", 5); p.deleteKey("k"); p.setInt("k", 6); },
                 true, 6, 2.5f, "dflt"},
        ReadCase{"deleteAll", [](Preferences& p) { p.setInt("k", 5); p.deleteAll(); }, false, -7, 2.5f, "dflt"},
        ReadCase{"otherKeyCaseDiffers", [](Preferences& p) { p.setInt("K", 5); }, false, -7, 2.5f, "dflt"},
        ReadCase{"deleteFlushedThenRead", [](Preferences& p) { p.setInt("k", 5); p.flush(); p.deleteKey("k"); p.flush(); },
                 false, -7, 2.5f, "dflt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsDirty, EachChangedKeyCountsOnceUntilFlushed) {
    Preferences p;
    p.openInMemory();
    EXPECT_EQ(p.dirtyCount(), 0u);
    p.setInt("coins", 1);
    p.setInt("coins", 2);
    p.setFloat("best", 1.0f);
    // Three calls but two keys: the second write to "coins" joins the entry that is already dirty.
    EXPECT_EQ(p.dirtyCount(), 2u);
    p.deleteKey("never-set");  // nothing stored, nothing to write
    EXPECT_EQ(p.dirtyCount(), 2u);
    p.flush();
    EXPECT_EQ(p.dirtyCount(), 0u);
    EXPECT_EQ(p.getInt("coins"), 2);  // in memory the values outlive the flush

    p.deleteKey("coins");
    EXPECT_EQ(p.dirtyCount(), 1u);
    p.deleteAll();  // replaces the pending delete
    // The count stays at 1 although "best" was still stored: clearing the store counts as one
    // pending change, not one per key.
    EXPECT_EQ(p.dirtyCount(), 1u);
    p.setInt("coins", 3);
    // One for the pending clear and one for the key set after it.
    EXPECT_EQ(p.dirtyCount(), 2u);
    p.flush();
    EXPECT_EQ(p.dirtyCount(), 0u);
    // The flush has to keep the order of the two changes: clear first, then "coins" = 3. The other
    // way round, the new value would be lost.
    EXPECT_EQ(p.getInt("coins"), 3);
    EXPECT_FALSE(p.hasKey("best"));
}

TEST(PrefsLifetime, CloseAndReopenInMemoryStartEmpty) {
    Preferences p;
    p.openInMemory();
    p.setInt("coins", 10);
    p.close();
    EXPECT_FALSE(p.hasKey("coins"));
    EXPECT_EQ(p.path(), "");
    // Written while the store is closed. Opening must drop both this value and its dirty mark, or
    // it would leak into the new session.
    p.setInt("coins", 11);
    p.openInMemory();
    EXPECT_FALSE(p.hasKey("coins"));
    EXPECT_EQ(p.dirtyCount(), 0u);
}

struct PathCase {
    const char* name;
    const char* dataHome;  // null: unset
    const char* home;
    const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PrefsDefaultPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PrefsDefaultPath, FollowsTheXdgDataFolder) {
    const PathCase& c = GetParam();
    // The last argument, 1, overwrites a value inherited from the shell, so the result depends on
    // the case alone.
    if (c.dataHome) setenv("XDG_DATA_HOME", c.dataHome, 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(Preferences::defaultPath(), c.expected);
}

// Three of the cases share one fallback: an unset, an empty and a relative data folder all lead to
// .local/share under the home folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDefaultPath,
    ::testing::Values(PathCase{"dataHome", "/x/data", "/home/aino", "/x/data/kaasu/prefs.db"},
                      PathCase{"unset", nullptr, "/home/aino", "/home/aino/.local/share/kaasu/prefs.db"},
                      PathCase{"empty", "", "/home/aino", "/home/aino/.local/share/kaasu/prefs.db"},
                      PathCase{"relativeIsIgnored", "data", "/home/aino", "/home/aino/.local/share/kaasu/prefs.db"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsDefaultPath, OpenMakesTheMissingFolders) {
    prefs_test::TempDir dir;
    // The temporary folder is new, so neither "deep" nor "data" exists yet and open() has three
    // levels to create, counting "kaasu".
    setenv("XDG_DATA_HOME", dir.file("deep/data").c_str(), 1);
    const std::string path = Preferences::defaultPath();
    EXPECT_EQ(path, dir.file("deep/data/kaasu/prefs.db"));

    // Declared after dir, so it is destroyed first and the database is closed before its folder is
    // removed.
    Preferences p;
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.path(), path);
    p.setInt("coins", 5);
    // No flush comes before this, so reading 5 after the reopen shows that close() writes pending
    // changes itself.
    p.close();
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.getInt("coins"), 5);
}

}  // namespace
