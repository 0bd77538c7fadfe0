#pragma once

#include "core/blocs/bloc_base.h"
#include "core/blocs/holder_ptr.h"
#include "core/di/service_locator.h"
#include "core/models/variant_decoding.h"

#include <QHash>
#include <QVariantList>
#include <functional>

namespace zqv {

/// The state holders that QML asks for by their class name, each made through the service
/// locator's entry for it:
///
///     BlocProvider { type: "PatientDiseaseListBloc"; args: [patientId] }
///
/// The table is itself an entry of the locator; the `register…` functions below fill the
/// locator entry and the table's row together, so a holder is declared once.
class QmlHolders {
public:
    using Make = std::function<HolderPtr<BlocBase>(ServiceLocator&, const QVariantList& args)>;

    /// `eventCases`: the names of the holder's event cases (none for a cubit); `holderArgs`:
    /// for each value its factory takes, whether it is another holder.
    void add(const QString& typeName, QStringList eventCases, QList<bool> holderArgs, Make make)
    {
        m_makers.insert(
            typeName, { std::move(eventCases), std::move(holderArgs), std::move(make) });
    }
    bool contains(const QString& typeName) const { return m_makers.contains(typeName); }
    QStringList typeNames() const { return m_makers.keys(); }
    QStringList eventCases(const QString& typeName) const
    {
        return m_makers.value(typeName).eventCases;
    }

    /// A holder of `typeName` made with `args` through the locator QML uses; null (with a
    /// warning) when no holder has that name or the arguments do not fit.
    static HolderPtr<BlocBase> make(const QString& typeName, const QVariantList& args);
    /// Whether the holder of `typeName` in the locator QML uses is made without values.
    static bool takesNoArgs(const QString& typeName);
    /// Whether `args` lack a holder that the factory of `typeName` takes (null where one
    /// belongs: its provider has not made it yet).
    static bool lacksHolder(const QString& typeName, const QVariantList& args);

    /// The locator QML's holders come from: the run's unless set (tests).
    static ServiceLocator& locator();
    static void useLocator(ServiceLocator* locator);

private:
    struct Maker {
        QStringList eventCases;
        QList<bool> holderArgs;
        Make make;
    };
    QHash<QString, Maker> m_makers;
};

namespace qml_holders_detail {

QmlHolders& table(ServiceLocator& locator);
QString nameOf(const QMetaObject& meta);

template <class H> QStringList eventCasesOf()
{
    QStringList names;
    if constexpr (requires { typename H::EventType; })
        [&]<class... Cases>(std::type_identity<std::variant<Cases...>>) {
            (names.append(QString::fromUtf8(Cases::caseName)), ...);
        }(std::type_identity<typename H::EventType> {});
    return names;
}

template <class H> void add(ServiceLocator& l, QList<bool> holderArgs, QmlHolders::Make make)
{
    table(l).add(
        nameOf(H::staticMetaObject), eventCasesOf<H>(), std::move(holderArgs), std::move(make));
}

template <class T> struct IsHolderPtr : std::false_type {
};
template <class H> struct IsHolderPtr<std::shared_ptr<H>> : std::is_base_of<BlocBase, H> {
};

/// One argument as QML passes it: numbers, texts and flags strictly; a holder (one provided
/// above the caller, which keeps owning it) as the object.
template <class P> P argument(const QVariant& value, qsizetype index)
{
    const QString path = QStringLiteral("args[%1]").arg(index);
    if constexpr (IsHolderPtr<P>::value) {
        using H = typename P::element_type;
        auto* holder = qobject_cast<H*>(value.value<QObject*>());
        if (!holder)
            throw DecodingError(QStringLiteral("QmlHolders"), path,
                QStringLiteral("expected a %1").arg(nameOf(H::staticMetaObject)));
        return P(holder, [](H*) {});
    } else {
        return fromVariant<P>(value, "QmlHolders", path);
    }
}

} // namespace qml_holders_detail

/// A new holder at every request, also for QML by its class name.
template <class H> void registerHolderFactory(ServiceLocator& l, ServiceLocator::Builder<H> build)
{
    l.registerFactory<H>(std::move(build));
    qml_holders_detail::add<H>(
        l, {}, [](ServiceLocator& l, const QVariantList& args) -> HolderPtr<BlocBase> {
            if (!args.isEmpty())
                throw DecodingError(QStringLiteral("QmlHolders"), QStringLiteral("args"),
                    QStringLiteral("takes no arguments"));
            return l.get<H>();
        });
}

/// A new holder made with one to three values at every request; QML passes them as `args`.
template <class H, class... Params>
void registerHolderFactoryParam(
    ServiceLocator& l, std::type_identity_t<ServiceLocator::ParamBuilder<H, Params...>> build)
{
    l.registerFactoryParam<H, Params...>(std::move(build));
    qml_holders_detail::add<H>(l, { qml_holders_detail::IsHolderPtr<Params>::value... },
        [](ServiceLocator& l, const QVariantList& args) -> HolderPtr<BlocBase> {
            if (args.size() != qsizetype(sizeof...(Params)))
                throw DecodingError(QStringLiteral("QmlHolders"), QStringLiteral("args"),
                    QStringLiteral("takes %1 arguments").arg(sizeof...(Params)));
            return [&]<std::size_t... I>(std::index_sequence<I...>)
            {
                return l.get<H, Params...>(
                    qml_holders_detail::argument<Params>(args[qsizetype(I)], qsizetype(I))...);
            }
            (std::index_sequence_for<Params...> {});
        });
}

/// One holder for the run, built at its first request, also for QML by its class name.
template <class H> void registerHolderSingleton(ServiceLocator& l, ServiceLocator::Builder<H> build)
{
    l.registerLazySingleton<H>(std::move(build));
    qml_holders_detail::add<H>(
        l, {}, [](ServiceLocator& l, const QVariantList& args) -> HolderPtr<BlocBase> {
            if (!args.isEmpty())
                throw DecodingError(QStringLiteral("QmlHolders"), QStringLiteral("args"),
                    QStringLiteral("takes no arguments"));
            return l.get<H>();
        });
}

} // namespace zqv
