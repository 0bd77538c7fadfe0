#pragma once

#include "core/blocs/bloc.h"
#include "core/blocs/environment/environment_event.h"
#include "core/blocs/environment/environment_state.h"
#include "core/network/http_client.h"
#include "core/repositories/environment_repository.h"

#include <QStringList>

#include <memory>

namespace zqv {

/// The selected API environment. Built once at start with the stored environment, whose
/// base URL it puts into the HTTP client before its constructor returns, so that the first
/// request of the run already goes there. Lives for the run.
class EnvironmentBloc : ZQV_HOLDER_BASE(zqv::BlocBase, Bloc<EnvironmentEvent, EnvironmentState>) {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built at start and provided by the root component")
    Q_PROPERTY(QStringList availableEnvironments READ availableEnvironmentNames CONSTANT FINAL)

public:
    EnvironmentBloc(std::shared_ptr<HttpClient> httpClient,
        std::shared_ptr<EnvironmentRepository> repository, AppEnvironment initial);

    /// The selectable environments, in order: every type but the local one.
    static QList<EnvironmentType> getAvailableEnviroments();
    /// The same, as the value names that events take ("production", "demo", ...).
    static QStringList availableEnvironmentNames();

private:
    QCoro::Task<void> environmentSet(EnvironmentEventEnvironmentSet event);
    QCoro::Task<void> environmentChange(EnvironmentEventEnvironmentChange event);

    std::shared_ptr<HttpClient> m_httpClient;
    std::shared_ptr<EnvironmentRepository> m_repository;
};

} // namespace zqv
