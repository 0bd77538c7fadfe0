#pragma once

#include "features/auth/data/models/account/account.h"
#include "features/patients/data/models/patient_departments/patient_department/patient_department.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zqv {

/// The tabs of the patient details screen, in their order on screen.
enum class PatientDetailsTab {
    dashboard,
    departments,
    disease,
    drugs,
    telemedicine,
    comments,
    labResults,
    documents
};

template <> struct EnumTraits<PatientDetailsTab> {
    static constexpr const char* typeName = "PatientDetailsTab";
    static constexpr EnumValue<PatientDetailsTab> values[] = {
        { PatientDetailsTab::dashboard, "dashboard", "dashboard" },
        { PatientDetailsTab::departments, "departments", "departments" },
        { PatientDetailsTab::disease, "disease", "disease" },
        { PatientDetailsTab::drugs, "drugs", "drugs" },
        { PatientDetailsTab::telemedicine, "telemedicine", "telemedicine" },
        { PatientDetailsTab::comments, "comments", "comments" },
        { PatientDetailsTab::labResults, "labResults", "labResults" },
        { PatientDetailsTab::documents, "documents", "documents" },
    };
};

/// The tabs that have a page and that the user type may see, in their order.
QList<PatientDetailsTab> shownPatientTabs(const QString& userType);

/// The width of each tab slot for a screen of `screenWidth`: the base widths 136, 100, 92
/// and 120, each widened by a quarter of the room beyond their sum of 448.
QList<double> patientTabWidths(double screenWidth);
/// Whether each tab gets its computed width: more than three tabs on a mobile system.
bool patientTabsFixedWidth(int tabCount, bool desktopSystem);

/// What a page of a patient's results shows to the signed-in account.
enum class PatientDataAccess { results, kitPage, statusPage };
/// Staff always see results; a Patient user once the analysis is completed; a Patient
/// without an activated kit gets the kit page, everyone else the status page.
PatientDataAccess patientDataAccess(const Account& account);
/// As patientDataAccess, for pages whose fallback is not the kit page.
bool seesPatientData(const Account& account);

/// The status page of an analysis status: title, description and image. An account without
/// a status is waiting for its sample.
struct PatientStatusPage {
    QString title;
    QString description;
    QString image;
    bool operator==(const PatientStatusPage&) const = default;
};
PatientStatusPage patientStatusPage(std::optional<AnalysisStatus> status);

/// The heading colour of a drug recommendation level; grey for a level without one.
QColor recommendationLevelColor(const QString& level);
/// The evidence source as the source badge shows it; empty for "na".
QString evidenceSourceBadge(const QString& source);

/// The variants counted in a department: the sum of its diseases' counts.
qint64 departmentTotal(const PatientDepartment& department);
/// The summary lines of a department: one per disease counted above 0, in order.
QStringList departmentSummaryLines(const PatientDepartment& department);
/// The drill-down's route fields (patientId, departmentName, diseaseIds, selectedDiseaseId)
/// for a tap on the department's disease `selected` or, when none, on "All"; none when the
/// department has no variants.
std::optional<QVariantMap> departmentDrillDown(
    const PatientDepartment& department, std::optional<qint64> selected, qint64 patientId);
/// Whether a user type may manage a department's diseases: the known staff types only.
bool managesDepartments(const QString& userType);

/// The rules of the patient details screen for QML.
class PatientDetailsRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PatientDetailsRules(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    /// The shown tabs' names ("departments", "disease", ...).
    Q_INVOKABLE QStringList shownTabs(const QString& userType) const;
    Q_INVOKABLE QVariantList tabWidths(double screenWidth) const;
    Q_INVOKABLE bool tabsFixedWidth(int tabCount) const;

    /// From the AuthBloc's state as QML reads it: "results", "kitPage" or "statusPage";
    /// "" while nobody is signed in.
    Q_INVOKABLE QString dataAccess(const QVariantMap& authState) const;
    /// {title, description, image} for the signed-in account's analysis status.
    Q_INVOKABLE QVariantMap statusPage(const QVariantMap& authState) const;

    Q_INVOKABLE QColor levelColor(const QString& level) const
    {
        return recommendationLevelColor(level);
    }
    /// The significance classification as the disease row shows it ("LIKELY PATHOGENIC").
    Q_INVOKABLE QString classification(const QString& text) const;
    Q_INVOKABLE QString sourceBadge(const QString& source) const
    {
        return evidenceSourceBadge(source);
    }
    /// `department` as QML reads it from PatientDepartmentsBloc.
    Q_INVOKABLE qint64 departmentTotal(const QVariantMap& department) const;
    Q_INVOKABLE QString departmentSummary(const QVariantMap& department) const;
    Q_INVOKABLE QStringList departmentSummaryLines(const QVariantMap& department) const;
    /// The drill-down's route fields, or {} when the tap opens nothing; `selectedDiseaseId`
    /// undefined for "All".
    Q_INVOKABLE QVariantMap departmentDrillDown(
        const QVariantMap& department, const QVariant& selectedDiseaseId, qint64 patientId) const;
    Q_INVOKABLE bool managesDepartments(const QString& userType) const
    {
        return zqv::managesDepartments(userType);
    }
    /// Opens the kit shop page of the settings in the browser.
    Q_INVOKABLE bool openKitShop() const;
    /// Every analysis status's label ("Awaiting Sample", ...), in their order: what a
    /// status column must find room for.
    Q_INVOKABLE QStringList analysisStatusLabels() const;
};

} // namespace zqv
