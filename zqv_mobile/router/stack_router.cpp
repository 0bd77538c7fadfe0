/*
 * Keeps stacks of pages, one router for each open level of the route table, and tells observers
 * and bound views about changes. A push, replace or navigate call first climbs to the nearest
 * router whose level has the route; that router builds the page, puts it on its stack, notifies
 * the observers, fills the page's nested router and signals last. Builders and observers sit in
 * one shared block used by the root and the routers below it. A router owns its pages and a page
 * owns its nested router, so deleting a page takes its whole branch along.
 */
#include "router/stack_router.h"

#include "core/blocs/bloc_provider.h"
#include "router/route_definition.h"
#include "router/route_matcher.h"

#include <QLoggingCategory>
#include <QtQml/qqml.h>

namespace zqv {

Q_LOGGING_CATEGORY(lcRouter, "zqv.router")

namespace {
// One counter serves the routers of all levels, so a nested stack does not repeat a key of the
// stack above it.
int nextPageKey = 1;
}

// The spec starts as an error without text and is filled in by createPage(); until then the
// component is empty and the kind is material.
RoutePage::RoutePage(Route route, PathParams params, StackRouter* router)
    : QObject(router)
    , m_key(nextPageKey++)
    , m_route(std::move(route))
    , m_params(std::move(params))
    , m_spec(std::unexpected(QString()))
    , m_router(router)
{
}

QString RoutePage::component() const
{
    return m_spec ? m_spec->component : QString();
}

QVariantMap RoutePage::properties() const
{
    return m_spec ? m_spec->properties : QVariantMap();
}

PageKind RoutePage::kind() const
{
    return m_spec ? m_spec->kind : PageKind::material;
}

QString RoutePage::kindName() const
{
    return enumName(kind());
}

StackRouter::StackRouter(const QList<RouteEntry>& entries, PageBuilders builders, QObject* parent)
    : QObject(parent)
    , m_entries(&entries)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->builders = std::move(builders);
}

StackRouter::StackRouter(
    const QList<RouteEntry>& entries, std::shared_ptr<Shared> shared, RoutePage* host)
    : QObject(host)
    , m_entries(&entries)
    , m_shared(std::move(shared))
    , m_host(host)
{
    // Relays changes downwards from router to router, because canPop and matchedPaths of a nested
    // router also depend on the stacks above it. A change in a nested stack is not sent up.
    connect(host->router(), &StackRouter::navigated, this, &StackRouter::navigated);
}

StackRouter::~StackRouter() = default;

QList<Route> StackRouter::stack() const
{
    QList<Route> routes;
    for (const RoutePage* page : m_pages)
        routes.append(page->route());
    return routes;
}

QQmlListProperty<RoutePage> StackRouter::pageList()
{
    // With just a count and an access function, QML can read the list but not change it. The
    // functions read m_pages in place, so stackChanged has to follow a change to it.
    return QQmlListProperty<RoutePage>(
        this, &m_pages,
        [](QQmlListProperty<RoutePage>* list) {
            return static_cast<QList<RoutePage*>*>(list->data)->size();
        },
        [](QQmlListProperty<RoutePage>* list, qsizetype i) {
            return static_cast<QList<RoutePage*>*>(list->data)->at(i);
        });
}

StackRouter* StackRouter::routerFor(QStringView name)
{
    // The search goes upwards only: a route of a nested level is not found from the router above
    // it.
    for (StackRouter* router = this; router; router = router->parentRouter())
        if (findEntry(router->entries(), name))
            return router;
    return nullptr;
}

template <class F> void StackRouter::notify(F&& f)
{
    const auto observers = m_shared->observers; // an observer may remove itself
    for (NavigatorObserver* observer : observers)
        f(*observer);
}

const Route* StackRouter::routeBelowTop() const
{
    return m_pages.size() >= 2 ? &m_pages[m_pages.size() - 2]->route() : nullptr;
}

