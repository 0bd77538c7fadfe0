#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The history line of a gene record: whether the finding is in the patient's own history,
/// the family's, both, or neither.
class MedicalHistoryHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MedicalHistoryHelper(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    /// The personal, then the family history text, joined by ", "; the no-history text when
    /// neither applies.
    Q_INVOKABLE static QString formatMedicalHistoryString(bool personal, bool family);
};

} // namespace zqv
