#pragma once

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The suggestions of the patient search's disease and drug inputs: the first page (ten
/// rows) of the catalogue's listing for the typed pattern, from the locator's clients. The
/// calls are not wrapped as failures: a failed one rejects with its text and opens no
/// dialog.
class PatientFilterSuggestions : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PatientFilterSuggestions(QObject* parent = nullptr);

    /// Asks the disease catalogue (`kind` "disease") or the drug catalogue ("drug") for
    /// `pattern` and calls `resolve` with the rows ({id, name, ...}) in the answer's order,
    /// or `reject` with a message. Nothing is called once this object is gone.
    Q_INVOKABLE void ask(const QString& kind, const QString& pattern, const QJSValue& resolve,
        const QJSValue& reject);
};

} // namespace zqv
