#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zqv::test {

/// Runs this process with a throw-away home (HOME and the XDG folders) inside a private
/// D-Bus session with a fresh, unlocked gnome-keyring, so that the files and the secrets
/// the application stores never reach the user's own. Make it first in main(), before the
/// application object: the constructor starts the program again inside the session and
/// does not return then. In the restarted program it returns at once; the destructor
/// removes the home.
class PrivateSession {
public:
    PrivateSession(int argc, char** argv);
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
