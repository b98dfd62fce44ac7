/*
 * Signs in the OS account that runs the game. authenticate finds the name, id and credential
 * straight away and writes the outcome to the journal, then posts the answer to the queue.
 * signedIn_ and the stored identity change only when that answer runs, just before the caller's
 * callback. The credential comes from a key file per user id, made on first use.
 */
#include "engine/services/signin.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/services/service_journal.h"
#include "engine/services/service_queue.h"
#include "engine/services/service_settings.h"

namespace eng {
namespace {

// Four 32-bit words give eight digits each, 32 in all, highest four bits first: 0x1a2b3c4d becomes
// "1a2b3c4d".
std::string randomHex128() {
    std::random_device device;   // the OS's entropy source, not the game's seeded random
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 4; ++i) {
        const unsigned int word = device();
        for (int s = 28; s >= 0; s -= 4) out.push_back(digits[(word >> s) & 0xf]);
    }
    return out;
}

// O_NOFOLLOW refuses a symbolic link as the file itself. A stored key is 32 digits and a newline,
// so 33 bytes are read and trimmed to 32; any other trimmed length is refused.
bool readSmallFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[128];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return false;
    out.assign(buffer, static_cast<std::size_t>(n));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out.size() == 32;
}

}  // namespace

std::string LocalSignIn::accountCredential(const std::string& dataFolder, const std::string& userId, std::string& error) {
    const std::string folder = dataFolder + "/signin";
    std::error_code ec;
    // A failure here is not reported at once; it shows when the key file cannot be opened below.
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    const std::string path = folder + "/" + userId + ".key";
    std::string credential;
    // A file of the wrong length is treated like a missing one and overwritten with a new
    // credential.
    if (readSmallFile(path, credential)) return credential;

    credential = randomHex128();
    // Created readable and writable by this account only; never follows a planted link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "sign-in store " + folder + ": " + std::strerror(errno);
        return {};
    }
    const std::string line = credential + "\n";
    // A short write counts as failure, so the caller never gets a credential that was not fully
    // stored.
    const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!ok) {
        error = "sign-in store " + folder + ": write failed";
        return {};
    }
    return credential;
}

// The arguments are kept as references and must outlive this object; now_ therefore always reads
// the owner's present time.
LocalSignIn::LocalSignIn(const ServiceSettings& settings, ServiceQueue& queue, ServiceJournal& journal, const double& now)
    : settings_(settings), queue_(queue), journal_(journal), now_(now) {}

void LocalSignIn::authenticate(Ref<Object> owner, std::function<void(bool)> done) {
    bool ok = !settings_.signinFail;
    std::string error = ok ? "" : "the platform refused the sign-in";
    std::string name, id, credential;
    if (ok) {
        const uid_t uid = ::getuid();
        id = std::to_string(uid);
        if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name) name = pw->pw_name;
        // An account without a name entry still gets one: uid 1000 becomes "player1000".
        if (name.empty()) name = "player" + id;
        credential = accountCredential(settings_.dataFolder, id, error);
        ok = !credential.empty();
    }
    journal_.signin("authenticate", ok, error);
    queue_.post(owner, now_ + settings_.backendLatency,
                [this, ok, name = std::move(name), id = std::move(id), credential = std::move(credential),
                 done = std::move(done)]() mutable {
                    // A failed attempt also ends an earlier sign-in: the old strings stay, but the
                    // getters return empty while signedIn_ is false.
                    signedIn_ = ok;
                    if (ok) {
                        name_ = std::move(name);
                        id_ = std::move(id);
                        credential_ = std::move(credential);
                    }
                    if (done) done(ok);
                });
}

}  // namespace eng
