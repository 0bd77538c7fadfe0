/*
 * Finds how to build a state holder from its class name, using the QmlHolders table kept as an
 * entry of the chosen locator. Registration creates that table through table(), so a locator
 * without holders has none and the lookups test isRegistered first.
 */
#include "core/di/qml_holders.h"

#include "core/di/app_container.h"

namespace zqv {

namespace {
ServiceLocator* chosenLocator = nullptr;
}

ServiceLocator& QmlHolders::locator()
{
    return chosenLocator ? *chosenLocator : AppContainer::locator();
}

void QmlHolders::useLocator(ServiceLocator* locator)
{
    chosenLocator = locator;
}

HolderPtr<BlocBase> QmlHolders::make(const QString& typeName, const QVariantList& args)
{
    ServiceLocator& l = locator();
    if (!l.isRegistered<QmlHolders>() || !l.get<QmlHolders>()->contains(typeName)) {
        qWarning("QmlHolders: no state holder %s is registered", qPrintable(typeName));
        return nullptr;
    }
    // A DecodingError for ill-fitting arguments and a std::logic_error from the locator both
    // derive from std::exception, so they become a warning and null.
    try {
        return l.get<QmlHolders>()->m_makers.value(typeName).make(l, args);
    } catch (const std::exception& error) {
        qWarning("QmlHolders: %s not made: %s", qPrintable(typeName), error.what());
    }
    return nullptr;
}

bool QmlHolders::takesNoArgs(const QString& typeName)
{
    ServiceLocator& l = locator();
    return l.isRegistered<QmlHolders>()
        && l.get<QmlHolders>()->m_makers.value(typeName).holderArgs.isEmpty();
}

bool QmlHolders::lacksHolder(const QString& typeName, const QVariantList& args)
{
    ServiceLocator& l = locator();
    if (!l.isRegistered<QmlHolders>())
        return false;
    const QList<bool> holderArgs = l.get<QmlHolders>()->m_makers.value(typeName).holderArgs;
    // With holderArgs {true, false}, args {null, 5} give true; a wrong number of arguments is left
    // for make() to reject.
    for (qsizetype i = 0; i < holderArgs.size() && i < args.size(); ++i)
        if (holderArgs.at(i) && !args.at(i).value<QObject*>())
            return true;
    return false;
}

namespace qml_holders_detail {

QmlHolders& table(ServiceLocator& locator)
{
    if (!locator.isRegistered<QmlHolders>())
        locator.registerSingleton(std::make_shared<QmlHolders>());
    return *locator.get<QmlHolders>();
}

QString nameOf(const QMetaObject& meta)
{
    const QString name = QString::fromUtf8(meta.className());
    // "zqv::SearchBloc" gives "SearchBloc"; without a colon, lastIndexOf returns -1 and the whole
    // name stays.
    return name.mid(name.lastIndexOf(u':') + 1);
}

} // namespace qml_holders_detail

} // namespace zqv