// Builds the page but neither puts it on the stack nor opens its nested routes; the caller does
// both, in that order.
RoutePage* StackRouter::createPage(Route route)
{
    const RouteEntry* entry = findEntry(*m_entries, route.name);
    // The host's parameters go in first, so the route's own value wins for the same name: host
    // {id: 5} and route {id: 7} give {id: 7}.
    PathParams params = m_host ? m_host->params() : PathParams();
    for (auto it = route.params.cbegin(); it != route.params.cend(); ++it)
        params.insert(it.key(), it.value());
    auto* page = new RoutePage(route, params, this);
    // A missing or failing builder does not stop the navigation. The page still goes on the stack,
    // with an empty component and the reason in `error`.
    const auto builder = m_shared->builders.constFind(route.name);
    if (builder == m_shared->builders.constEnd())
        page->m_spec = std::unexpected(route.name + QStringLiteral(" has no page"));
    else
        page->m_spec = (*builder)(RouteData { route, params });
    if (!page->m_spec)
        qCWarning(lcRouter) << "cannot build the page of" << route.name << ":"
                            << page->m_spec.error();
    if (entry && entry->hostsRouter()) {
        // The nested router starts empty; its routes wait in m_pendingChildren until openNested().
        // An empty list of initial children counts as none, so the default stack is used.
        page->m_child = new StackRouter(entry->children, m_shared, page);
        page->m_pendingChildren = route.initialChildren && !route.initialChildren->isEmpty()
            ? *route.initialChildren
            : defaultStack(entry->children);
    }
    return page;
}

// The nested setStack() calls createPage() and openNested() for its own routes, so deeper levels
// open in turn. With no routes waiting it returns early and emits nothing.
void StackRouter::openNested(RoutePage* page)
{
    // After the page's own notice, so that observers see the host before what it holds.
    if (page->m_child)
        page->m_child->setStack(std::exchange(page->m_pendingChildren, {}));
}

void StackRouter::dropPage(RoutePage* page)
{
    // Later, not now: a view may still be animating the page out. It stays a child of the
    // router so that it goes with the router at the latest.
    Q_EMIT page->dropped();
    page->deleteLater();
}

// The target runs the same operation and finds the route at its own level, so this check answers
// false there and the handing on ends after one step. `route` is moved from only when a target
// above takes it; on false the caller still has it whole.
bool StackRouter::handedOn(Route& route, void (StackRouter::*go)(Route))
{
    StackRouter* target = routerFor(route.name);
    if (!target) {
        qCWarning(lcRouter) << "no router knows" << route.name;
        return true;
    }
    if (target == this)
        return false;
    (target->*go)(std::move(route));
    return true;
}

void StackRouter::push(Route route)
{
    if (handedOn(route, &StackRouter::push))
        return;
    m_pages.append(createPage(std::move(route)));
    // The reference points into the page object, not into the list, so it stays good when m_pages
    // grows.
    const Route& pushed = m_pages.last()->route();
    notify([&](NavigatorObserver& o) { o.didPush(pushed, routeBelowTop()); });
    openNested(m_pages.last());
    changed();
}

bool StackRouter::canPop() const
{
    if (m_pages.size() > 1)
        return true;
    const StackRouter* above = parentRouter();
    return above && above->canPop();
}

QStringList StackRouter::matchedPaths() const
{
    QStringList paths;
    for (const StackRouter* router = this; router; router = router->parentRouter()) {
        if (!router->m_pages.isEmpty())
            paths.append(router->m_pages.last()->path());
        else
            paths.append(router->m_host ? router->m_host->path() : QString());
    }
    return paths;
}

void StackRouter::changed()
{
    // Views of this stack follow the first signal; the second is the one nested routers relay.
    Q_EMIT stackChanged();
    Q_EMIT navigated();
}

bool StackRouter::pop()
{
    // The last page of a router is not popped on its own; the call goes to the router above. With
    // one nested page and two pages above, it is the upper router that loses its top page.
    if (m_pages.size() <= 1) {
        StackRouter* above = parentRouter();
        return above && above->pop();
    }
    RoutePage* top = m_pages.takeLast();
    const Route popped = top->route();
    notify([&](NavigatorObserver& o) {
        o.didPop(popped, m_pages.isEmpty() ? nullptr : &m_pages.last()->route());
    });
    dropPage(top);
    changed();
    return true;
}

