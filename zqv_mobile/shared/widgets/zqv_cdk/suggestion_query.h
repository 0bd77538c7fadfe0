#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The timing of a suggestion box: a request goes out `delay` ms after the last edit (each
/// edit restarts the wait), and of the answers only the one to the newest request counts.
class SuggestionQuery : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged FINAL)
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged FINAL)

public:
    explicit SuggestionQuery(QObject* parent = nullptr);

    int delay() const { return m_timer.interval(); }
    void setDelay(int delay);
    /// True from a request until its answer is accepted (or a newer edit supersedes it).
    bool pending() const { return m_pending; }

    /// Notes an edit; the request for `text` follows after the delay.
    Q_INVOKABLE void edited(const QString& text);
    /// Sends the waiting request now.
    Q_INVOKABLE void flush();
    /// Whether the answer to request `serial` is the newest one and should be shown; the
    /// first such answer ends the pending state.
    Q_INVOKABLE bool accept(int serial);
    /// Drops the waiting request and any answer still to come.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void requested(const QString& pattern, int serial);
    void delayChanged();
    void pendingChanged();

private:
    void setPending(bool pending);

    QTimer m_timer;
    QString m_text;
    int m_serial = 0;
    bool m_pending = false;
};

} // namespace zqv
