#pragma once
// Runs the real `kaasu` binary for the app tests: exit code, stdout and stderr apart, and a
// scratch folder per test for saved progress and input files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace kaasu_test {

struct KaasuRun {
    int code = -1;
    std::string out;
    std::string err;
    nlohmann::json report() const { return nlohmann::json::parse(out); }
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class KaasuRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kaasu-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir, ec);
    }

    // Writes `text` to a file of the scratch folder and gives its path.
    std::string file(const std::string& name, const std::string& text) const {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string prefs() const { return (dir / "p.db").string(); }

    KaasuRun run(const std::string& args, const std::string& env = "") const {
        KaasuRun r;
        const auto errFile = dir / "stderr.txt";
        const std::string cmd = env + " " + std::string(KAASU_BINARY) + " " + args + " 2>" + errFile.string();
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        std::size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = slurp(errFile);
        return r;
    }

    std::filesystem::path dir;
};

}  // namespace kaasu_test
