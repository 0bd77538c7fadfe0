#pragma once

#include "features/drugs/data/models/scan_history_record/scan_history_record.h"
#include "router/route.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// A scan time as the history shows it: "MM/dd/yyyy kk:mm", where the hour of the day runs
/// from 01 to 24, so 00:30 shows as 24:30.
QString scanTimeText(const QDateTime& time);

/// The page a history row opens, in every layout: the not-found page for a scan that matched
/// no product, the external-product page for a product of no catalogue drug, else the drug's
/// details on its product list with the product's details above it (for `patientId`).
Route scanRecordRoute(const ScanHistoryRecord& record, std::optional<qint64> patientId);

/// What the history rows ask of C++, given a record's QML view.
class ScanHistoryRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ScanHistoryRows(QObject* parent = nullptr);

    /// The scan time in local time; empty for a record that does not read.
    Q_INVOKABLE QString scanTime(const QVariantMap& record) const;
    /// The route for ProductPages.pushProductPage; the patient id is the signed-in
    /// account's (from AuthBloc's state), none without one.
    Q_INVOKABLE QVariant route(const QVariantMap& record, const QVariantMap& authState) const;
};

} // namespace zqv
