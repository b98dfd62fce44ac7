// Preferences on a real file: what a flush writes survives the process, a crash loses only
// what was not flushed, deletes persist, values and keys come back exactly.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/prefs/prefs_test_files.h"

namespace {

using eng::Preferences;
using prefs_test::RawDb;
using prefs_test::TempDir;

// Puts Preferences through whole sessions on a real SQLite file and checks what a later open, a
// raw connection or another process finds there. A session ends by close, by destruction, or in a
// child process that exits or is killed with neither; the values are then read back through a new
// open or through RawDb, which bypasses Preferences. gtest builds a new fixture for each test, so
// no file is shared between tests.
class PrefsOnDisk : public ::testing::Test {
protected:
    // Must stay above path: members are initialised in declaration order, and path asks dir for
    // its name.
    TempDir dir;
    const std::string path = dir.file("prefs.db");
};

TEST_F(PrefsOnDisk, FlushedValuesAreReadByTheNextProcess) {
    const int status = prefs_test::runChild([&] {
        Preferences& p = Preferences::instance();
        // An assertion failing in the child would not reach the parent's gtest, so the exit code
        // carries the result: 2 makes exitedCleanly false.
        if (!p.open(path)) _exit(2);
        p.setInt("coins", 1234);
        p.setFloat("wheelie", 12.75f);
        p.setString("name", "Aino");
        p.flush();
        _exit(0);  // no close: nothing but the flush has saved them
    });
    ASSERT_TRUE(prefs_test::exitedCleanly(status));

    Preferences p;
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.getInt("coins"), 1234);
    EXPECT_EQ(p.getFloat("wheelie"), 12.75f);
    EXPECT_EQ(p.getString("name"), "Aino");
    EXPECT_EQ(p.dirtyCount(), 0u);

    // WAL mode is recorded in the database file itself, so a new connection can report it.
    p.close();
    RawDb raw(path);
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefsOnDisk, KillAfterFlushLosesOnlyTheUnflushedChanges) {
    const int status = prefs_test::runChild([&] {
        Preferences& p = Preferences::instance();
        if (!p.open(path)) _exit(2);
        p.setString("name", "Aino");
        p.setInt("coins", 100);
        // name and coins go out with frame 1's flush; the other 29 carry just the new frame
        // number, so the last saved state is frame 30 with coins 100.
        for (int frame = 1; frame <= 30; ++frame) {
            p.setInt("frame", frame);
            p.flush();
        }
        // The next frame's changes, which never reach a flush.
        p.setInt("frame", 31);
        p.setInt("coins", 999);
        p.deleteKey("name");
        p.setInt("unlocked", 1);
        raise(SIGKILL);
    });
    ASSERT_TRUE(prefs_test::killedBy(status, SIGKILL));

    Preferences p;
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.getInt("frame"), 30);
    EXPECT_EQ(p.getInt("coins"), 100);
    EXPECT_EQ(p.getString("name"), "Aino");
    EXPECT_FALSE(p.hasKey("unlocked"));
}

TEST_F(PrefsOnDisk, DeletesArePersisted) {
    Preferences p;
    ASSERT_TRUE(p.open(path));
    p.setInt("a", 1);
    p.setInt("b", 2);
    p.setString("c", "three");
    p.flush();
    // b already has a row from the flush, so the delete must reach the file, and close is what
    // carries it there.
    p.deleteKey("b");
    p.close();

    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.getInt("a"), 1);
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_TRUE(p.hasKey("c"));

    // deleteAll, then new keys in the same flush: only the new ones remain.
    p.deleteAll();
    // The clear has to take effect before this insert, or d would be wiped along with a and c.
    p.setInt("d", 4);
    p.flush();
    p.close();
    ASSERT_TRUE(p.open(path));
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("c"));
    EXPECT_EQ(p.getInt("d"), 4);

    // A key deleted and set again before the flush keeps the later value.
    p.deleteKey("d");
    // The type changes too, from int 4 to float 0.5, and the old row must not survive beside the
    // new one.
    p.setFloat("d", 0.5f);
    p.close();
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.getFloat("d"), 0.5f);
    p.close();

    RawDb raw(path);
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs"), "1");
}

