#include "core/blocs/environment/environment_bloc.h"

#include "core/errors/environment_not_configured_exception.h"

namespace zqv {

namespace {

// The initial environment, as long as its base URL can be read; the local one cannot.
AppEnvironment usable(AppEnvironment environment)
{
    try {
        environment.apiUrl();
        return environment;
    } catch (const EnvironmentNotConfiguredException&) {
        qWarning(
            "EnvironmentBloc: %s has no base URL, using production", qPrintable(environment.name));
        return ProductionEnvironment();
    }
}

} // namespace

EnvironmentBloc::EnvironmentBloc(std::shared_ptr<HttpClient> httpClient,
    std::shared_ptr<EnvironmentRepository> repository, AppEnvironment initial)
    : Bloc(EnvironmentState { usable(std::move(initial)) })
    , m_httpClient(std::move(httpClient))
    , m_repository(std::move(repository))
{
    on<EnvironmentEventEnvironmentSet>(
        [this](EnvironmentEventEnvironmentSet event) { return environmentSet(event); });
    on<EnvironmentEventEnvironmentChange>(
        [this](EnvironmentEventEnvironmentChange event) { return environmentChange(event); });
    m_httpClient->setBaseUrl(state().environment.apiUrl());
}

QList<EnvironmentType> EnvironmentBloc::getAvailableEnviroments()
{
    return { EnvironmentType::production, EnvironmentType::demo, EnvironmentType::demonext,
        EnvironmentType::dev };
}

QStringList EnvironmentBloc::availableEnvironmentNames()
{
    QStringList names;
    for (EnvironmentType type : getAvailableEnviroments())
        names.append(enumName(type));
    return names;
}

QCoro::Task<void> EnvironmentBloc::environmentSet(EnvironmentEventEnvironmentSet event)
{
    const AppEnvironment environment = getAppEnvironment(event.env);
    // Read the base URL before storing anything: an environment without one (the local
    // one) is refused whole, so it is never stored and never half applied.
    const QString apiUrl = environment.apiUrl();
    // The write is not awaited and its failure is only logged: the next start then uses
    // the index stored before.
    launch([repository = m_repository, environment]() -> QCoro::Task<void> {
        try {
            co_await repository->storeEnvironment(environment);
        } catch (const std::exception& e) {
            qWarning("EnvironmentBloc: storing the environment failed: %s", e.what());
        }
    });
    m_httpClient->setBaseUrl(apiUrl);
    emit(EnvironmentState { environment });
    co_return;
}

QCoro::Task<void> EnvironmentBloc::environmentChange(EnvironmentEventEnvironmentChange event)
{
    emit(EnvironmentState { getAppEnvironment(event.env) });
    co_return;
}

} // namespace zqv

#include "moc_environment_bloc.cpp"
