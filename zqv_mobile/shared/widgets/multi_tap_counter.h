#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// Counts taps and fires on every `taps`-th one. There is no time window: the count lasts
/// as long as the counter does.
class MultiTapCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int taps READ taps WRITE setTaps NOTIFY tapsChanged FINAL)
    Q_PROPERTY(int count READ count FINAL)

public:
    explicit MultiTapCounter(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    int taps() const { return m_taps; }
    void setTaps(int taps);
    int count() const { return m_count; }

    /// Adds one tap; returns true (and emits `triggered`) when it completes a run.
    Q_INVOKABLE bool tap();

Q_SIGNALS:
    void tapsChanged();
    void triggered();

private:
    int m_taps = 10;
    int m_count = 0;
};

} // namespace zqv