QStringList StackRouter::stackNames() const
{
    QStringList names;
    for (const StackRouter* router = this; router; router = router->parentRouter())
        for (const RoutePage* page : router->m_pages)
            names.append(page->name());
    return names;
}

bool StackRouter::popTop()
{
    if (!m_pages.isEmpty()) {
        // Deepest level first. With pages [A, B] here and a single page C nested in B, the nested
        // call answers false and B is popped.
        if (StackRouter* child = m_pages.last()->childRouter(); child && child->popTop())
            return true;
    }
    // Calling pop() with a single page would climb to the router above, which the caller on that
    // level has yet to try itself.
    if (m_pages.size() <= 1)
        return false;
    return pop();
}

void StackRouter::replace(Route route)
{
    if (handedOn(route, &StackRouter::replace))
        return;
    if (m_pages.isEmpty())
        return push(std::move(route));
    // The old page leaves the stack before the new one is added, but is dropped only after
    // observers have had a single didReplace and the nested routes are open.
    RoutePage* old = m_pages.takeLast();
    const Route replaced = old->route();
    m_pages.append(createPage(std::move(route)));
    const Route& added = m_pages.last()->route();
    notify([&](NavigatorObserver& o) { o.didReplace(added, &replaced); });
    openNested(m_pages.last());
    dropPage(old);
    changed();
}

void StackRouter::navigate(Route route)
{
    if (handedOn(route, &StackRouter::navigate))
        return;
    // Searches from the top by name alone, so of several pages with that name the uppermost is
    // taken. From [A, B, C, D], going to B pops D, then C.
    qsizetype found = -1;
    for (qsizetype i = m_pages.size() - 1; i >= 0; --i)
        if (m_pages[i]->name() == route.name) {
            found = i;
            break;
        }
    if (found < 0)
        return push(std::move(route));
    while (m_pages.size() > found + 1) {
        RoutePage* top = m_pages.takeLast();
        const Route removed = top->route();
        // The page found stays below the ones popped here, so last() has a page to return.
        notify([&](NavigatorObserver& o) { o.didPop(removed, &m_pages.last()->route()); });
        dropPage(top);
    }
    // An equal route keeps its page, with its key and nested stack. A different one gets a new
    // page in the same place.
    if (!(m_pages.last()->route() == route)) {
        RoutePage* old = m_pages.takeLast();
        const Route replaced = old->route();
        m_pages.append(createPage(std::move(route)));
        const Route& added = m_pages.last()->route();
        notify([&](NavigatorObserver& o) { o.didReplace(added, &replaced); });
        openNested(m_pages.last());
        dropPage(old);
    }
    changed();
}

void StackRouter::setStack(QList<Route> routes)
{
    setStack(std::move(routes), true);
}

void StackRouter::replaceStack(QList<Route> routes)
{
    setStack(std::move(routes), false);
}

void StackRouter::setStack(QList<Route> routes, bool keepUnchanged)
{
    // Routes this level does not know cannot be shown; they are left out.
    routes.removeIf([&](const Route& r) {
        if (findEntry(*m_entries, r.name))
            return false;
        qCWarning(lcRouter) << "no route" << r.name << "at this level";
        return true;
    });
    // Counts the equal pages from the bottom up and stops at the first difference. Going from [A,
    // B, C] to [A, D] keeps A, removes C and then B, and pushes D.
    qsizetype keep = 0;
    while (keepUnchanged && keep < m_pages.size() && keep < routes.size()
        && m_pages[keep]->route() == routes[keep])
        ++keep;
    // Nothing to remove or add, so observers and views hear nothing.
    if (keep == m_pages.size() && keep == routes.size())
        return;
    while (m_pages.size() > keep) {
        RoutePage* top = m_pages.takeLast();
        const Route removed = top->route();
        notify([&](NavigatorObserver& o) {
            // The stack may run empty here, in which case observers get null for the route below.
            o.didRemove(removed, m_pages.isEmpty() ? nullptr : &m_pages.last()->route());
        });
        dropPage(top);
    }
    for (qsizetype i = keep; i < routes.size(); ++i) {
        m_pages.append(createPage(std::move(routes[i])));
        const Route& pushed = m_pages.last()->route();
        notify([&](NavigatorObserver& o) { o.didPush(pushed, routeBelowTop()); });
        openNested(m_pages.last());
    }
    changed();
}

