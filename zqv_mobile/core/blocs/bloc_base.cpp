/*
 * Manages the lifetime and the error reporting that all state holders share. Running handlers are
 * counted through Activity objects; close() ends the subscriptions at once, but the holder is
 * deleted only when it is closed and the count is zero. Exceptions that escape a handler go to one
 * reporter for the whole process, or to the log if none is set.
 */
#include "core/blocs/bloc_base.h"

#include "core/errors/decoding_error.h"

#include <QDebug>
#include <QJSEngine>
#include <QMetaObject>

namespace zqv {

namespace {

// Created on first use and empty until setExceptionReporter() fills it.
BlocExceptionReporter& reporter()
{
    static BlocExceptionReporter instance;
    return instance;
}

// Keeps what follows the last colon: "zqv::AuthBloc" gives "AuthBloc", and a name without a colon
// is returned whole.
QString unqualified(const char* className)
{
    const QString name = QString::fromUtf8(className);
    const qsizetype colon = name.lastIndexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

} // namespace

BlocBase::BlocBase(QObject* parent)
    : QObject(parent)
{
    // QML must never collect a holder: its lifetime ends through close().
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

BlocBase::~BlocBase()
{
    if (m_running > 0)
        qCritical(
            "%s destroyed while %d handler(s) are suspended", qPrintable(holderName()), m_running);
}

void BlocBase::close()
{
    if (m_closed)
        return;
    // Set before anything is cancelled, so a repeated close() returns at once and keep() cancels
    // new subscriptions instead of storing them.
    m_closed = true;
    closing();
    // Cancelling may run code that looks at the holder again; take the list first.
    auto subscriptions = std::move(m_subscriptions);
    m_subscriptions.clear();
    subscriptions.clear();
    Q_EMIT closedChanged();
    releaseIfIdle();
}

bool BlocBase::send(const QString& caseName, const QVariantMap& args)
{
    try {
        sendVariant(caseName, args);
        // Says only that nothing was thrown. A closed Bloc drops the event and the result is still
        // true.
        return true;
    } catch (const DecodingError& error) {
        qWarning("%s: event %s dropped: %s", qPrintable(holderName()), qPrintable(caseName),
            error.what());
        return false;
    } catch (...) {
        reportException(holderName(), std::current_exception());
        return false;
    }
}

void BlocBase::sendVariant(const QString& caseName, const QVariantMap&)
{
    throw DecodingError(holderName(), caseName, QStringLiteral("this holder takes no events"));
}

QString BlocBase::holderName() const
{
    return unqualified(metaObject()->className());
}

bool BlocBase::isA(QStringView name) const
{
    // Walks up the base classes, so a holder also answers to their names. Namespaces are ignored
    // on the class side, so the given name must be unqualified.
    for (const QMetaObject* m = metaObject(); m; m = m->superClass())
        if (unqualified(m->className()) == name)
            return true;
    return false;
}

void BlocBase::keep(Subscription subscription)
{
    if (m_closed)
        subscription.cancel();
    else
        m_subscriptions.push_back(std::move(subscription));
}

void BlocBase::setExceptionReporter(BlocExceptionReporter r)
{
    reporter() = std::move(r);
}

void BlocBase::reportException(const QString& holder, std::exception_ptr error)
{
    if (reporter()) {
        reporter()(holder, error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("%s: handler failed: %s", qPrintable(holder), e.what());
    } catch (...) {
        qWarning("%s: handler failed with an unknown exception", qPrintable(holder));
    }
}

void BlocBase::releaseIfIdle()
{
    // Reached both from close() and from the end of the last handler; m_releasing makes sure
    // deletion is scheduled once. deleteLater() lets the calling method finish first.
    if (m_closed && m_running == 0 && !m_releasing) {
        m_releasing = true;
        deleteLater();
    }
}

BlocBase::Activity::Activity(BlocBase* holder)
    : m_holder(holder)
{
    ++m_holder->m_running;
}

// Takes over the count without changing it: the source is left null, so its destructor does
// nothing and the holder is counted down once.
BlocBase::Activity::Activity(Activity&& other) noexcept
    : m_holder(std::exchange(other.m_holder, nullptr))
{
}

BlocBase::Activity::~Activity()
{
    if (!m_holder)
        return;
    --m_holder->m_running;
    m_holder->releaseIfIdle();
}

} // namespace zqv

#include "moc_bloc_base.cpp"
