#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// How a finding's severity code is shown: its badge label and fill, and whether its text
/// is shown. -1 is "no interaction found" and has no text; 1 to 3 are minor to major; any
/// other code (0 included) is a finding whose grade is not known: a grey "Unknown" badge,
/// with its text.
struct SeverityBadgeStyle {
    QString label;
    QColor color;
    bool showsText = true;
};

SeverityBadgeStyle severityBadgeStyle(qint64 severity);

/// The interaction screens' rules for QML.
class DrugInteractionFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DrugInteractionFormat(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE QString severityLabel(qint64 severity) const
    {
        return severityBadgeStyle(severity).label;
    }
    Q_INVOKABLE QColor severityColor(qint64 severity) const
    {
        return severityBadgeStyle(severity).color;
    }
    Q_INVOKABLE bool showsText(qint64 severity) const
    {
        return severityBadgeStyle(severity).showsText;
    }
    /// A drug name as the screens show it: each word capitalised.
    Q_INVOKABLE QString drugName(const QString& name) const;
    /// The main picture of a product given its `images` as QML reads them; empty for none
    /// (or for images that do not read).
    Q_INVOKABLE QString mainImage(const QVariant& images) const;
};

} // namespace zqv
