#pragma once

#include "core/blocs/bloc_base.h"

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <functional>

namespace zqv {

class BlocProviderAttached;

/// Hands a state holder down the item tree. Items below it find it with
/// `BlocProvider.of("TypeName")`, which walks up the parent items to the nearest provider
/// whose holder is of that type (its class or a base class has that name).
///
/// Two ways to supply the holder:
/// - `create`: a function returning a new holder. The provider owns it and closes it when
///   the provider leaves the tree. With `lazy` (the default) it is called at the first
///   lookup that reaches the provider; set `type` so that lookups can match it before it
///   exists. Without `lazy` it is called when the provider is complete.
/// - `bloc`: a holder owned elsewhere (a singleton of the service locator); never closed here.
///
///     BlocProvider {
///         type: "PatientsListBloc"
///         create: () => Services.patientsListBloc()
///         PatientsListView { anchors.fill: parent }
///     }
class BlocProvider : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(zqv::BlocProviderAttached)
    Q_PROPERTY(zqv::BlocBase* bloc READ bloc WRITE setBloc NOTIFY blocChanged)
    Q_PROPERTY(QJSValue create READ create WRITE setCreate NOTIFY createChanged)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool lazy READ lazy WRITE setLazy NOTIFY lazyChanged)

public:
    explicit BlocProvider(QQuickItem* parent = nullptr);
    ~BlocProvider() override;

    /// The holder; a lazy provider creates it here.
    BlocBase* bloc();
    void setBloc(BlocBase* bloc);
    QJSValue create() const { return m_create; }
    void setCreate(const QJSValue& create);
    QString type() const { return m_type; }
    void setType(const QString& type);
    bool lazy() const { return m_lazy; }
    void setLazy(bool lazy);

    /// Whether this provider supplies a holder called `typeName`, without creating it when
    /// its declared type already says so.
    bool provides(const QString& typeName);

    /// The nearest provider's holder of type `typeName` above `from` (from included), or null.
    static BlocBase* find(QObject* from, const QString& typeName);
    static BlocProvider* findProvider(QObject* from, const QString& typeName);
    /// The next object up the tree from `object`.
    static QObject* nextUp(QObject* object);
    /// As provides(), reading holders through `read`.
    bool matches(const QString& typeName, const std::function<BlocBase*(BlocProvider*)>& read);

    static BlocProviderAttached* qmlAttachedProperties(QObject* object);

Q_SIGNALS:
    void blocChanged();
    void createChanged();
    void typeChanged();
    void lazyChanged();

protected:
    void componentComplete() override;

private:
    void createNow();
    void releaseOwned();

    QPointer<BlocBase> m_bloc;
    QPointer<BlocBase> m_owned;
    QJSValue m_create;
    QString m_type;
    bool m_lazy = true;
    bool m_creating = false;
    bool m_asked = false;
};

/// `BlocProvider.of("TypeName")` from any object in the tree.
class BlocProviderAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit BlocProviderAttached(QObject* attachee);
    Q_INVOKABLE zqv::BlocBase* of(const QString& typeName) const;
};

} // namespace zqv
