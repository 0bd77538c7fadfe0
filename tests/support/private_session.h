#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zqv::test {

/// What the private session's gnome-keyring holds at start.
enum class LoginKeyring {
    /// The login keyring, unlocked, as after a desktop sign-in.
    unlocked,
    /// No keyring at all: the secret service has no default collection.
    none,
};

/// Runs this process with a throw-away home (HOME and the XDG folders) inside a private
/// D-Bus session with a fresh gnome-keyring, so that the files and the secrets the
/// application stores never reach the user's own. Make it first in main(), before the
/// application object: the constructor starts the program again inside the session and
/// does not return then. In the restarted program it returns at once; the destructor
/// removes the home.
class PrivateSession {
public:
    /// The password of the login keyring.
    static constexpr const char* keyringPassword = "pw";

    PrivateSession(int argc, char** argv, LoginKeyring keyring = LoginKeyring::unlocked);
    ~PrivateSession();
    PrivateSession(const PrivateSession&) = delete;
    PrivateSession& operator=(const PrivateSession&) = delete;

    /// Why there is no secret service; empty when there is one. The home is a throw-away
    /// one either way.
    QString missingService() const { return m_missingService; }

private:
    QString m_missingService;
    /// The home when no session could be made (this process's own, removed with it).
    std::unique_ptr<QTemporaryDir> m_fallbackHome;
};

} // namespace zqv::test
