#pragma once
// The mobile advertising client, and its local stand-in.
//
// As with the real client, completions and advert events arrive on a worker thread, never on
// the main thread: a handler that touches the game must hand its work to runOnMainThread(),
// which runs it at the start of the next frame. Showing an advert puts up a labelled
// full-screen overlay for the watch time; each loaded advert shows once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/services/service_error.h"

namespace eng {

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
const char* adKindName(AdKind kind);

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// Handlers a loaded advert raises (on the worker thread). Any may be left empty.
struct AdEvents {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(const ServiceError&)> failedToShow;
    std::function<void(const std::string& currency, long long valueMicros)> paid;
};

class Advert {
public:
    virtual ~Advert() = default;
    virtual AdKind kind() const = 0;
    virtual bool canShow() const = 0;
    // reward is called for the rewarded kinds once the advert has been watched.
    virtual void show(std::function<void(const AdReward&)> reward = {}) = 0;
    virtual void destroy() = 0;
    AdEvents events;
};

class Adverts {
public:
    // advert null and error null: nothing to show ("no fill"), which is not an error.
    using LoadDone = std::function<void(std::shared_ptr<Advert> advert, const ServiceError* error)>;

    virtual ~Adverts() = default;
    virtual void initialise(Ref<Object> owner, std::function<void()> done) = 0;
    virtual void setConsent(const std::string& key, const std::string& value) = 0;
    // handler(true) when the game comes to the foreground, false when it leaves it.
    virtual void setAppStateHandler(Ref<Object> owner, std::function<void(bool foreground)> handler) = 0;
    virtual void load(Ref<Object> owner, AdKind kind, const std::string& unitId, const AdRequest& request, LoadDone done) = 0;
    // Any thread: runs action on the main thread at the next frame.
    virtual void runOnMainThread(std::function<void()> action) = 0;
};

}  // namespace eng
