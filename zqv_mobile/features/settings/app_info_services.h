#pragma once

#include "core/blocs/bloc_base.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// What the root component takes from the service locator for the version line.
class AppInfoServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppInfoServices(QObject* parent = nullptr) : QObject(parent) {}

    /// The locator's AppInfoBloc (a lazy singleton, owned by the locator for the run), or
    /// null when the locator has none. The first VersionText shown starts it.
    Q_INVOKABLE zqv::BlocBase* appInfoBloc() const;
};

} // namespace zqv