// "f3", "i0": built by appending, which keeps GCC 12's false -Wrestrict alarm about
// operator+(const char*, std::string&&) quiet.
std::string numberedKey(char family, std::size_t i) {
    std::string key(1, family);
    key += std::to_string(i);
    return key;
}

TEST_F(PrefsOnDisk, NumbersComeBackBitForBit) {
    // The literal 16777217 is 2^24 + 1, which a float cannot hold, so the list really contains
    // 16777216. The two zeros differ just in their sign bit.
    const std::vector<float> floats = {
        0.1f, 1.0f / 3.0f, -0.0f, 0.0f, 16777217.0f,
        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    const std::vector<int> ints = {0, -1, 1, INT_MAX, INT_MIN, 123456789};

    Preferences p;
    ASSERT_TRUE(p.open(path));
    for (std::size_t i = 0; i < floats.size(); ++i) p.setFloat(numberedKey('f', i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) p.setInt(numberedKey('i', i), ints[i]);
    p.close();

    ASSERT_TRUE(p.open(path));
    // Bits are compared because -0.0f == 0.0f is true, although the patterns are 0x80000000 and 0.
    // The default 42 is in neither list, so a missing key cannot pass for a stored zero.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(p.getFloat(numberedKey('f', i), 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(p.getInt(numberedKey('i', i), 42), ints[i]) << "int " << i;
}

// A NaN or an infinity would poison every sum made from the key later: it is never stored, and
// the key keeps the value it had (on disk too), with one log line per key.
TEST_F(PrefsOnDisk, FloatsThatAreNotFiniteKeepTheOldValue) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::bit_cast<float>(0x7fc12345u),
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    Preferences p;
    ASSERT_TRUE(p.open(path));
    p.setFloat("myrecord", 12.5f);
    p.flush();
    eng::LogCapture log;
    for (float f : bad) p.setFloat("myrecord", f);
    p.setFloat("fastest", bad[0]);
    EXPECT_EQ(p.getFloat("myrecord"), 12.5f);
    EXPECT_FALSE(p.hasKey("fastest"));
    EXPECT_EQ(p.dirtyCount(), 0u) << "nothing to write";
    // Five refused writes, four of them to myrecord, give two lines. The first bad value is a NaN,
    // so myrecord's line names that, though infinities follow.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("\"myrecord\" was given NaN"));
    EXPECT_TRUE(log.contains("\"fastest\""));
    p.close();
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.getFloat("myrecord"), 12.5f);
}

TEST_F(PrefsOnDisk, KeysAndTextAreStoredLiterally) {
    // Includes quotes, SQL fragments, a parameter marker, an empty key and two keys that differ
    // just in case. The explicit length 10 keeps the bytes after the zero; without it that string
    // would end at "nul".
    const std::vector<std::string> texts = {
        "it's", "say \"hi\"", "'); DROP TABLE prefs; --", "\"; DELETE FROM prefs; --", "?1", "%_*",
        "ünïcødé", "мотоцикл", "バイク🏍", "", std::string("nul\0inside", 10), std::string(5000, 'x'),
        "coins", "Coins"};

    Preferences p;
    ASSERT_TRUE(p.open(path));
    for (const std::string& t : texts) p.setString(t, "value of " + t);
    p.close();

    ASSERT_TRUE(p.open(path));
    for (const std::string& t : texts) EXPECT_EQ(p.getString(t), "value of " + t) << t.substr(0, 40);
    p.close();

    RawDb raw(path);
    // An equal count shows that no two keys were folded into one row.
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs"), std::to_string(texts.size()));
    const std::string drop = "'); DROP TABLE prefs; --";
    EXPECT_EQ(raw.text("SELECT svalue FROM prefs WHERE key = ?1", {drop}), "value of " + drop);
}

