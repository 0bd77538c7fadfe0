/*
 * Answers a suggestion request from QML with one catalogue query. ask() starts a coroutine and
 * returns at once; the coroutine awaits the rows from the client that the kind selects, then calls
 * exactly one of the two JavaScript callbacks, or neither when the asking object has been
 * destroyed meanwhile.
 */
#include "features/patients/presentation/screens/patients_list/patient_filter_suggestions.h"

#include "core/di/qml_holders.h"
#include "core/models/qml_view.h"
#include "features/diseases/data/api/disease_client.h"
#include "features/drugs/data/api/drugs_client.h"

#include <QCoroTask>
#include <QJSEngine>
#include <QPointer>

namespace zqv {

namespace {

template <class T> QVariant rowsView(const PaginatedResult<T>& page)
{
    return toVariant(page.results);
}

QCoro::Task<QVariant> fetchSuggestions(QString kind, QString pattern)
{
    ServiceLocator& l = QmlHolders::locator();
    // Only "disease" is tested for; any other kind falls through to the drug catalogue.
    if (kind == QLatin1String("disease"))
        co_return rowsView(co_await l.get<DiseaseClient>()->getAll(pattern));
    co_return rowsView(co_await l.get<DrugsClient>()->getAll(pattern));
}

// The arguments are taken by value because the coroutine outlives the references given to ask().
QCoro::Task<void> answerSuggestions(QPointer<PatientFilterSuggestions> self, QString kind,
    QString pattern, QJSValue resolve, QJSValue reject)
{
    QVariant rows;
    QString failure;
    // Nobody awaits this task, so errors are turned into text here for the reject callback.
    try {
        rows = co_await fetchSuggestions(kind, pattern);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("The suggestions could not be loaded");
    }
    // Looked up after the await, since the object may have gone during the request.
    QJSEngine* engine = self ? qjsEngine(self.data()) : nullptr;
    if (!engine)
        co_return;
    if (failure.isEmpty())
        resolve.call({ engine->toScriptValue(rows) });
    else
        reject.call({ QJSValue(failure) });
}

} // namespace

PatientFilterSuggestions::PatientFilterSuggestions(QObject* parent)
    : QObject(parent)
{
}

void PatientFilterSuggestions::ask(
    const QString& kind, const QString& pattern, const QJSValue& resolve, const QJSValue& reject)
{
    // Runs to its end by itself; the pointer tells it whether anyone still listens.
    answerSuggestions(this, kind, pattern, resolve, reject);
}

} // namespace zqv

#include "moc_patient_filter_suggestions.cpp"
