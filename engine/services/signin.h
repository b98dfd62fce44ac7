#pragma once
// The platform's social sign-in, and its local stand-in.
//
// The stand-in signs in the OS account that runs the game: its login name and numeric id are
// the public user name and id. A successful sign-in also hands over the account's private
// credential (128 random bits, made once per account and kept in <data folder>/signin/, readable
// by that account only), which the back end checks at log-in.
#include <functional>
#include <string>

#include "engine/core/handle.h"

namespace eng {

class ServiceQueue;
class ServiceJournal;
struct ServiceSettings;

class SignIn {
public:
    virtual ~SignIn() = default;
    // done(true) when signed in, in a later frame; owner gone: never called.
    virtual void authenticate(Ref<Object> owner, std::function<void(bool)> done) = 0;
    virtual bool signedIn() const = 0;
    virtual std::string userName() const = 0;     // empty until signed in
    virtual std::string userId() const = 0;       // empty until signed in
    virtual std::string credential() const = 0;   // private: never log or show it
};

class LocalSignIn : public SignIn {
public:
    LocalSignIn(const ServiceSettings& settings, ServiceQueue& queue, ServiceJournal& journal, const double& now);
    void authenticate(Ref<Object> owner, std::function<void(bool)> done) override;
    bool signedIn() const override { return signedIn_; }
    std::string userName() const override { return signedIn_ ? name_ : std::string(); }
    std::string userId() const override { return signedIn_ ? id_ : std::string(); }
    std::string credential() const override { return signedIn_ ? credential_ : std::string(); }

    // The account's credential, made on first use; empty with error set when the store fails.
    static std::string accountCredential(const std::string& dataFolder, const std::string& userId, std::string& error);

private:
    const ServiceSettings& settings_;
    ServiceQueue& queue_;
    ServiceJournal& journal_;
    const double& now_;
    bool signedIn_ = false;
    std::string name_, id_, credential_;
};

}  // namespace eng