TEST_F(PrefsOnDisk, RowsThisVersionCannotReadAreSkippedNotFatal) {
    {
        Preferences p;
        ASSERT_TRUE(p.open(path));
        // No flush or close follows: the 5 is saved when p is destroyed at the end of the block,
        // before RawDb opens the file.
        p.setInt("coins", 5);
    }
    {
        RawDb raw(path);
        // The first row has 9 in its second column where the other has 1; the second carries
        // 5000000000, above INT_MAX (2147483647), so an int could not hold it.
        ASSERT_EQ(raw.exec("INSERT INTO prefs VALUES('fromthefuture', 9, 1, NULL, NULL);"
                           "INSERT INTO prefs VALUES('toobig', 1, 5000000000, NULL, NULL)"),
                  SQLITE_OK);
    }
    eng::LogCapture log;
    Preferences p;
    ASSERT_TRUE(p.open(path));
    EXPECT_EQ(p.getInt("coins"), 5);
    EXPECT_FALSE(p.hasKey("fromthefuture"));
    EXPECT_FALSE(p.hasKey("toobig"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("ignored 2 rows"));
}

TEST_F(PrefsOnDisk, FlushWritesOnlyWhenSomethingChanged) {
    Preferences p;
    ASSERT_TRUE(p.open(path));
    p.setInt("coins", 1);
    p.flush();

    RawDb observer(path);
    // data_version changes for a connection when a different one commits, so both readings must
    // come from this observer, and it must not be the writer.
    const std::string before = observer.text("PRAGMA data_version");
    p.flush();
    p.flush();
    EXPECT_EQ(observer.text("PRAGMA data_version"), before);
    p.setInt("coins", 2);
    p.flush();
    EXPECT_NE(observer.text("PRAGMA data_version"), before);
    EXPECT_EQ(observer.text("SELECT ivalue FROM prefs WHERE key = 'coins'"), "2");
}

TEST_F(PrefsOnDisk, AFailedFlushKeepsTheChangesForTheNextOne) {
    Preferences p;
    ASSERT_TRUE(p.open(path));
    RawDb other(path);
    // IMMEDIATE takes the write lock at once, though nothing is written, and SQLite allows one
    // writer at a time.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the file

    eng::LogCapture log;
    p.setInt("coins", 7);
    p.flush();
    p.flush();
    EXPECT_EQ(p.dirtyCount(), 1u);
    ASSERT_EQ(log.lines().size(), 1u) << "a failing flush is reported once, not every frame";
    EXPECT_TRUE(log.contains(path));

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    // coins is not set again: the 7 kept from the failed flushes is what gets written.
    p.flush();
    EXPECT_EQ(p.dirtyCount(), 0u);
    EXPECT_EQ(other.text("SELECT ivalue FROM prefs WHERE key = 'coins'"), "7");
}

TEST_F(PrefsOnDisk, CloseSaysWhenChangesCouldNotBeSaved) {
    Preferences p;
    ASSERT_TRUE(p.open(path));
    {
        // Closing other at the end of this block rolls back its open transaction, which frees the
        // lock before the next open.
        RawDb other(path);
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        p.setInt("coins", 7);
        eng::LogCapture log;
        EXPECT_FALSE(p.close());
        EXPECT_TRUE(log.contains("1 unsaved changes lost on close"));
    }
    // A failed close still ends the session, so the same object can open the file again and save
    // normally.
    ASSERT_TRUE(p.open(path));
    p.setInt("coins", 8);
    EXPECT_TRUE(p.close());
}

// The lock is held while the file is open: a second process is refused, then let in after close.
TEST_F(PrefsOnDisk, OneGameAtATimePerFile) {
    Preferences p;
    ASSERT_TRUE(p.open(path));
    // Returns the raw wait status. The child's code is 0 if it got in, 3 if refused with the
    // expected message and an empty path, 4 if refused in another way.
    const auto tryFromAnotherProcess = [&] {
        return prefs_test::runChild([&] {
            eng::LogCapture log;
            Preferences other;
            const bool opened = other.open(path);
            _exit(opened ? 0 : log.contains("in use by another running game") && other.path().empty() ? 3 : 4);
        });
    };
    const int refused = tryFromAnotherProcess();
    ASSERT_TRUE(WIFEXITED(refused));
    EXPECT_EQ(WEXITSTATUS(refused), 3);
    p.close();
    const int admitted = tryFromAnotherProcess();
    ASSERT_TRUE(WIFEXITED(admitted));
    EXPECT_EQ(WEXITSTATUS(admitted), 0);
}

}  // namespace
