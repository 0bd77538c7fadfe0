#pragma once

#include "core/blocs/subscription.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <vector>

/// The base clause of a Q_OBJECT class that derives from a holder template (Bloc, Cubit,
/// PaginatedListBloc):
///
///     class AuthBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<AuthEvent, AuthState>) {
///
/// The first argument is the nearest QObject class under the template, fully qualified.
/// moc records a base as written, and Qt 6.4's QML type registration can follow neither a
/// template nor a name without its namespace, so QML tooling would not know the holder is a
/// BlocBase and would reject it wherever one is expected. moc is shown that QObject class and
/// the compiler the template; moc's code only calls the base's meta-object functions, which
/// are that class's either way.
// clang-format off
#ifdef Q_MOC_RUN
#define ZQV_HOLDER_BASE(qobjectBase, ...) public qobjectBase
#else
#define ZQV_HOLDER_BASE(qobjectBase, ...) public __VA_ARGS__
#endif
// clang-format on

namespace zqv {

/// Where an exception that escaped a handler goes: the holder's class name and the exception.
using BlocExceptionReporter = std::function<void(const QString& holder, std::exception_ptr error)>;

/// The face of every state holder that QML sees.
///
/// QML reads `state` (the value's QML view: a map of field names, with "case" for a sum
/// case) and sends events with `send("caseName", {field: value})`, decoded strictly through
/// the event type's field tables.
///
/// Lifetime: a holder has no QObject parent and is never deleted directly. Its owner calls
/// `close()`; from then on nothing is emitted, its subscriptions are cancelled, and the
/// object deletes itself (deleteLater) as soon as no handler or other tracked work of it is
/// suspended. Asynchronous work holds an `Activity` for as long as it may touch the holder.
class BlocBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("State holders are created in C++ and handed down by a BlocProvider")
    Q_PROPERTY(QVariant state READ stateValue NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged FINAL)

public:
    ~BlocBase() override;

    QVariant stateValue() const { return stateVariant(); }
    bool isClosed() const { return m_closed; }

    /// Stops emission, cancels the kept subscriptions and releases the holder: it is deleted
    /// once its last running handler has finished. Calling it again does nothing.
    Q_INVOKABLE void close();

    /// Sends the event case `caseName` with the given fields. An event that does not decode
    /// (unknown case, missing or mistyped field) is reported and dropped; returns whether
    /// the event was accepted.
    Q_INVOKABLE bool send(const QString& caseName, const QVariantMap& args = {});

    /// The class name without its namespace ("PatientsListBloc").
    QString holderName() const;
    /// Whether the holder's class or one of its bases is called `name` (without namespace).
    bool isA(QStringView name) const;

    /// Keeps a subscription until the holder closes.
    void keep(Subscription subscription);

    /// One piece of asynchronous work that may touch the holder; while any exists a closed
    /// holder is not deleted.
    class Activity {
    public:
        explicit Activity(BlocBase* holder);
        Activity(Activity&& other) noexcept;
        Activity(const Activity&) = delete;
        Activity& operator=(const Activity&) = delete;
        Activity& operator=(Activity&&) = delete;
        ~Activity();

    private:
        BlocBase* m_holder;
    };
    Activity activity() { return Activity(this); }
    int runningCount() const { return m_running; }

    /// The one hook for exceptions that escape handlers; the application connects it to
    /// the crash reporter. Without one they are logged.
    static void setExceptionReporter(BlocExceptionReporter reporter);
    static void reportException(const QString& holder, std::exception_ptr error);

Q_SIGNALS:
    void stateChanged();
    void closedChanged();

protected:
    explicit BlocBase(QObject* parent = nullptr);

    virtual QVariant stateVariant() const = 0;
    /// Decodes and adds the event; throws DecodingError when it does not fit.
    virtual void sendVariant(const QString& caseName, const QVariantMap& args);
    /// Called once by close(), before the subscriptions are cancelled.
    virtual void closing() { }

private:
    void releaseIfIdle();

    std::vector<Subscription> m_subscriptions;
    int m_running = 0;
    bool m_closed = false;
    bool m_releasing = false;
};

} // namespace zqv
