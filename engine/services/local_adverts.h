#pragma once
// The advertising client's stand-in: always fills (unless told not to), answers after the
// back-end latency on its own worker thread, and shows an advert as an overlay for the watch
// time of the settings.
#include <map>
#include <memory>
#include <string>

#include "engine/services/adverts.h"
#include "engine/services/service_worker.h"

namespace eng {

class ServiceQueue;
class ServiceJournal;
struct ServiceSettings;

class LocalAdverts : public Adverts {
public:
    LocalAdverts(const ServiceSettings& settings, ServiceQueue& queue, ServiceJournal& journal, const double& now);
    ~LocalAdverts() override;

    void initialise(Ref<Object> owner, std::function<void()> done) override;
    void setConsent(const std::string& key, const std::string& value) override { consent_[key] = value; }
    void setAppStateHandler(Ref<Object> owner, std::function<void(bool)> handler) override;
    void load(Ref<Object> owner, AdKind kind, const std::string& unitId, const AdRequest& request, LoadDone done) override;
    void runOnMainThread(std::function<void()> action) override;

    // The engine tells the stand-in when the window gains or loses focus.
    void focusChanged(bool focused);
    const std::map<std::string, std::string>& consent() const { return consent_; }
    // The label of the advert on screen, empty when none is showing.
    const std::string& overlayLabel() const { return overlay_; }
    std::thread::id workerThread() const { return worker_->id(); }

private:
    class LocalAdvert;
    // Runs job on the worker thread at run time `at`, as long as owner lives.
    void raise(Ref<Object> owner, double at, std::function<void()> job);

    const ServiceSettings& settings_;
    ServiceQueue& queue_;
    ServiceJournal& journal_;
    const double& now_;
    std::map<std::string, std::string> consent_;
    Ref<Object> appStateOwner_;
    std::function<void(bool)> appState_;
    std::string overlay_;
    std::unique_ptr<ServiceWorker> worker_;
};

}  // namespace eng
