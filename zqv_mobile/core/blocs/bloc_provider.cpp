#include "core/blocs/bloc_provider.h"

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
        m_asked = true;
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

void BlocProvider::setCreate(const QJSValue& create)
{
    m_create = create;
    Q_EMIT createChanged();
    // A lookup that came before the function was set gets its holder now.
    if (m_lazy && m_asked && !m_bloc)
        Q_EMIT blocChanged();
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
    if (!m_type.isEmpty() && m_type == typeName)
        return true;
    // Without a declared match the holder itself decides; a lazy one without a declared
    // type is created for the question.
    if (!m_type.isEmpty() && !m_bloc)
        return false;
    BlocBase* holder = bloc();
    return holder && holder->isA(typeName);
}

BlocBase* BlocProvider::find(QObject* from, const QString& typeName)
{
    BlocProvider* provider = findProvider(from, typeName);
    return provider ? provider->bloc() : nullptr;
}

BlocProvider* BlocProvider::findProvider(QObject* from, const QString& typeName)
{
    for (QObject* object = from; object;) {
        if (auto* provider = qobject_cast<BlocProvider*>(object); provider
            && provider->provides(typeName))
            return provider;
        auto* item = qobject_cast<QQuickItem*>(object);
        // Popup contents hang below the window's overlay; their QObject parent leads back
        // to the place where the popup was declared.
        if (item && item->parentItem() && !object->inherits("QQuickPopupItem"))
            object = item->parentItem();
        else
            object = object->parent();
    }
    return nullptr;
}

BlocProviderAttached* BlocProvider::qmlAttachedProperties(QObject* object)
{
    return new BlocProviderAttached(object);
}

void BlocProvider::componentComplete()
{
    QQuickItem::componentComplete();
    if (!m_lazy && !m_bloc) {
        createNow();
        if (m_bloc)
            Q_EMIT blocChanged();
    }
}

void BlocProvider::createNow()
{
    if (m_creating || !m_create.isCallable())
        return;
    m_creating = true;
    const QJSValue made = m_create.call();
    m_creating = false;
    if (made.isError()) {
        qWarning("BlocProvider: create failed: %s", qPrintable(made.toString()));
        return;
    }
    auto* holder = qobject_cast<BlocBase*>(made.toQObject());
    if (!holder) {
        qWarning("BlocProvider: create returned no state holder");
        return;
    }
    // The provider decides when the holder ends; neither a parent nor the JS collector may.
    holder->setParent(nullptr);
    QJSEngine::setObjectOwnership(holder, QJSEngine::CppOwnership);
    // No change signal here: the reader that caused the creation gets the holder, and
    // earlier readers were told by setCreate.
    m_bloc = holder;
    m_owned = holder;
}

void BlocProvider::releaseOwned()
{
    if (m_owned) {
        BlocBase* owned = m_owned;
        m_owned = nullptr;
        owned->close();
    }
}

BlocProviderAttached::BlocProviderAttached(QObject* attachee)
    : QObject(attachee)
{
}

BlocBase* BlocProviderAttached::of(const QString& typeName) const
{
    BlocProvider* provider = BlocProvider::findProvider(parent(), typeName);
    BlocBase* found = nullptr;
    if (QQmlEngine* engine = qmlEngine(parent()); provider && engine) {
        // Read through the engine so that a binding calling of() depends on the
        // provider's holder: bindings run in no fixed order, and the provider's own
        // `create` may be set after the first lookup.
        found = qobject_cast<BlocBase*>(
            engine->toScriptValue(provider).property(QStringLiteral("bloc")).toQObject());
    } else if (provider) {
        found = provider->bloc();
    }
    if (!provider)
        qWarning("BlocProvider.of: no %s above this item", qPrintable(typeName));
    return found;
}

} // namespace zqv
