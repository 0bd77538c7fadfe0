#pragma once

#include "features/drugs/data/models/product_image/product_image.h"
#include "features/drugs/data/models/product_note/product_note.h"
#include "features/patients/data/models/patient/patient.h"
#include "features/patients/data/models/patient_department_details/patient_department_details_response/patient_department_details_response.h"
#include "features/patients/data/models/patient_departments/patient_department_response/patient_department_response.h"
#include "features/patients/data/models/patient_disease/patient_disease.h"
#include "features/patients/data/models/patient_disease_list/patient_disease_list.h"
#include "features/patients/data/models/patient_drug/patient_drug.h"
#include "features/patients/data/models/patient_drug_list/patient_drug_list.h"
#include "features/patients/data/models/patient_physician/patient_physician.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/json.hpp>
#include <optional>

namespace zqv {

class HttpClient;

/// The filters of the patient list. An absent one is left out of the query; an empty text or
/// list is not absent (an empty list still sends nothing, an empty text sends "key=").
struct PatientListQuery {
    std::optional<QString> search;
    std::optional<QList<qint64>> diseases;
    std::optional<QList<qint64>> drugsv2;
    /// Wire strings of AnalysisStatus.
    std::optional<QStringList> statuses;
};

/// The back end's patient service: the patient list and records, departments, diseases,
/// drugs, documents, physicians, and a patient's own photos and note of a product.
///
/// Every operation throws HttpError (status outside 2xx, no connection), DecodingError (an
/// answer that does not fit the result) or RequestError (nothing was sent: a upc that is a
/// dot segment or empty, an unsafe document path, an upload file that cannot be read).
class PatientsClient {
public:
    virtual ~PatientsClient() = default;

    /// The whole list, unpaged.
    virtual QCoro::Task<QList<PatientListModel>> getAll(PatientListQuery query) = 0;
    virtual QCoro::Task<PatientModel> get(qint64 patientId) = 0;
    virtual QCoro::Task<PatientDepartmentResponse> getDepartments(qint64 patientId) = 0;
    /// `d` is the chosen disease ids joined by ",".
    virtual QCoro::Task<PatientDepartmentDetailsResponse> getDepartmentDetails(
        qint64 patientId, QString d)
        = 0;
    /// The address of a document of the patient, the body as it came (a JSON string keeps
    /// its quotes). `path` comes from the patient record and is appended right after "/files";
    /// one that holds a dot segment or a scheme is refused, since the request carries the
    /// bearer token and would reach another endpoint.
    virtual QCoro::Task<QString> getDocumentUrl(qint64 patientId, QString path) = 0;
    virtual QCoro::Task<QList<PatientDiseaseList>> getDiseases(qint64 patientId) = 0;
    virtual QCoro::Task<PatientDiseaseModel> getDisease(qint64 patientId, qint64 diseaseId) = 0;
    virtual QCoro::Task<QList<PatientDrugList>> getDrugs(qint64 patientId) = 0;
    virtual QCoro::Task<PatientDrug> getDrug(qint64 patientId, qint64 drugId) = 0;
    virtual QCoro::Task<QList<PatientPhysician>> getPhysicians() = 0;

    virtual QCoro::Task<QList<ProductImage>> getImages(qint64 patientId, QString upc) = 0;
    /// Uploads the photo at `filePath` as the form part "file", named after the path's last
    /// segment.
    virtual QCoro::Task<ProductImage> createImage(qint64 patientId, QString upc, QString filePath)
        = 0;
    /// The answer's body as the HTTP layer decoded it; callers do not read it.
    virtual QCoro::Task<boost::json::value> deleteImage(
        qint64 patientId, QString upc, qint64 imageId)
        = 0;
    virtual QCoro::Task<ProductNote> getNote(qint64 patientId, QString upc) = 0;
    /// Sends the note as {"drugNote": note}; the answer's body is returned unread.
    virtual QCoro::Task<boost::json::value> putNote(qint64 patientId, QString upc, QString note)
        = 0;
};

/// PatientsClient over the shared HTTP client; holds nothing else.
class PatientsClientImpl final : public PatientsClient {
public:
    explicit PatientsClientImpl(HttpClient* http);

    QCoro::Task<QList<PatientListModel>> getAll(PatientListQuery query) override;
    QCoro::Task<PatientModel> get(qint64 patientId) override;
    QCoro::Task<PatientDepartmentResponse> getDepartments(qint64 patientId) override;
    QCoro::Task<PatientDepartmentDetailsResponse> getDepartmentDetails(
        qint64 patientId, QString d) override;
    QCoro::Task<QString> getDocumentUrl(qint64 patientId, QString path) override;
    QCoro::Task<QList<PatientDiseaseList>> getDiseases(qint64 patientId) override;
    QCoro::Task<PatientDiseaseModel> getDisease(qint64 patientId, qint64 diseaseId) override;
    QCoro::Task<QList<PatientDrugList>> getDrugs(qint64 patientId) override;
    QCoro::Task<PatientDrug> getDrug(qint64 patientId, qint64 drugId) override;
    QCoro::Task<QList<PatientPhysician>> getPhysicians() override;
    QCoro::Task<QList<ProductImage>> getImages(qint64 patientId, QString upc) override;
    QCoro::Task<ProductImage> createImage(qint64 patientId, QString upc, QString filePath) override;
    QCoro::Task<boost::json::value> deleteImage(
        qint64 patientId, QString upc, qint64 imageId) override;
    QCoro::Task<ProductNote> getNote(qint64 patientId, QString upc) override;
    QCoro::Task<boost::json::value> putNote(qint64 patientId, QString upc, QString note) override;

private:
    HttpClient* m_http;
};

} // namespace zqv
