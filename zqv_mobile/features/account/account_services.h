#pragma once

#include "core/blocs/bloc_base.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// What the account screens take from the service locator.
class AccountServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AccountServices(QObject* parent = nullptr) : QObject(parent) {}

    /// A new DeleteAccountPageCubit over the locator's AccountClient; it signs out through
    /// the AuthBloc provided above `context`. Null (with a warning) when the locator has no
    /// AccountClient.
    Q_INVOKABLE zqv::BlocBase* deleteAccountPageCubit(QObject* context) const;
};

} // namespace zqv
