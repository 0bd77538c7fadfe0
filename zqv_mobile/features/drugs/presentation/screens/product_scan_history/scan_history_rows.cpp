/*
 * Turns a history row's QML map back into a typed record, then derives from it the time text to
 * show or the route to open. Both invokable methods start with the same conversion and give an
 * empty result when it fails, so a bad row never throws into QML. The patient id for the route
 * comes separately, from the authentication state.
 */
#include "features/drugs/presentation/screens/product_scan_history/scan_history_rows.h"

#include "core/errors/decoding_error.h"
#include "core/models/variant_decoding.h"
#include "features/auth/data/models/account/account.h"
#include "features/drugs/presentation/router/drugs_routes.h"

#include <QLoggingCategory>

namespace zqv {

namespace {

Q_LOGGING_CATEGORY(lcScanHistory, "zqv.drugs.scanhistory")

std::optional<ScanHistoryRecord> scanRecordOfView(const QVariantMap& view)
{
    try {
        return recordFromVariantMap<ScanHistoryRecord>(view, QString());
    } catch (const DecodingError& e) {
        qCWarning(lcScanHistory) << "a history row that does not read:" << e.what();
        return std::nullopt;
    }
}

std::optional<qint64> signedInPatientId(const QVariantMap& authState)
{
    const QVariant account = authState.value(QStringLiteral("account"));
    // A state without an account is a normal case and is told apart before decoding.
    if (!account.isValid())
        return std::nullopt;
    try {
        return fromVariant<Account>(account, "AuthState", QStringLiteral("account")).patientId();
    } catch (const DecodingError&) {
        // An account that does not decode counts as no patient, so the row still opens, without a
        // patient id.
        return std::nullopt;
    }
}

} // namespace

QString scanTimeText(const QDateTime& time)
{
    // Only the hour is replaced; the date stays that of the new day, so 00:30 on March 5 reads
    // "03/05/... 24:30". The time must be valid, since hour() gives -1 otherwise.
    const int hour = time.time().hour();
    return time.toString(QStringLiteral("MM/dd/yyyy "))
        + QStringLiteral("%1").arg(hour == 0 ? 24 : hour, 2, 10, QLatin1Char('0'))
        + time.toString(QStringLiteral(":mm"));
}

Route scanRecordRoute(const ScanHistoryRecord& record, std::optional<qint64> patientId)
{
    // Tested before drugId: a record with a drug id but no product id still goes to the not-found
    // page.
    if (!record.drugProductId)
        return DrugProductNotFoundMobileRoute({ .upc = record.upc });
    if (!record.drugId)
        return DrugProductExternalMobileRoute({ .upc = record.upc });
    const qint64 drugId = *record.drugId;
    // The children are listed from the bottom of the stack up, so going back from the product
    // leads to the drug's product list.
    return DrugDetailsRoute({ .drugId = drugId },
        QList<Route> { DrugProductListMobileRoute({ .drugId = drugId }),
            DrugProductDetailsMobileRoute(
                { .drugId = drugId, .upc = record.upc, .patientId = patientId }) });
}

ScanHistoryRows::ScanHistoryRows(QObject* parent)
    : QObject(parent)
{
}

QString ScanHistoryRows::scanTime(const QVariantMap& record) const
{
    const auto read = scanRecordOfView(record);
    return read ? scanTimeText(read->datetimeScannedLocal()) : QString();
}

QVariant ScanHistoryRows::route(const QVariantMap& record, const QVariantMap& authState) const
{
    const auto read = scanRecordOfView(record);
    return read ? QVariant::fromValue(scanRecordRoute(*read, signedInPatientId(authState)))
                : QVariant();
}

} // namespace zqv

#include "moc_scan_history_rows.cpp"
