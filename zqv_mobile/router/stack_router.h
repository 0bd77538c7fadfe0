#pragma once

#include "router/navigator_observer.h"
#include "router/page_builders.h"
#include "router/route_entry.h"

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zqv {

class StackRouter;
class StackRouterAttached;

/// One page of a router's stack: its route value, the page built for it and, for a route
/// with children, the nested router it hosts. A page keeps its identity (`key`) for as
/// long as it stays in the stack.
class RoutePage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pages are made by their router")
    Q_PROPERTY(int key READ key CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString component READ component CONSTANT FINAL)
    Q_PROPERTY(QVariantMap properties READ properties CONSTANT FINAL)
    Q_PROPERTY(QString kind READ kindName CONSTANT FINAL)
    Q_PROPERTY(QString path READ path CONSTANT FINAL)
    Q_PROPERTY(QString error READ error CONSTANT FINAL)
    Q_PROPERTY(zqv::StackRouter* router READ router CONSTANT FINAL)
    Q_PROPERTY(zqv::StackRouter* childRouter READ childRouter CONSTANT FINAL)

public:
    RoutePage(Route route, PathParams params, StackRouter* router);

    int key() const { return m_key; }
    QString name() const { return m_route.name; }
    /// The route's path pattern.
    QString path() const { return m_route.path; }
    const Route& route() const { return m_route; }
    /// The path parameters of this route and of the routes above it.
    const PathParams& params() const { return m_params; }
    /// The built page, or why it could not be built.
    const std::expected<PageSpec, QString>& spec() const { return m_spec; }
    QString component() const;
    QVariantMap properties() const;
    PageKind kind() const;
    QString kindName() const;
    QString error() const { return m_spec ? QString() : m_spec.error(); }
    StackRouter* router() const { return m_router; }
    StackRouter* childRouter() const { return m_child; }

Q_SIGNALS:
    /// The page has left its router's stack (popped or replaced); it is deleted soon after.
    void dropped();

private:
    friend class StackRouter;
    int m_key;
    Route m_route;
    PathParams m_params;
    std::expected<PageSpec, QString> m_spec;
    StackRouter* m_router;
    StackRouter* m_child = nullptr;
    QList<Route> m_pendingChildren;
};

/// A stack of pages over one level of the route table. The root router's pages are the
/// table's top entries; a page whose route has children hosts a nested router over them,
/// which opens on the route's initial children, or else where an empty path leads (its ""
/// child or the redirect's target).
///
/// Navigation goes to the nearest router that knows the route: a route that is not a child
/// of this router's level is handed to the router above. Observers are shared by the root
/// router and every router nested below it.
class StackRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("routers are made by the application router")
    QML_ATTACHED(zqv::StackRouterAttached)
    Q_PROPERTY(QQmlListProperty<zqv::RoutePage> pages READ pageList NOTIFY stackChanged FINAL)
    Q_PROPERTY(zqv::RoutePage* host READ host CONSTANT FINAL)
    Q_PROPERTY(bool canPop READ canPop NOTIFY navigated FINAL)
    Q_PROPERTY(QStringList matchedPaths READ matchedPaths NOTIFY navigated FINAL)

