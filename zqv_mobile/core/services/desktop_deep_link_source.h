#pragma once

#include "core/services/deep_link_source.h"

#include <QStringList>

class QLocalServer;

namespace zqv {

/// Deep links on the desktop: a URL given on the command line at start, and URLs passed to a
/// later start of the application, which hands them to the running one over a local socket
/// and exits.
///
/// At start-up: `handOver` first; when it returns true the link reached the running instance
/// and this process ends. Otherwise make the source and `listen`.
class DesktopDeepLinkSource : public DeepLinkSource {
    Q_OBJECT

public:
    /// The local socket's name for this user.
    static QString defaultServerName();
    /// The first argument after the program that reads as an absolute URL; options
    /// ("-x", "--x") are skipped.
    static std::optional<QString> linkFromArguments(const QStringList& arguments);
    /// Sends `link` to an instance listening on `serverName`; false when none listens or it
    /// could not be sent.
    static bool handOver(const QString& link, const QString& serverName = defaultServerName());

    explicit DesktopDeepLinkSource(std::optional<QString> startLink,
        QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~DesktopDeepLinkSource() override;

    /// Starts taking links from later starts; false when the name is held by a running
    /// instance or cannot be used.
    bool listen();
    bool isListening() const;

    QCoro::Task<std::optional<QString>> initialLink() override;

    /// Links longer than this are dropped, and so is the rest of that connection.
    static constexpr qsizetype maxLinkBytes = 8192;

private:
    void accept();

    std::optional<QString> m_startLink;
    QString m_serverName;
    QLocalServer* m_server = nullptr;
};

} // namespace zqv
