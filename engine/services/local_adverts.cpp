/*
 * Plays the part of an advert network with timed jobs instead of real adverts. load answers after
 * the configured latency with an advert, an error or neither; show then puts up the overlay label
 * and schedules the opening events, the removal of the label and the closing events. Callbacks to
 * the game go through raise, which leaves them in the queue until they are due and then runs them
 * on the worker thread. The settings decide which failures, skips and waits occur.
 */
#include "engine/services/local_adverts.h"

#include "engine/services/service_journal.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_settings.h"

namespace eng {

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewarded_interstitial";
        case AdKind::AppOpen: return "app_open";
        case AdKind::Banner: return "banner";
    }
    return "advert";
}

namespace {
// 1000 micros are 0.001 of the currency unit.
constexpr long long kPaidMicros = 1000;   // what the stand-in says one impression earned
bool isRewarded(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }
}  // namespace

// Queued jobs hold a shared pointer to the advert, so it can outlive the caller's own pointer
// until they have run. The LocalAdverts that made it must live as long as it is used, since it is
// kept as a plain reference.
class LocalAdverts::LocalAdvert : public Advert, public std::enable_shared_from_this<LocalAdvert> {
public:
    LocalAdvert(LocalAdverts& owner, Ref<Object> requester, AdKind kind) : owner_(owner), requester_(requester), kind_(kind) {}
    AdKind kind() const override { return kind_; }
    bool canShow() const override { return !shown_ && !destroyed_; }
    void destroy() override { destroyed_ = true; }

    void show(std::function<void(const AdReward&)> reward) override {
        auto self = shared_from_this();
        const double now = owner_.now_;
        if (!canShow() || owner_.settings_.adsFail == "show") {
            // An advert already shown reports AlreadyShown, even if it was destroyed afterwards;
            // an unshown one that was destroyed or is made to fail by the settings reports
            // ServiceUnavailable.
            const ServiceError error = shown_ ? ServiceError::make(ServiceErrorCode::AlreadyShown, "advert failed to show", "it has been shown already")
                                              : ServiceError::make(ServiceErrorCode::ServiceUnavailable, "advert failed to show", "the advert is not available");
            owner_.raise(requester_, now, [self, error] {
                if (self->events.failedToShow) self->events.failedToShow(error);
            });
            return;
        }
        shown_ = true;
        owner_.journal_.advertShow(adKindName(kind_));
        owner_.overlay_ = std::string("Advertisement (") + adKindName(kind_) + ")";
        // The handlers are looked up when the job runs, not here, so one set after show returns
        // may still be called.
        owner_.raise(requester_, now, [self] {
            if (self->events.opened) self->events.opened();
            if (self->events.impression) self->events.impression();
            if (self->events.paid) self->events.paid("USD", kPaidMicros);
        });
        const bool skipped = owner_.settings_.adsSkip;
        const double watch = owner_.settings_.adsWatch;
        // With a watch time of 10, a skipped advert closes at now + 5 and a full one at now + 10;
        // only the full one can give a reward.
        const double closeAt = now + (skipped ? watch * 0.5 : watch);
        // The overlay comes down on the main thread, whoever asked for the advert.
        const bool rewarded = !skipped && isRewarded(kind_);
        owner_.queue_.post(nullptr, closeAt, [this, self, rewarded] {
            owner_.overlay_.clear();
            if (rewarded) owner_.journal_.advertReward(adKindName(kind_));
        });
        owner_.raise(requester_, closeAt, [self, rewarded, reward = std::move(reward)] {
            // The reward comes before closed, so a closed handler can already count on it.
            if (rewarded && reward) reward(AdReward{"coins", 1.0});
            if (self->events.closed) self->events.closed();
        });
    }

private:
    LocalAdverts& owner_;
    Ref<Object> requester_;
    AdKind kind_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// now is kept by reference, so now_ follows the caller's clock, and that variable must outlive
// this object.
LocalAdverts::LocalAdverts(const ServiceSettings& settings, ServiceQueue& queue, ServiceJournal& journal, const double& now)
    : settings_(settings), queue_(queue), journal_(journal), now_(now), worker_(std::make_unique<ServiceWorker>()) {}

LocalAdverts::~LocalAdverts() = default;

void LocalAdverts::raise(Ref<Object> owner, double at, std::function<void()> job) {
    queue_.post(owner, at, [this, job = std::move(job)]() mutable { worker_->runAndWait(std::move(job)); });
}

void LocalAdverts::initialise(Ref<Object> owner, std::function<void()> done) {
    raise(owner, now_ + settings_.backendLatency, [done = std::move(done)] {
        if (done) done();
    });
}

void LocalAdverts::setAppStateHandler(Ref<Object> owner, std::function<void(bool)> handler) {
    appStateOwner_ = owner;
    appState_ = std::move(handler);
}

void LocalAdverts::focusChanged(bool focused) {
    if (!appState_) return;
    // The job takes its own copy of the handler, so replacing the handler meanwhile does not alter
    // a change already queued.
    raise(appStateOwner_, now_, [handler = appState_, focused] { handler(focused); });
}

// An empty unit id is checked first, then the forced failure, then the fill setting. With adsFill
// off both advert and error reach done as null, which is the no-fill answer.
void LocalAdverts::load(Ref<Object> owner, AdKind kind, const std::string& unitId, const AdRequest&, LoadDone done) {
    journal_.advertLoad(adKindName(kind));
    std::shared_ptr<LocalAdvert> advert;
    ServiceError error;
    bool failed = false;
    if (unitId.empty()) {
        failed = true;
        error = ServiceError::make(ServiceErrorCode::InvalidParameters, "advert failed to load", "no unit id");
    } else if (settings_.adsFail == "load") {
        failed = true;
        error = ServiceError::make(ServiceErrorCode::ServiceUnavailable, "advert failed to load", "the advert service is unavailable");
    } else if (settings_.adsFill) {
        advert = std::make_shared<LocalAdvert>(*this, owner, kind);
    }
    raise(owner, now_ + settings_.backendLatency, [done = std::move(done), advert, error, failed] {
        // The error pointer refers to the job's own copy, so done must not keep it after
        // returning.
        if (done) done(advert, failed ? &error : nullptr);
    });
}

void LocalAdverts::runOnMainThread(std::function<void()> action) { queue_.postFromAnyThread(std::move(action)); }

}  // namespace eng
