/*
 * Replaces the running program with a copy of itself under dbus-run-session, with its home in a
 * temporary folder. An environment variable tells the two runs apart: the first sets it and calls
 * execv, the second finds it, returns at once and deletes the named home at the end. Where the
 * restart is not possible, the constructor records the reason and goes on in this process with a
 * fallback home.
 */
#include "support/private_session.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <unistd.h>
#include <vector>

namespace zqv::test {

namespace {

// Set in the restarted program: the home it removes when it ends.
constexpr const char* homeMark = "ZQV_PRIVATE_SESSION_HOME";

// Changes only this process's environment, which the restarted program inherits through execv. The
// path is made absolute so that it holds in any working directory. The runtime folder must exist
// and belong to its user alone, hence the owner-only permissions.
void useHome(const QString& path)
{
    const QByteArray root = QDir(path).absolutePath().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/run");
    QDir(path).mkpath(QStringLiteral("run"));
    QFile::setPermissions(
        path + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

PrivateSession::PrivateSession(int argc, char** argv, LoginKeyring keyring)
{
    if (qEnvironmentVariableIsSet(homeMark))
        return;

    const QString dbusRunSession
        = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyringDaemon
        = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbusRunSession.isEmpty() || keyringDaemon.isEmpty()) {
        m_missingService
            = QStringLiteral("dbus-run-session or gnome-keyring-daemon is not installed "
                             "(see scripts/deps)");
    } else {
        QTemporaryDir home;
        home.setAutoRemove(false); // the restarted program removes it
        if (home.isValid()) {
            useHome(home.path());
            qputenv(homeMark, QDir(home.path()).absolutePath().toLocal8Bit());

            // Unlocking with a password on a fresh home creates the login keyring, unlocked;
            // started without one, the daemon makes no keyring.
            const QByteArray unlock = keyring == LoginKeyring::unlocked
                ? QByteArray("printf ") + keyringPassword + " | \"$1\" --unlock"
                : QByteArray("\"$1\"");
            // The shell gets the daemon as $1 and the program after it, so shift leaves "$@" as
            // the program with its arguments. A daemon that fails to start only prints a message;
            // the program still runs.
            const QByteArray script = unlock
                + " --daemonize --components=secrets >/dev/null"
                  " || echo 'gnome-keyring-daemon failed to start' >&2; shift; exec \"$@\"";
            const QByteArray runner = dbusRunSession.toLocal8Bit();
            const QByteArray daemon = keyringDaemon.toLocal8Bit();
            // The program by its own file, whatever folder argv[0] is relative to.
            char self[4096];
            // readlink writes no terminator, so one byte is kept free for it. On failure the
            // length is -1 and argv[0] is used instead.
            const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
            self[length > 0 ? length : 0] = '\0';
            std::vector<char*> args { const_cast<char*>(runner.constData()),
                const_cast<char*>("--"), const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                const_cast<char*>(script.constData()), const_cast<char*>("sh"),
                const_cast<char*>(daemon.constData()), length > 0 ? self : argv[0] };
            for (int i = 1; i < argc; ++i)
                args.push_back(argv[i]);
            args.push_back(nullptr);
            execv(runner.constData(), args.data());

            // Reached only when execv failed, so the mark and the unused home are taken back
            // before the fallback.
            qunsetenv(homeMark);
            QDir(home.path()).removeRecursively();
            m_missingService = QStringLiteral("dbus-run-session could not be started");
        } else {
            m_missingService = QStringLiteral("no temporary home could be made");
        }
    }

    // No session: a throw-away home all the same.
    m_fallbackHome = std::make_unique<QTemporaryDir>();
    if (m_fallbackHome->isValid())
        useHome(m_fallbackHome->path());
    else
        qFatal("PrivateSession: no temporary home could be made");
}

PrivateSession::~PrivateSession()
{
    const QString home = qEnvironmentVariable(homeMark);
    if (!home.isEmpty() && !m_fallbackHome)
        QDir(home).removeRecursively();
}

} // namespace zqv::test
