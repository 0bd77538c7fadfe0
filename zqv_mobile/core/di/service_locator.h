#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>

namespace zqv {

/// The application's registry of shared objects and builders, looked up by type (and, for
/// plain values such as a file name, by an instance name).
///
/// Lifetimes:
///  - factory: a new instance at every request;
///  - factory with one to three parameters: the same, the requester passes the values on;
///  - lazy singleton: built at the first request, then that instance for the run;
///  - singleton: an instance that exists already (owned, or borrowed for the run);
///  - awaited singleton: built by an asynchronous step that registration waits for.
///
/// A builder receives the locator, so that what an entry needs is built through it as well.
/// Everything happens on the UI thread. Asking for a type that has no entry, or with the
/// wrong parameters, is a programming error and throws std::logic_error.
class ServiceLocator {
public:
    template <class T> using Builder = std::function<std::shared_ptr<T>(ServiceLocator&)>;
    template <class T, class... Params>
    using ParamBuilder = std::function<std::shared_ptr<T>(ServiceLocator&, Params...)>;
    template <class T>
    using AsyncBuilder = std::function<QCoro::Task<std::shared_ptr<T>>(ServiceLocator&)>;

    ServiceLocator() = default;
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    template <class T> void registerFactory(Builder<T> build, const QString& instanceName = {})
    {
        add(key<T>(instanceName), Entry { Lifetime::Factory, std::move(build), {} });
    }

    /// The requester passes one to three values (`get<T>(p1)`, `get<T>(p1, p2)`, ...).
    template <class T, class... Params>
    requires(sizeof...(Params) >= 1 && sizeof...(Params) <= 3) void registerFactoryParam(
        std::type_identity_t<ParamBuilder<T, Params...>> build)
    {
        add(key<T>({}), Entry { Lifetime::FactoryParam, std::move(build), {} });
    }

    template <class T>
    void registerLazySingleton(Builder<T> build, const QString& instanceName = {})
    {
        add(key<T>(instanceName), Entry { Lifetime::LazySingleton, std::move(build), {} });
    }

    /// An instance the locator keeps for the run.
    template <class T>
    void registerSingleton(std::shared_ptr<T> instance, const QString& instanceName = {})
    {
        if (!instance)
            throw std::logic_error("ServiceLocator: null singleton for " + typeText<T>());
        add(key<T>(instanceName), Entry { Lifetime::Singleton, {}, std::move(instance) });
    }

    /// An instance that someone else owns and keeps alive for the run (the root component).
    template <class T> void registerSingleton(T& instance, const QString& instanceName = {})
    {
        registerSingleton(std::shared_ptr<T>(&instance, [](T*) {}), instanceName);
    }

    /// Builds the instance, waits for it and registers it. A failure of the builder is
    /// passed on and nothing is registered.
    template <class T>
    QCoro::Task<> registerSingletonAsync(AsyncBuilder<T> build, QString instanceName = {})
    {
        std::shared_ptr<T> instance = co_await build(*this);
        registerSingleton(std::move(instance), instanceName);
    }

    template <class T> bool isRegistered(const QString& instanceName = {}) const
    {
        return m_entries.contains(key<T>(instanceName));
    }

    /// The instance of an entry without parameters.
    template <class T> std::shared_ptr<T> get() { return getNamed<T>({}); }

    /// The instance of an entry registered under an instance name.
    template <class T> std::shared_ptr<T> getNamed(const QString& instanceName)
    {
        Entry& entry = find<T>(instanceName);
        switch (entry.lifetime) {
        case Lifetime::Singleton:
            return std::any_cast<std::shared_ptr<T>>(entry.instance);
        case Lifetime::LazySingleton:
            if (!entry.instance.has_value()) {
                // Build first, store after: a builder that fails leaves the entry unbuilt.
                auto instance = std::any_cast<Builder<T>&>(entry.builder)(*this);
                find<T>(instanceName).instance = instance;
                return instance;
            }
            return std::any_cast<std::shared_ptr<T>>(entry.instance);
        case Lifetime::Factory:
            return std::any_cast<Builder<T>&>(entry.builder)(*this);
        case Lifetime::FactoryParam:
            break;
        }
        throw std::logic_error("ServiceLocator: " + typeText<T>() + " needs parameters");
    }

    /// A new instance of a factory with parameters; the values are passed on unchanged. The
    /// parameter types must be those of the registration (name them to pass a null value:
    /// `get<T, std::shared_ptr<SearchBloc>, bool>(nullptr, true)`).
    template <class T, class... Params>
    requires(sizeof...(Params) >= 1 && sizeof...(Params) <= 3) std::shared_ptr<T> get(
        Params... params)
    {
        Entry& entry = find<T>({});
        auto* build = entry.lifetime == Lifetime::FactoryParam
            ? std::any_cast<ParamBuilder<T, Params...>>(&entry.builder)
            : nullptr;
        if (!build)
            throw std::logic_error(
                "ServiceLocator: " + typeText<T>() + " takes no such parameters");
        return (*build)(*this, std::move(params)...);
    }

private:
    enum class Lifetime { Factory, FactoryParam, LazySingleton, Singleton };
    struct Entry {
        Lifetime lifetime;
        std::any builder;
        std::any instance;
    };
    using Key = std::pair<std::type_index, QString>;

    template <class T> static Key key(const QString& instanceName)
    {
        return { std::type_index(typeid(T)), instanceName };
    }
    template <class T> static std::string typeText() { return typeid(T).name(); }

    void add(Key key, Entry entry);

    template <class T> Entry& find(const QString& instanceName)
    {
        const auto it = m_entries.find(key<T>(instanceName));
        if (it == m_entries.end())
            throw std::logic_error("ServiceLocator: nothing registered for " + typeText<T>()
                + (instanceName.isEmpty() ? std::string()
                                          : " named " + instanceName.toStdString()));
        return it->second;
    }

    std::map<Key, Entry> m_entries;
};

} // namespace zqv
