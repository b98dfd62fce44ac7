#pragma once
// The outside services of a world: sign-in, back end, adverts, analytics and the application
// calls, all local stand-ins, with the one queue through which their answers reach the main
// thread (drained at the start of every frame) and the journal the run report shows.
//
// configure() first (the app does, from content/services.json and --service); the back end and
// the analytics writer open their files on first use, so a run that goes nowhere near them
// writes nothing.
#include <memory>

#include "engine/core/world_system.h"
#include "engine/services/adverts.h"
#include "engine/services/analytics.h"
#include "engine/services/application.h"
#include "engine/services/backend.h"
#include "engine/services/service_journal.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_settings.h"
#include "engine/services/signin.h"

namespace eng {

class World;
class LocalAdverts;
class LocalBackend;
class JsonLinesAnalytics;
class LocalApplication;

class Services : public WorldSystem {
public:
    explicit Services(World& world);
    ~Services() override;
    int order() const override { return -1000; }   // answers land before the frame's input and updates
    void beginFrame(World& world) override;

    // Replaces the settings and starts every stand-in afresh. headless: links are only recorded.
    void configure(const ServiceSettings& settings, bool headless);
    const ServiceSettings& settings() const { return settings_; }

    SignIn& signIn();
    Backend& backend();
    Adverts& adverts();
    Analytics& analytics();
    Application& application();
    LocalAdverts& localAdverts();
    LocalBackend& localBackend();
    JsonLinesAnalytics& localAnalytics();
    LocalApplication& localApplication();

    // True once the game has used the adverts (the overlay and focus notices need nothing before).
    bool advertsStarted() const { return adverts_ != nullptr; }
    // The window gained (true) or lost focus: the adverts' app-state notice.
    void windowFocusChanged(bool focused);

    ServiceQueue& queue() { return queue_; }
    const ServiceJournal& journal() const { return journal_; }
    // The run's unscaled time, as the stand-ins see it.
    double now() const { return now_; }

    // The report section: "today" and the journal, no id or secret.
    nlohmann::json report();

private:
    void reset();
    ServiceSettings settings_;
    bool headless_ = true;
    double now_ = 0.0;
    ServiceQueue queue_;
    ServiceJournal journal_;
    std::unique_ptr<SignIn> signIn_;
    std::unique_ptr<LocalBackend> backend_;
    std::unique_ptr<LocalAdverts> adverts_;
    std::unique_ptr<JsonLinesAnalytics> analytics_;
    std::unique_ptr<LocalApplication> application_;
};

// Loads content/services.json and applies each "KEY=VALUE" override. Empty on success, else
// the one line to show.
std::string serviceSettingsFor(const std::string& contentRoot, const std::vector<std::string>& overrides,
                               ServiceSettings& out);

}  // namespace eng
