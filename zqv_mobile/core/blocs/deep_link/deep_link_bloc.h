#pragma once

#include "core/blocs/bloc.h"
#include "core/blocs/deep_link/deep_link_event.h"
#include "core/blocs/deep_link/deep_link_state.h"

#include <QMetaObject>
#include <QPointer>

namespace zqv {

class DeepLinkSource;

/// Turns the links that open or reach the application into requests: a password-reset
/// link into `forgotPasswordRequested`, an e-mail confirmation link into
/// `emailConfirmationRequested`. Whoever deals with a request sends `resolved`.
///
/// Links are accepted only from `linkHosts` over https (see deepLinkRequest); anything
/// else changes nothing.
class DeepLinkBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<DeepLinkEvent, DeepLinkState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root component")

public:
    /// `source` may be none (no link facility): `started` then changes nothing.
    DeepLinkBloc(DeepLinkSource* source, QStringList linkHosts);

protected:
    void closing() override;

private:
    void received(const QString& link);

    QPointer<DeepLinkSource> m_source;
    QStringList m_hosts;
    QMetaObject::Connection m_subscription;
};

} // namespace zqv
