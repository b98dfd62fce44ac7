#pragma once
// What a failed outside call tells its error callback. The texts name the operation and what
// went wrong, never the player's custom id or a credential.
#include <string>

namespace eng {

enum class ServiceErrorCode {
    None = 0,
    NotLoggedIn = 1,         // a back-end call before any log-in
    AccountNotFound = 2,     // log-in without creation for an unknown id
    InvalidCredential = 3,   // the account is bound to another credential
    InvalidTitle = 4,        // no title id set
    InvalidDisplayName = 5,  // not 1 to 25 characters
    InvalidParameters = 6,
    ServiceUnavailable = 7,  // an injected failure
    StorageError = 8,        // the stand-in's own file failed
    NoFill = 9,              // no advert to show: not an error, but reported like one
    AlreadyShown = 10,
};

struct ServiceError {
    ServiceErrorCode code = ServiceErrorCode::None;
    std::string message;   // one line
    std::string details;   // what the caller could change
    std::string report;    // message and details together, for the log

    static ServiceError make(ServiceErrorCode code, std::string message, std::string details = {}) {
        ServiceError e;
        e.code = code;
        e.message = std::move(message);
        e.details = std::move(details);
        e.report = e.details.empty() ? e.message : e.message + ": " + e.details;
        return e;
    }
};

}  // namespace eng
