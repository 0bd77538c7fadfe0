#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "router/stack_router.h"

class QQuickItem;

namespace zqv {

/// The initials of a person: the first unit of `firstName`, then the first unit of
/// `lastName`, or, when that is empty, the second unit of `firstName`.
QString userInitials(const QString& firstName, const QString& lastName);

/// The disk-cache key of an image URL: the URL up to its first "?".
QString imageCacheKey(const QString& url);

/// Whether a network image fetches `url`: an http or https address only. Its addresses come
/// from the back end's data, which must not make it read local files or resources; the
/// application's own images are shown from their resources directly.
bool isNetworkImageUrl(const QString& url);

/// `text` with a zero-width space at every grapheme-cluster boundary, the start and end
/// included, so that an elided line may cut at any character.
QString breakAnywhere(const QString& text);

/// The route page that `item` stands on: the page of the nearest item above it that shows
/// one (a RouteHost), or null outside every router's pages.
RoutePage* routePageOf(const QQuickItem* item);

/// Whether `item` stands on a page that its router has dropped: the page is on its way out
/// (animating away, then destroyed).
bool isOnDroppedPage(const QQuickItem* item);

/// The drawer's sign-in phase.
enum class DrawerAuth { Initial, SignedOut, SignedIn };

/// What the drawer needs of the signed-in account.
struct DrawerAccount {
    QString userType;
    bool canSeeAllPatients = false;
    bool canSeeAssignedPatients = false;
    std::optional<qint64> patientId;
};

/// One drawer entry: a route entry has a `path` and its route record's `fields`; the
/// logout entry has `logout` set.
struct DrawerEntry {
    QString icon;
    QString label;
    QString route;
    QString path;
    bool logout = false;
    QVariantMap fields;

    bool operator==(const DrawerEntry&) const = default;
};

/// The drawer's entries, top to bottom, for a phase and account.
QList<DrawerEntry> drawerEntries(DrawerAuth auth, const DrawerAccount& account);

/// Whether a drawer entry for `path` is selected, given the matched paths of the top pages
/// from the nearest router outwards.
bool isRouteSelected(const QStringList& matchedPathsNearestFirst, const QString& path);

/// The label of an API environment type ("production", "demo", "demonext", "dev", "local").
QString environmentLabel(const QString& type);

/// The selectable environments of `types`, in their order: every one but "local".
QStringList selectableEnvironments(const QStringList& types);

/// The kit's rules for QML.
class ZqvKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ZqvKit(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE QString initials(const QString& firstName, const QString& lastName) const
    {
        return userInitials(firstName, lastName);
    }
    Q_INVOKABLE QString cacheKey(const QString& url) const { return imageCacheKey(url); }
    Q_INVOKABLE bool isNetworkImage(const QString& url) const { return isNetworkImageUrl(url); }
    Q_INVOKABLE bool onDroppedPage(QQuickItem* item) const { return isOnDroppedPage(item); }
    Q_INVOKABLE QString breakAnywhere(const QString& text) const
    {
        return zqv::breakAnywhere(text);
    }
    /// The drawer's entries for `authState`, an AuthBloc's state as QML reads it (its
    /// "case" and, when authenticated, its "account"). Each entry is a map of icon, label,
    /// route, path, logout and fields.
    Q_INVOKABLE QVariantList drawerEntries(const QVariantMap& authState) const;
    Q_INVOKABLE bool routeSelected(const QStringList& matchedPaths, const QString& path) const
    {
        return isRouteSelected(matchedPaths, path);
    }
    Q_INVOKABLE QString environmentLabel(const QString& type) const
    {
        return zqv::environmentLabel(type);
    }
    Q_INVOKABLE QStringList selectableEnvironments(const QStringList& types) const
    {
        return zqv::selectableEnvironments(types);
    }
};

} // namespace zqv
