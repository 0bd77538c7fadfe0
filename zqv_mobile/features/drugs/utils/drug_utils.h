#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The drug-label search of the public label service at `origin` (scheme and host) for
/// the drug `name`: "/dailymed/search.cfm" with the query "labeltype=all&query=" and the
/// name percent-encoded as one URI component.
QUrl dailyMedSearchUrl(const QString& origin, const QString& name);

/// Whether an outside link may be handed to the browser: http and https only, so that a
/// link from the back end's data can neither run a local program nor open a local file.
bool isBrowserLink(const QUrl& url);

/// What the drug screens compute from a record's fields for QML.
class DrugUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DrugUtils(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    /// A drug's name with each word capitalised, as its rows and cards show it.
    Q_INVOKABLE QString displayName(const QString& name) const;
    /// The drug-label search for `name` on the site of the build's settings.
    Q_INVOKABLE QUrl dailyMedUrl(const QString& name) const;
    /// The patient id of the signed-in account (`authState` is an AuthBloc's state as QML
    /// reads it): the first of its patients for a patient account, else undefined.
    Q_INVOKABLE QVariant signedInPatientId(const QVariantMap& authState) const;
    /// Opens `url` in the browser when it is a browser link; the outcome is not awaited.
    /// Returns whether it was handed on.
    Q_INVOKABLE bool openLink(const QUrl& url) const;
};

} // namespace zqv
