#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zqv {

/// The platform's deep links: the link that opened the application and the links that
/// reach it while it runs, as text.
class DeepLinkSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// The link the application was opened with; none when there was none or the platform
    /// cannot tell.
    virtual QCoro::Task<std::optional<QString>> initialLink() = 0;

Q_SIGNALS:
    /// A link that reached the running application.
    void linkReceived(const QString& link);
};

} // namespace zqv