bool StackRouter::setPath(QStringView path)
{
    // Matching comes before any change, so a path without a match leaves the stack as it was. A
    // match is one route for this level, with deeper levels inside its initial children.
    auto match = matchPath(*m_entries, path);
    if (!match) {
        qCWarning(lcRouter) << "no route matches" << path;
        return false;
    }
    setStack({ *match });
    return true;
}

void StackRouter::addObserver(NavigatorObserver* observer)
{
    // The list holds plain pointers and owns nothing: an observer has to be removed before it is
    // destroyed. Null and repeated additions are ignored.
    if (observer && !m_shared->observers.contains(observer))
        m_shared->observers.append(observer);
}

void StackRouter::removeObserver(NavigatorObserver* observer)
{
    m_shared->observers.removeAll(observer);
}

// Builds the nested routes first, since the outer route takes them in, and navigates only when all
// are made; one unknown or rejected child gives false with no stack touched. Children are looked
// up directly below the named entry, and their own nested routes are not read from the input.
bool StackRouter::goNamed(const QString& name, const QVariantMap& fields,
    void (StackRouter::*go)(Route), const QVariantList& children)
{
    StackRouter* taker = routerFor(name);
    const RouteEntry* entry = taker ? findEntry(taker->entries(), name) : nullptr;
    std::optional<QList<Route>> nested;
    for (const QVariant& child : children) {
        const QVariantMap named = child.toMap();
        const RouteEntry* childEntry = entry
            ? findEntry(entry->children, named.value(QStringLiteral("name")).toString())
            : nullptr;
        auto childRoute = childEntry && childEntry->definition ? childEntry->definition->fromFields(
                              named.value(QStringLiteral("fields")).toMap(), std::nullopt)
                                                               : std::nullopt;
        if (!childRoute)
            return false;
        if (!nested)
            nested.emplace();
        nested->append(std::move(*childRoute));
    }
    auto route
        = entry && entry->definition ? entry->definition->fromFields(fields, nested) : std::nullopt;
    if (!route)
        return false;
    (this->*go)(std::move(*route));
    return true;
}

bool StackRouter::pushNamed(
    const QString& name, const QVariantMap& fields, const QVariantList& children)
{
    return goNamed(name, fields, &StackRouter::push, children);
}

RoutePage* StackRouter::pushNamedPage(const QString& name, const QVariantMap& fields)
{
    StackRouter* taker = routerFor(name);
    // Pushes through the router that takes the route, because the new page lands on that router's
    // stack and is read from its top below.
    if (!taker || !taker->pushNamed(name, fields) || taker->m_pages.isEmpty())
        return nullptr;
    return taker->m_pages.last();
}

bool StackRouter::replaceNamed(const QString& name, const QVariantMap& fields)
{
    return goNamed(name, fields, &StackRouter::replace);
}

bool StackRouter::navigateNamed(const QString& name, const QVariantMap& fields)
{
    return goNamed(name, fields, &StackRouter::navigate);
}

StackRouterAttached* StackRouter::qmlAttachedProperties(QObject* object)
{
    return new StackRouterAttached(object);
}

StackRouterAttached::StackRouterAttached(QObject* attachee)
    : QObject(attachee)
{
}

RoutePage* StackRouterAttached::page() const
{
    // The pointer is a QPointer, so a page already deleted reads as null and the search goes on
    // upwards.
    if (m_page)
        return m_page;
    for (QObject* object = BlocProvider::nextUp(parent()); object;
         object = BlocProvider::nextUp(object)) {
        // Passing false looks up an existing attached object without creating one on the ancestors
        // passed along the way.
        const auto* attached = qobject_cast<StackRouterAttached*>(
            qmlAttachedPropertiesObject<StackRouter>(object, false));
        if (attached && attached->m_page)
            return attached->m_page;
    }
    return nullptr;
}

void StackRouterAttached::setPage(RoutePage* page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

StackRouter* StackRouterAttached::router() const
{
    const RoutePage* shown = page();
    return shown ? shown->router() : nullptr;
}

} // namespace zqv

#include "moc_stack_router.cpp"
