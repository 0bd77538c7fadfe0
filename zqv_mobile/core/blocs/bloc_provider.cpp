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
