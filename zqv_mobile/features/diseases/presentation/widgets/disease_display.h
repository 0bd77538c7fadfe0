#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The colour of a clinical evidence level ("actionable", "significant", "notable",
/// "exploratory"); transparent for any other text.
QColor clinicalEvidenceColor(const QString& level);

/// The MedGen search page for `term` on the MedGen site `origin`; the term is
/// percent-encoded as a query value, so a term holding "&", "#" or blanks stays one term.
QUrl medgenSearchUrl(const QString& origin, const QString& term);

/// What the disease screens show that is more than layout, for QML.
class DiseaseDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DiseaseDisplay(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE QColor evidenceColor(const QString& level) const
    {
        return clinicalEvidenceColor(level);
    }
    /// The level's name with a capital first letter.
    Q_INVOKABLE QString evidenceLabel(const QString& level) const;
    /// The description, or "No Description Available" when it holds only blanks.
    Q_INVOKABLE QString description(const QString& text) const;
    /// The MedGen search page for the term, on the site of the settings.
    Q_INVOKABLE QUrl medgenSearch(const QString& term) const;
};

} // namespace zqv