public:
    struct Shared {
        PageBuilders builders;
        QList<NavigatorObserver*> observers;
    };

    /// A root router over `entries` (which must outlive it).
    StackRouter(const QList<RouteEntry>& entries, PageBuilders builders, QObject* parent = nullptr);
    ~StackRouter() override;

    const QList<RouteEntry>& entries() const { return *m_entries; }
    QList<RoutePage*> pages() const { return m_pages; }
    QList<Route> stack() const;
    /// The page that hosts this router; none for the root router.
    RoutePage* host() const { return m_host; }
    StackRouter* parentRouter() const { return m_host ? m_host->router() : nullptr; }
    /// The router that takes `name`: this one when the route is of its level, else the
    /// nearest one above; none when no router knows it.
    StackRouter* routerFor(QStringView name);

    void push(Route route);
    /// Pops the top page of the nearest router that has more than one; false when none has.
    bool pop();
    bool canPop() const;
    /// The path of each router's top page from this one outwards; a router without pages
    /// stands for its host's path (the root router for ""). The drawer highlights the
    /// entry whose path is among them.
    QStringList matchedPaths() const;
    /// Replaces the top page (pushes when the stack is empty).
    void replace(Route route);
    /// Pops back to the route's page when it is in the stack (replacing it when its
    /// arguments differ), else pushes it.
    void navigate(Route route);
    /// Sets the whole stack: pages whose route value is unchanged from the bottom up are
    /// kept (with their nested stacks), the rest are replaced.
    void setStack(QList<Route> routes);
    /// Sets the whole stack with new pages only: none is kept, not even one whose route value
    /// is unchanged.
    void replaceStack(QList<Route> routes);
    /// Matches a path against this router's level and sets the stack to the match.
    bool setPath(QStringView path);
    /// The system back action: pops in the innermost router on top that can pop.
    Q_INVOKABLE bool popTop();
    /// The names of the pages on this router's stack, then on the stack of each router
    /// above it: what a page reads to learn how the user reached it.
    Q_INVOKABLE QStringList stackNames() const;
    /// Whether a page named `name` is among stackNames().
    Q_INVOKABLE bool stackHolds(const QString& name) const { return stackNames().contains(name); }

    void addObserver(NavigatorObserver* observer);
    void removeObserver(NavigatorObserver* observer);

    // For QML: a route by name with its record's fields ({drugId: 5}). `children` are the
    // nested routes to open at once, each as {name, fields}.
    Q_INVOKABLE bool pushNamed(
        const QString& name, const QVariantMap& fields = {}, const QVariantList& children = {});
    Q_INVOKABLE bool replaceNamed(const QString& name, const QVariantMap& fields = {});
    Q_INVOKABLE bool navigateNamed(const QString& name, const QVariantMap& fields = {});
    Q_INVOKABLE bool popPage() { return pop(); }
    /// As pushNamed; answers the page pushed (null when none was), whose `dropped` tells
    /// when it has been closed.
    Q_INVOKABLE zqv::RoutePage* pushNamedPage(const QString& name, const QVariantMap& fields = {});

    static StackRouterAttached* qmlAttachedProperties(QObject* object);

Q_SIGNALS:
    void stackChanged();
    /// The stack of this router or of one above it changed.
    void navigated();

private:
    StackRouter(const QList<RouteEntry>& entries, std::shared_ptr<Shared> shared, RoutePage* host);
    RoutePage* createPage(Route route);
    /// Sets the stack to `routes`; with `keepUnchanged`, the bottom pages whose route value
    /// is unchanged stay.
    void setStack(QList<Route> routes, bool keepUnchanged);
    void openNested(RoutePage* page);
    void dropPage(RoutePage* page);
    const Route* routeBelowTop() const;
    template <class F> void notify(F&& f);
    void changed();
    /// True when `route` is not this router's to take: it went to the router that takes it,
    /// through `go`, or nowhere (with a warning) when no router knows it.
    bool handedOn(Route& route, void (StackRouter::*go)(Route));
    /// The route named from QML, handed to `go` when it exists and some router knows it.
    bool goNamed(const QString& name, const QVariantMap& fields, void (StackRouter::*go)(Route),
        const QVariantList& children = {});

    const QList<RouteEntry>* m_entries;
    std::shared_ptr<Shared> m_shared;
    RoutePage* m_host = nullptr;
    QList<RoutePage*> m_pages;
    QQmlListProperty<RoutePage> pageList();
};

/// `StackRouter.router` of an item: the router of the page the item is shown on, found up
/// the item tree (from a popup's content, through the place where the popup is declared) to
/// the page's host, which sets `StackRouter.page`. What the kit's buttons and the drawer
/// navigate with.
class StackRouterAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(zqv::RoutePage* page READ page WRITE setPage NOTIFY pageChanged FINAL)
    Q_PROPERTY(zqv::StackRouter* router READ router NOTIFY pageChanged FINAL)

public:
    explicit StackRouterAttached(QObject* attachee);

    /// The page of the nearest host at or above the attachee; null outside any.
    RoutePage* page() const;
    void setPage(RoutePage* page);
    StackRouter* router() const;

Q_SIGNALS:
    void pageChanged();

private:
    QPointer<RoutePage> m_page;
};

} // namespace zqv
