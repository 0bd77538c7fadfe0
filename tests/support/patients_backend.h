#pragma once

#include "features/drugs/data/models/product_image/product_image.h"
#include "features/drugs/data/models/product_note/product_note.h"
#include "support/fixture_server.h"
#include "support/sample_data.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace zqv::test {

class AuthBackend;

/// The filters of the patient list as the back end reads them; an empty one lets every row
/// through, filters combine, and within one filter any listed value matches.
struct PatientFilter {
    QString search;
    QList<qint64> diseases;
    QList<qint64> drugs;
    QStringList statuses;
};

/// The patient endpoints of the fixture back end, answered from SampleData: the patient
/// list with its filters, one patient's record, departments, diseases, drugs, documents,
/// the physicians, and a patient's photos and note of a product (which the calls change),
/// with the photos themselves ("/media/photos/…", served without a token).
/// With an AuthBackend every endpoint wants a valid bearer token, and a Patient user gets 403
/// for a record that is not linked to their account.
class PatientsBackend {
public:
    static constexpr qint64 firstPatientId = 101;
    static constexpr int patientCount = 45;
    /// From this id on, the patients take the analysis statuses in turn, so that the list
    /// holds every status.
    static constexpr qint64 firstStatusCycleId = 127;
    static constexpr int physicianCount = 4;
    static constexpr int variantsPerDisease = 3;
    static constexpr int phenotypesPerDrug = 2;

    explicit PatientsBackend(
        FixtureServer& server, SampleData data = SampleData(), const AuthBackend* auth = nullptr);

    void install();

    const SampleData& data() const { return m_data; }

    /// The catalogue diseases and drugs the list's filters find a patient by: a few of the
    /// first twelve diseases and the first eight drugs, so that each one is found for some
    /// patients and missed for others.
    static QList<qint64> diseaseIdsOf(qint64 patientId);
    static QList<qint64> drugIdsOf(qint64 patientId);

    /// The patient rows that pass the filter, in id order; a record set with setPatient
    /// stands in for the sample's row of its id.
    QList<PatientListModel> patientRows(const PatientFilter& filter = {}) const;
    bool knowsPatient(qint64 patientId) const;
    /// The record "/api/v1/patients/<id>/" answers: one set with setPatient, else the sample.
    PatientModel patient(qint64 patientId) const;
    /// Serves `record` for its id from now on, also an id outside the sample range (which
    /// the list leaves out); inside the range the list shows it in place of the sample's.
    void setPatient(PatientModel record);
    QList<PatientDiseaseList> diseaseRows(qint64 patientId) const;
    PatientDiseaseModel disease(qint64 patientId, qint64 diseaseId) const;
    QList<PatientDrugList> drugRows(qint64 patientId) const;
    PatientDrug drug(qint64 patientId, qint64 drugId) const;
    QList<PatientPhysician> physicians() const;
    /// The documents of a patient that "/files" serves: report, questionnaire, notes.
    QStringList documentPaths(qint64 patientId) const;
    /// The address answered for a document path.
    static QString documentUrl(qint64 patientId, const QString& path);

    /// Products whose photos and note every patient has from the start: the UPCs of the
    /// first vendor products of the sample catalogue.
    QStringList sampleUpcs() const;
    QList<ProductImage> images(qint64 patientId, const QString& upc) const;
    std::optional<ProductNote> note(qint64 patientId, const QString& upc) const;

private:
    using ProductKey = QPair<qint64, QString>;
    struct ProductState {
        QList<ProductImage> images;
        std::optional<ProductNote> note;
    };

    FixtureServer::Handler guarded(FixtureServer::Handler handler) const;
    /// A Patient user reads only the records linked to their account; staff read all.
    bool mayRead(const RecordedRequest& request, qint64 patientId) const;
    static FixtureResponse forbidden();
    FixtureResponse patientEndpoint(const RecordedRequest& request) const;
    FixtureResponse mobileEndpoint(const RecordedRequest& request);
    FixtureResponse productEndpoint(const RecordedRequest& request, qint64 patientId,
        const QString& upc, const QStringList& rest);
    FixtureResponse listPatients(const RecordedRequest& request) const;
    ProductState& productState(qint64 patientId, const QString& upc);
    ProductState seededState(qint64 patientId, const QString& upc) const;
    /// Where a photo is served: under the server's base URL, so start the server first.
    QString photoUrl(qint64 imageId, const QString& fileName) const;
    FixtureResponse photoEndpoint(const RecordedRequest& request) const;

    FixtureServer& m_server;
    SampleData m_data;
    const AuthBackend* m_auth;
    QHash<ProductKey, ProductState> m_products;
    QHash<qint64, PatientModel> m_records; ///< records set with setPatient
    QHash<qint64, QByteArray> m_photos; ///< the bytes of uploaded photos, by id
    qint64 m_nextId = 900001; ///< of created photos and notes
};

} // namespace zqv::test
