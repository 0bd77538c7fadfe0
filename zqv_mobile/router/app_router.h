#pragma once

#include "router/stack_router.h"

namespace zqv {

/// The application's root router over the route table; its one page is `MainRoutePage` at
/// "/". Nested routers below it share its page builders and observers.
class AppRouter : public zqv::StackRouter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the root component makes the application router")

public:
    explicit AppRouter(QObject* parent = nullptr);

    /// The nested router of the root page, whose stack the root page sets.
    StackRouter* mainRouter() const;

    /// The route table.
    static const QList<RouteEntry>& routes();
    /// Route name → page builder, over the whole table.
    static PageBuilders pageBuilders();
};

} // namespace zqv
