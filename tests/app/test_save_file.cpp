// Saved progress that cannot be used safely stops the run before the ride, with one clear line
// naming the path, exit 2, and nothing renamed or created beside it; progress that could not be
// saved at the end is exit 1. Where a case needs an ordinary user (permission bits mean nothing
// to root) the binary runs as "nobody"; a device node is made in the scratch folder, never aimed
// at a system one.
#include "tests/app/kaasu_run.h"

#include <algorithm>
#include <functional>
#include <set>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include "engine/prefs/preferences.h"

namespace {

namespace fs = std::filesystem;
using kaasu_test::KaasuRunTest;

// What is in the folder, but the run's own stderr file.
std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "stderr.txt") names.insert(e.path().filename().string());
    return names;
}

// Permission cases run the game as an ordinary user even when the tests run as root.
std::string asOrdinaryUser() { return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : ""; }

class SaveFile : public KaasuRunTest {
protected:
    void SetUp() override {
        KaasuRunTest::SetUp();
        fs::permissions(dir, fs::perms::all);   // the ordinary user writes its stderr file here
    }
    // A real save file with some progress, made the way the game makes it.
    void makeSave(const std::string& path, int coins) {
        eng::Preferences p;
        ASSERT_TRUE(p.open(path));
        p.setInt("coins", coins);
        ASSERT_TRUE(p.close());
    }
    kaasu_test::KaasuRun ride(const std::string& path, const std::string& prefix = "") {
        return run("--headless --scene testmap --bike 0 --seconds 0.2 --report --prefs " + path, prefix);
    }
};

TEST_F(SaveFile, PathsThatAreNoSaveFileAreRefusedAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<bool(const std::string& path)> make;   // false: cannot be made here (skipped)
        const char* says;
        bool ordinaryUser = false;
    };
    const Case cases[] = {
        {"character device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "is a character device"},
        {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, "is a FIFO"},
        {"socket",
         [](const std::string& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             if (p.size() >= sizeof a.sun_path) return false;
             std::copy(p.begin(), p.end(), a.sun_path);
             const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
             ::close(fd);
             return ok;
         },
         "is a socket"},
        {"dangling symlink", [](const std::string& p) { return ::symlink((p + ".gone").c_str(), p.c_str()) == 0; },
         "is a symbolic link to nothing"},
        {"symlink to a FIFO",
         [](const std::string& p) { return ::mkfifo((p + ".fifo").c_str(), 0666) == 0 && ::symlink((p + ".fifo").c_str(), p.c_str()) == 0; },
         "is a symbolic link to a FIFO"},
        {"a folder's WAL that is a FIFO",
         [](const std::string& p) { return ::mkfifo((p + "-wal").c_str(), 0666) == 0; }, "p.db-wal is a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = prefs();
        fs::remove_all(dir / "p.db");
        for (const auto& e : listing(dir)) fs::remove(dir / e);
        if (!c.make(path)) {
            std::printf("[  SKIPPED ] %s: cannot be made by this user\n", c.name);
            continue;
        }
        const auto before = listing(dir);
        const auto r = ride(path);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "") << "no ride, no report";
        EXPECT_NE(r.err.find("prefs: " + path), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(listing(dir), before) << "nothing renamed or created beside it";
    }
}

TEST_F(SaveFile, FilesWeMayNotReadOrWriteAreRefusedAndKept) {
    struct Case {
        const char* name;
        fs::perms perms;
        const char* says;
    };
    const Case cases[] = {
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, "cannot be written"},
        {"unreadable", fs::perms::none, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = prefs();
        for (const auto& e : listing(dir)) fs::remove(dir / e);
        makeSave(path, 555);
        const std::string bytes = kaasu_test::slurp(path);
        fs::permissions(path, c.perms);
        const auto before = listing(dir);
        const auto r = ride(path, asOrdinaryUser());
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("prefs: " + path + ": " + c.says + ": Permission denied"), std::string::npos) << r.err;
        EXPECT_EQ(listing(dir), before);
        // Readable again for the check: a test run by an ordinary user cannot read the file either.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(kaasu_test::slurp(path), bytes) << "the progress stays where it was";
    }
}

TEST_F(SaveFile, AFolderWeMayNotWriteIsRefused) {
    const fs::path folder = dir / "locked";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const auto r = ride((folder / "p.db").string(), asOrdinaryUser());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("its folder " + folder.string() + " cannot be written"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SaveFile, ASecondGameOnTheSameFileIsRefused) {
    makeSave(prefs(), 100);
    eng::Preferences first;   // the first game, still running
    ASSERT_TRUE(first.open(prefs()));
    const auto r = ride(prefs());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("is in use by another running game"), std::string::npos) << r.err;
    EXPECT_EQ(first.getInt("coins"), 100);
    first.close();
    const auto again = ride(prefs());
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.report()["prefs"]["coins"], 100);
}

TEST_F(SaveFile, ADamagedFileIsMovedAsideAndTheRideGoesOn) {
    std::ofstream(prefs()) << "coins=100\n";
    const auto r = ride(prefs());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("not a database"), std::string::npos) << "the report mode keeps errors on stderr: " << r.err;
    const auto names = listing(dir);
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.rfind("p.db.corrupt-", 0) == 0; }));
}

// Checked before saved progress opens: a huge scene number and a screenshot that could not be
// written stop the run with one line, exit 2, and no save file made.
TEST_F(SaveFile, BadNumbersAndUnwritableOutputsStopBeforeProgressOpens) {
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    fs::permissions(shots, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    struct Case {
        std::string args;
        std::string says;
        std::string prefix;
    };
    const Case cases[] = {
        {"--scene 99999999999999999999", "no scene \"99999999999999999999\"", ""},
        {"--scene 1 --screenshot " + (shots / "a.png").string(), "--screenshot: cannot write in folder " + shots.string(),
         asOrdinaryUser()},
    };
    for (const Case& c : cases) {
        const auto r = run("--headless --seconds 1 --report --prefs " + prefs() + " " + c.args, c.prefix);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(prefs()));
    }
}

}  // namespace
