#pragma once

#include <QObject>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// How every scrollable of the application behaves at its ends: it bounces where the
/// platform's own lists do (iOS, macOS, Android) and stops at the edge on Linux and
/// Windows; other platforms keep the toolkit's default, which bounces. Scrollables set
/// `boundsBehavior: ScrollBehaviorModified.scrollPhysics`.
class ScrollBehaviorModified : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// A Flickable.BoundsBehavior: DragAndOvershootBounds or StopAtBounds.
    Q_PROPERTY(int scrollPhysics READ scrollPhysics CONSTANT FINAL)
    /// The same for a list that refreshes when pulled down: where lists stop at their edges,
    /// it can still be dragged past them (DragOverBounds), or it could not be pulled.
    Q_PROPERTY(int refreshablePhysics READ refreshablePhysics CONSTANT FINAL)
    Q_PROPERTY(bool bounces READ bounces CONSTANT FINAL)

public:
    explicit ScrollBehaviorModified(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    /// Whether lists bounce on the platform named by QSysInfo's kernel and product types.
    static bool bouncesOn(QStringView kernelType, QStringView productType);

    bool bounces() const;
    int scrollPhysics() const;
    int refreshablePhysics() const;
};

} // namespace zqv
