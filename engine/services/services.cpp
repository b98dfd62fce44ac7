#include "engine/services/services.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/local_adverts.h"
#include "engine/services/local_backend.h"

namespace eng {

Services::Services(World&) { settings_.dataFolder = defaultServiceDataFolder(); }

Services::~Services() = default;

void Services::reset() {
    // The workers go first: their jobs refer to the queue and the journal.
    adverts_.reset();
    analytics_.reset();
    backend_.reset();
    signIn_.reset();
    application_.reset();
    // LocalSignIn's queued answers hold a pointer to it, so they must be dropped before another
    // drain could run them.
    queue_.clear();
    journal_ = ServiceJournal();
}

void Services::configure(const ServiceSettings& settings, bool headless) {
    // Must precede the assignment: LocalSignIn keeps a reference to settings_, so it is gone
    // before the values change.
    reset();
    settings_ = settings;
    if (settings_.dataFolder.empty()) settings_.dataFolder = defaultServiceDataFolder();
    headless_ = headless;
}

void Services::beginFrame(World& world) {
    // Updated in place because LocalSignIn holds a reference to now_ and dates its answers from
    // it.
    now_ = world.time().unscaledTime;
    try {
        queue_.drain(now_, world.time().frameCount);
    } catch (const std::exception& ex) {
        // An exception thrown by an answer's callback ends in the log here and does not stop the
        // frame.
        logError(std::string("service answer: ") + ex.what());
    }
}

SignIn& Services::signIn() {
    if (!signIn_) signIn_ = std::make_unique<LocalSignIn>(settings_, queue_, journal_, now_);
    return *signIn_;
}

LocalBackend& Services::localBackend() {
    if (!backend_) backend_ = std::make_unique<LocalBackend>(settings_, queue_, journal_, now_);
    return *backend_;
}
Backend& Services::backend() { return localBackend(); }

LocalAdverts& Services::localAdverts() {
    if (!adverts_) adverts_ = std::make_unique<LocalAdverts>(settings_, queue_, journal_, now_);
    return *adverts_;
}
Adverts& Services::adverts() { return localAdverts(); }

JsonLinesAnalytics& Services::localAnalytics() {
    if (!analytics_) analytics_ = std::make_unique<JsonLinesAnalytics>(settings_.dataFolder + "/analytics.jsonl", queue_, journal_);
    return *analytics_;
}
Analytics& Services::analytics() { return localAnalytics(); }

LocalApplication& Services::localApplication() {
    if (!application_) application_ = std::make_unique<LocalApplication>(settings_, journal_, headless_);
    return *application_;
}
Application& Services::application() { return localApplication(); }

void Services::windowFocusChanged(bool focused) {
    // Tests the pointer instead of calling localAdverts, so a focus change never creates the
    // adverts.
    if (adverts_) adverts_->focusChanged(focused);
}

nlohmann::json Services::report() {
    nlohmann::json out = journal_.toJson();
    out["today"] = formatDate(application().today());
    return out;
}

std::string serviceSettingsFor(const std::string& contentRoot, const std::vector<std::string>& overrides,
                               ServiceSettings& out) {
    // The file goes first so that overrides win over it, and a later override of the same key wins
    // over an earlier one. The first error stops the work, leaving in out what was applied before
    // it.
    if (std::string error = loadServiceSettings(contentRoot + "/services.json", out); !error.empty()) return error;
    for (const std::string& text : overrides)
        if (std::string error = applyServiceOverride(text, out); !error.empty()) return error;
    return {};
}

}  // namespace eng
