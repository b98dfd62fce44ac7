// A damaged or unreadable file is reported, moved aside exactly as it was, and the game starts
// with empty progress in a fresh file; a file that is merely busy is never moved.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/prefs/prefs_test_files.h"

namespace {

namespace fs = std::filesystem;
using eng::Preferences;
using prefs_test::RawDb;
using prefs_test::TempDir;

// The standard fixes the output of mt19937 for a given seed, so each case damages the file with
// the same bytes on every run and platform.
std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real preferences file with enough progress to span many pages, closed cleanly.
std::string realDatabaseBytes(const std::string& path) {
    {
        // The inner scope destroys p before the file is read back, so the bytes returned below
        // include everything that closing writes.
        Preferences p;
        if (!p.open(path)) ADD_FAILURE() << "cannot make " << path;
        // 400 values of 100 characters are about 40 KB of text, so cutting the file short takes
        // away real content. The fill letter runs from a to z and starts over at part26.
        for (int i = 0; i < 400; ++i) p.setString("part" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    return prefs_test::readBytes(path);
}

struct CorruptCase {
    // This becomes part of the gtest test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Writes the damaged file at path; returns what it wrote there and, when it made one, the -wal.
    std::function<std::pair<std::string, std::optional<std::string>>(const std::string& path)> make;
    const char* reason;  // a fragment the log line must give
};

// gtest finds this by argument lookup and prints the short name; without it a failure would dump
// the raw bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class PrefsCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PrefsCorrupt, IsReportedMovedAsideIntactAndReplacedByAnEmptyFile) {
    const CorruptCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    // The damaged file is made before log capture starts, so lines logged by the helpers' own
    // Preferences are not counted below.
    const auto [bytes, walBytes] = c.make(path);

    // The clock is read on both sides of open. File names carry whole seconds, so the range check
    // further down includes both ends.
    const long long before = static_cast<long long>(std::time(nullptr));
    eng::LogCapture log;
    Preferences p;
    // False here means that the stored progress could not be loaded; the object is still usable
    // and works on the replacement file.
    EXPECT_FALSE(p.open(path));
    const long long after = static_cast<long long>(std::time(nullptr));

    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find(path + ":"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;

    // Exactly one moved copy, named <path>.corrupt-<unix seconds>, holding the original bytes.
    std::vector<std::string> moved;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        // regex_match has to match the whole name, so a moved companion such as
        // prefs.db.corrupt-123-wal is not counted as a second copy.
        if (std::regex_match(name, m, std::regex(R"(prefs\.db\.corrupt-(\d+))"))) {
            const long long seconds = std::stoll(m[1]);
            EXPECT_GE(seconds, before);
            EXPECT_LE(seconds, after);
            moved.push_back(entry.path().string());
        }
    }
    ASSERT_EQ(moved.size(), 1u);
    // The single log line must also say where the damaged file went, so that it can be found
    // again.
    EXPECT_NE(line.find(moved[0]), std::string::npos) << line;
    // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of the failure message.
    EXPECT_TRUE(prefs_test::readBytes(moved[0]) == bytes) << "moved file differs from the original";
    // SQLite looks for the log under the database name plus -wal, so the moved log has to follow
    // the new name to stay paired with its file.
    if (walBytes) {
        EXPECT_TRUE(prefs_test::readBytes(moved[0] + "-wal") == *walBytes) << "moved WAL differs";
    }

    // The game goes on with empty progress in a fresh, healthy file.
    EXPECT_EQ(p.path(), path);
    // The files cut from a real database did hold part0, so this also shows that nothing was
    // carried over from the damaged one.
    EXPECT_FALSE(p.hasKey("part0"));
    // A default of -1 tells a missing key from a stored number; some of the damaged files do
    // mention coins.
    EXPECT_EQ(p.getInt("coins", -1), -1);
    p.setInt("coins", 50);
    p.close();
    log.clear();
    // Opening the same path again must succeed without a log line, which shows that the
    // replacement on disk is a valid database.
    EXPECT_TRUE(p.open(path));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(p.getInt("coins"), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsCorrupt,
    ::testing::Values(
        CorruptCase{"randomBytes",
                    [](const std::string& path) {
                        const std::string bytes = randomBytes(8192, 1);
                        prefs_test::writeBytes(path, bytes);
                        return std::pair{bytes, std::optional<std::string>{}};
                    },
                    "not a database"},
        CorruptCase{"randomBytesWithWal",
                    [](const std::string& path) {
                        const std::string bytes = randomBytes(4096, 2);
                        // A different seed and length make the two files distinct, so mixing them
                        // up during the move would be noticed.
                        const std::string wal = randomBytes(5000, 3);
                        prefs_test::writeBytes(path, bytes);
                        prefs_test::writeBytes(path + "-wal", wal);
                        return std::pair{bytes, std::optional<std::string>{wal}};
                    },
                    "not a database"},
        CorruptCase{"plainText",
                    [](const std::string& path) {
                        const std::string bytes = "coins=100\nname=Aino\n";
                        prefs_test::writeBytes(path, bytes);
                        return std::pair{bytes, std::optional<std::string>{}};
                    },
                    "not a database"},
        CorruptCase{"truncatedDatabase",
                    [](const std::string& path) {
                        const std::string full = realDatabaseBytes(path);
                        // Half of the file is a multiple of half a page, so the extra 100 bytes
                        // put the cut inside a page. The header survives and still describes the
                        // longer file.
                        const std::string bytes = full.substr(0, full.size() / 2 + 100);
                        prefs_test::writeBytes(path, bytes);
                        return std::pair{bytes, std::optional<std::string>{}};
                    },
                    "malformed"},
        CorruptCase{"truncatedDatabaseWithUncheckpointedWal",
                    [](const std::string& path) {
                        // Only the file this leaves on disk matters here; the returned bytes are
                        // not needed.
                        realDatabaseBytes(path);
                        // A process that flushed and died leaves its last frames in the WAL only.
                        const int status = prefs_test::runChild([&] {
                            Preferences p;
                            // A separate exit code turns a failed open in the child into a failed
                            // check in the parent.
                            if (!p.open(path)) _exit(2);
                            for (int i = 0; i < 5; ++i) p.setString("part" + std::to_string(i), "changed");
                            p.flush();
                            // _exit skips destructors, so p is not closed and the flushed frames
                            // stay in the WAL.
                            _exit(0);
                        });
                        EXPECT_TRUE(prefs_test::exitedCleanly(status));
                        const std::string full = prefs_test::readBytes(path);
                        const std::string bytes = full.substr(0, full.size() / 3);
                        // Only the main file is shortened; the WAL stays as the child left it and
                        // is read back as the expected content.
                        prefs_test::writeBytes(path, bytes);
                        return std::pair{bytes, std::optional<std::string>{prefs_test::readBytes(path + "-wal")}};
                    },
                    "malformed"},
        CorruptCase{"truncatedInsideTheHeader",
                    [](const std::string& path) {
                        // An SQLite header is 100 bytes long. With 60 left, the identifying text
                        // at the start is intact but the rest is cut off, so the reason differs
                        // from that for random bytes.
                        const std::string bytes = realDatabaseBytes(path).substr(0, 60);
                        prefs_test::writeBytes(path, bytes);
                        return std::pair{bytes, std::optional<std::string>{}};
                    },
                    "malformed"},
        CorruptCase{"otherTableLayout",
                    [](const std::string& path) {
                        {
                            // The inner scope closes the raw connection before the bytes are read,
                            // so the comparison is made with the finished file.
                            RawDb raw(path);
                            // This is a healthy SQLite file whose prefs table has other columns,
                            // so it must be refused for its layout and not for damage.
                            raw.exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('coins', x'01')");
                        }
                        return std::pair{prefs_test::readBytes(path), std::optional<std::string>{}};
                    },
                    "unexpected layout"},
        CorruptCase{"keyThatIsNotUnique",
                    [](const std::string& path) {
                        {
                            RawDb raw(path);
                            // Nothing here makes key unique, so the table could hold two rows for
                            // one key. Open has to reject it although SQLite itself can read it.
                            raw.exec("CREATE TABLE prefs(key TEXT, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT)");
                        }
                        return std::pair{prefs_test::readBytes(path), std::optional<std::string>{}};
                    },
                    "unexpected layout"}),
    [](const auto& info) { return std::string(info.param.name); });

// gtest lists the parameterised tests under Cases/PrefsCorrupt, so this plain test can share the
// suite name without clashing.
TEST(PrefsCorrupt, AnEmptyFileIsANewDatabase) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    // SQLite treats a file of zero length as an empty database, so open has to succeed with
    // nothing logged or moved aside.
    prefs_test::writeBytes(path, "");
    eng::LogCapture log;
    Preferences p;
    EXPECT_TRUE(p.open(path));
    EXPECT_TRUE(log.lines().empty());
    p.setInt("coins", 1);
    p.close();
    EXPECT_TRUE(p.open(path));
    EXPECT_EQ(p.getInt("coins"), 1);
}

TEST(PrefsCorrupt, ABusyFileIsLeftAloneAndPlayGoesOnInMemory) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        Preferences p;
        ASSERT_TRUE(p.open(path));
        p.setInt("coins", 300);
    }
    // Exclusive locking keeps even readers out, as another program holding the file would.
    auto other = std::make_unique<RawDb>(path);
    ASSERT_EQ(other->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);

    eng::LogCapture log;
    Preferences p;
    EXPECT_FALSE(p.open(path));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(path));
    // An empty path marks the memory-only state. After a damaged file is replaced, open also
    // returns false, but path() then names the new file.
    EXPECT_EQ(p.path(), "");
    p.setInt("coins", 1);  // usable, in memory
    p.flush();
    EXPECT_EQ(p.getInt("coins"), 1);

    ASSERT_EQ(other->exec("COMMIT"), SQLITE_OK);
    other.reset();  // a WAL file stays exclusive until that connection closes
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    EXPECT_TRUE(p.open(path));
    // The stored 300 comes back, so the 1 set during memory-only play neither reached the file nor
    // outlived the new open.
    EXPECT_EQ(p.getInt("coins"), 300);
}

}  // namespace
