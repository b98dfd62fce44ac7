#pragma once
// The application calls: quit, open an external link, today's date.
//
// A link must be http or https; it is opened with `xdg-open` started directly (no shell), the
// URL as its one argument. Headless runs only record it.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class ServiceJournal;
struct ServiceSettings;

struct LocalDate {
    int year = 1970;
    int month = 1;    // 1 to 12
    int day = 1;      // day of the month, 1 to 31
};

class Application {
public:
    virtual ~Application() = default;
    // The run ends after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // False when the link is refused (not http or https, or a control character in it).
    virtual bool openLink(const std::string& url) = 0;
    virtual LocalDate today() const = 0;
};

class LocalApplication : public Application {
public:
    // Starts a program with arguments, no shell; true when it started.
    using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& args)>;

    LocalApplication(const ServiceSettings& settings, ServiceJournal& journal, bool headless);
    void quit() override;
    bool quitRequested() const override { return quit_; }
    bool openLink(const std::string& url) override;
    LocalDate today() const override;

    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    static bool isOpenableLink(const std::string& url);
    static bool spawnProgram(const std::string& program, const std::vector<std::string>& args);

private:
    const ServiceSettings& settings_;
    ServiceJournal& journal_;
    bool headless_ = false;
    bool quit_ = false;
    Launcher launcher_;
};

std::string formatDate(const LocalDate& date);   // YYYY-MM-DD

}  // namespace eng
