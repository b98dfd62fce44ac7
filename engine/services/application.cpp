/*
 * Provides quitting, link opening and the current date on the local machine. openLink checks the
 * URL, records it in the journal and, unless the run is headless, passes it to the launcher, which
 * is spawnProgram until setLauncher replaces it. quit only raises a flag for quitRequested, and
 * today prefers the date in the settings to the system clock.
 */
#include "engine/services/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/service_journal.h"
#include "engine/services/service_settings.h"

extern char** environ;

namespace eng {

std::string formatDate(const LocalDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

LocalApplication::LocalApplication(const ServiceSettings& settings, ServiceJournal& journal, bool headless)
    : settings_(settings), journal_(journal), headless_(headless), launcher_(&LocalApplication::spawnProgram) {}

void LocalApplication::quit() {
    if (!quit_) journal_.quit();
    quit_ = true;
}

bool LocalApplication::isOpenableLink(const std::string& url) {
    std::string scheme;
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    for (char c : url.substr(0, colon)) scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (scheme != "http" && scheme != "https") return false;
    if (url.size() == colon + 3) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool LocalApplication::spawnProgram(const std::string& program, const std::vector<std::string>& args) {
    // posix_spawnp takes a null-terminated array of char pointers; these point into program and
    // args, which outlive the call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // xdg-open hands the link to the browser and exits; reap it so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool LocalApplication::openLink(const std::string& url) {
    if (!isOpenableLink(url)) {
        logWarning("application: refused to open a link that is not http or https");
        return false;
    }
    journal_.link(url);
    if (headless_) return true;
    if (!launcher_ || !launcher_("xdg-open", {url})) {
        logWarning("application: could not start xdg-open");
        return false;
    }
    return true;
}

LocalDate LocalApplication::today() const {
    LocalDate date;
    // All three numbers must parse: "2025-03" yields two, so the clock is used and overwrites the
    // partly filled date.
    if (!settings_.today.empty() &&
        std::sscanf(settings_.today.c_str(), "%d-%d-%d", &date.year, &date.month, &date.day) == 3)
        return date;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 mean March 2025.
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    return date;
}

}  // namespace eng
