/*
 * Turns incoming links into request states. The link that opened the application, read on
 * DeepLinkStarted, and those the source signals later both pass through received(), which queues a
 * DeepLinkUriRequested event; its handler lets deepLinkRequest choose the next state. A link that
 * yields no request leaves the state as it was, and DeepLinkResolved returns it to initial.
 */
#include "core/blocs/deep_link/deep_link_bloc.h"

#include "core/blocs/deep_link/deep_link_parser.h"
#include "core/services/deep_link_source.h"

#include <QUrl>

namespace zqv {

DeepLinkBloc::DeepLinkBloc(DeepLinkSource* source, QStringList linkHosts)
    : Bloc(DeepLinkInitial {})
    , m_source(source)
    , m_hosts(std::move(linkHosts))
{
    // deepLinkRequest lowers only the link's own host, so an entry left as "Example.org" would
    // never match.
    for (QString& host : m_hosts)
        host = host.toLower();
    if (m_source)
        m_subscription
            = connect(m_source, &DeepLinkSource::linkReceived, this, &DeepLinkBloc::received);

    on<DeepLinkStarted>([this](DeepLinkStarted) -> QCoro::Task<void> {
        if (!m_source)
            co_return;
        QPointer<DeepLinkSource> source = m_source;
        const std::optional<QString> link = co_await source->initialLink();
        if (link)
            received(*link);
    });
    on<DeepLinkResolved>([this](DeepLinkResolved) -> QCoro::Task<void> {
        emit(DeepLinkInitial {});
        co_return;
    });
    on<DeepLinkUriRequested>([this](DeepLinkUriRequested event) -> QCoro::Task<void> {
        if (auto request = deepLinkRequest(QUrl(event.uri, QUrl::StrictMode), m_hosts))
            emit(std::move(*request));
        co_return;
    });
}

void DeepLinkBloc::received(const QString& link)
{
    // A link that is no valid URI is dropped here; listening goes on.
    const QUrl uri(link, QUrl::StrictMode);
    if (!uri.isValid())
        return;
    add(DeepLinkUriRequested { uri.toString(QUrl::FullyEncoded) });
}

void DeepLinkBloc::closing()
{
    // A closed holder may outlive close() while a handler is suspended; without this, the source
    // could still call received() in that time.
    disconnect(m_subscription);
}

} // namespace zqv

#include "moc_deep_link_bloc.cpp"
