#pragma once

#include "core/blocs/bloc_base.h"

#include "core/blocs/holder_ptr.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <functional>

namespace zqv {

class BlocProviderAttached;

/// Hands a state holder down the item tree. Items below it find it with
/// `BlocProvider.of("TypeName")`, which walks up the parent items to the nearest provider
/// whose holder is of that type (its class or a base class has that name).
///
/// Two ways to supply the holder:
/// - `type` (with `args` when its factory takes values): the provider makes the holder
///   through the service locator's entry registered for that class name (see QmlHolders),
///   owns it and closes it when the provider leaves the tree. With `lazy` (the default) it is
///   made at the first lookup that reaches the provider; without, when the provider is
///   complete. A holder made with values is made only once the provider is complete and no
///   value is a missing holder (one a provider above has not made yet), so a lookup while
///   the tree is being built gets it a little later, with `blocChanged`. `created` is
///   emitted when it is made, for the screen's first event.
/// - `bloc`: a holder owned elsewhere (the root component's); never closed here.
///
///     BlocProvider {
///         type: "PatientDiseaseListBloc"
///         args: [patientId]
///         PatientDiseaseListView { anchors.fill: parent }
///     }
class BlocProvider : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(zqv::BlocProviderAttached)
    Q_PROPERTY(zqv::BlocBase* bloc READ bloc WRITE setBloc NOTIFY blocChanged FINAL)
    Q_PROPERTY(QVariantList args READ args WRITE setArgs NOTIFY argsChanged FINAL)
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged FINAL)
    Q_PROPERTY(bool lazy READ lazy WRITE setLazy NOTIFY lazyChanged FINAL)

public:
    explicit BlocProvider(QQuickItem* parent = nullptr);
    ~BlocProvider() override;

    /// The holder; a lazy provider creates it here.
    BlocBase* bloc();
    void setBloc(BlocBase* bloc);
    QVariantList args() const { return m_args; }
    void setArgs(const QVariantList& args);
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
    void argsChanged();
    /// The provider has made its holder.
    void created(zqv::BlocBase* bloc);
    void typeChanged();
    void lazyChanged();

protected:
    void componentComplete() override;

private:
    void createNow();
    /// Makes the holder once it is asked for (or the provider is eager), the provider is
    /// complete and no arg waits for a holder above.
    void createWhenReady();
    bool argsWaiting() const;
    void releaseOwned();

    QPointer<BlocBase> m_bloc;
    HolderPtr<BlocBase> m_owned;
    QVariantList m_args;
    QString m_type;
    bool m_lazy = true;
    bool m_creating = false;
    bool m_wanted = false;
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
