#include "core/blocs/bloc_provider.h"

#include "core/di/qml_holders.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace zqv {

BlocProvider::BlocProvider(QQuickItem* parent)
    : QQuickItem(parent)
{
}

BlocProvider::~BlocProvider()
{
    releaseOwned();
}

BlocBase* BlocProvider::bloc()
{
    if (!m_bloc && m_lazy) {
        m_wanted = true;
        // While the tree is still being built the provider's args may not be bound yet: a
        // holder made with values waits until they are (createWhenReady), and readers hear of
        // it then.
        if (QmlHolders::takesNoArgs(m_type) || (isComponentComplete() && !argsWaiting()))
            createNow();
    }
    return m_bloc;
}

void BlocProvider::setBloc(BlocBase* bloc)
{
    if (m_bloc == bloc)
        return;
    releaseOwned();
    m_bloc = bloc;
    Q_EMIT blocChanged();
}

void BlocProvider::setArgs(const QVariantList& args)
{
    if (m_args == args)
        return;
    m_args = args;
    Q_EMIT argsChanged();
    createWhenReady();
}

void BlocProvider::setType(const QString& type)
{
    if (m_type == type)
        return;
    m_type = type;
    Q_EMIT typeChanged();
}

void BlocProvider::setLazy(bool lazy)
{
    if (m_lazy == lazy)
        return;
    m_lazy = lazy;
    Q_EMIT lazyChanged();
}

bool BlocProvider::provides(const QString& typeName)
{
    return matches(typeName, [](BlocProvider* p) { return p->bloc(); });
}

bool BlocProvider::matches(
    const QString& typeName, const std::function<BlocBase*(BlocProvider*)>& read)
{
    if (!m_type.isEmpty() && m_type == typeName)
        return true;
    // Without a declared match the holder itself decides; a lazy one without a declared
    // type is created for the question.
    if (!m_type.isEmpty() && !m_bloc)
        return false;
    BlocBase* holder = read(this);
    return holder && holder->isA(typeName);
}

QObject* BlocProvider::nextUp(QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    // Popup contents hang below the window's overlay; their QObject parent leads back to
    // the place where the popup was declared.
    if (item && item->parentItem() && !object->inherits("QQuickPopupItem"))
        return item->parentItem();
    return object->parent();
}

BlocBase* BlocProvider::find(QObject* from, const QString& typeName)
{
    BlocProvider* provider = findProvider(from, typeName);
    return provider ? provider->bloc() : nullptr;
}

BlocProvider* BlocProvider::findProvider(QObject* from, const QString& typeName)
{
    for (QObject* object = from; object; object = nextUp(object))
        if (auto* provider = qobject_cast<BlocProvider*>(object);
            provider && provider->provides(typeName))
            return provider;
    return nullptr;
}

BlocProviderAttached* BlocProvider::qmlAttachedProperties(QObject* object)
{
    return new BlocProviderAttached(object);
}

void BlocProvider::componentComplete()
{
    QQuickItem::componentComplete();
    createWhenReady();
}

bool BlocProvider::argsWaiting() const
{
    // A holder passed on from a provider above that has not made it yet.
    return QmlHolders::lacksHolder(m_type, m_args);
}

void BlocProvider::createWhenReady()
{
    if (m_bloc || !isComponentComplete() || (m_lazy && !m_wanted) || argsWaiting())
        return;
    createNow();
    if (m_bloc)
        Q_EMIT blocChanged();
}

void BlocProvider::createNow()
{
    // A holder is made once, and only from a declared type; a lookup from inside the
    // making finds nothing rather than a second one.
    if (m_creating || m_owned || m_type.isEmpty())
        return;
    m_creating = true;
    m_owned = QmlHolders::make(m_type, m_args);
    m_creating = false;
    if (!m_owned)
        return;
    m_bloc = m_owned.get();
    // No change signal here: the reader that caused the creation gets the holder.
    Q_EMIT created(m_bloc);
}

void BlocProvider::releaseOwned()
{
    if (m_owned) {
        m_bloc = nullptr;
        m_owned.reset();
    }
}

BlocProviderAttached::BlocProviderAttached(QObject* attachee)
    : QObject(attachee)
{
}

BlocBase* BlocProviderAttached::of(const QString& typeName) const
{
    QQmlEngine* engine = qmlEngine(parent());
    if (!engine)
        return BlocProvider::find(parent(), typeName);
    // Holders are read through the engine so that a binding calling of() depends on them:
    // bindings run in no fixed order, and a provider's `bloc` or `create` may be set after
    // the first lookup.
    const auto read = [engine](BlocProvider* provider) {
        return qobject_cast<BlocBase*>(
            engine->toScriptValue(provider).property(QStringLiteral("bloc")).toQObject());
    };
    bool sawProvider = false;
    for (QObject* object = parent(); object; object = BlocProvider::nextUp(object)) {
        auto* provider = qobject_cast<BlocProvider*>(object);
        if (!provider)
            continue;
        sawProvider = true;
        if (provider->matches(typeName, read))
            return read(provider);
    }
    if (!sawProvider)
        qWarning("BlocProvider.of: no %s above this item", qPrintable(typeName));
    return nullptr;
}

} // namespace zqv

#include "moc_bloc_provider.cpp"
