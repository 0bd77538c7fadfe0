/*
 * Decides what the patient details screens show: the tabs and their widths, results or a page in
 * their place, and the texts and colours around them. The free functions hold the rules and work
 * on typed values. The PatientDetailsRules methods mostly wrap them for QML: they decode the maps
 * they get, call the matching function and turn the result into strings, lists or maps. A
 * DecodingError ends here and becomes a fallback such as 0, an empty list or the waiting page.
 */
#include "features/patients/presentation/patient_details_rules.h"

#include "core/models/app_settings.h"
#include "core/models/variant_decoding.h"
#include "features/patients/data/enums/analysis_status.h"
#include "utils/platform_extensions.h"
#include "utils/string_extentions.h"

#include <QDesktopServices>
#include <QUrl>
#include <array>

namespace zqv {

namespace {

// One factor for each tab that hasTabPage accepts, multiplied by tabWidthUnit to give the base
// width. A new tab page needs a new factor.
constexpr std::array relativeTabWidths { 1.7, 1.25, 1.15, 1.5 };
constexpr double tabWidthUnit = 80;

// The other four tabs stay in the enum and its traits but are filtered out by shownPatientTabs.
bool hasTabPage(PatientDetailsTab tab)
{
    return tab == PatientDetailsTab::departments || tab == PatientDetailsTab::disease
        || tab == PatientDetailsTab::drugs || tab == PatientDetailsTab::documents;
}

bool deniedTab(const QString& userType, PatientDetailsTab tab)
{
    return userType == u"Patient" && tab == PatientDetailsTab::departments;
}

std::optional<Account> signedInAccount(const QVariantMap& authState)
{
    // A map without "case" gives an empty string here, so it counts as signed out and no decoding
    // is tried.
    if (authState.value(QStringLiteral("case")).toString() != u"authenticated")
        return std::nullopt;
    // An account that does not decode is reported like a missing one, which leaves callers a
    // single absent case to handle.
    try {
        return recordFromVariantMap<Account>(
            authState.value(QStringLiteral("account")).toMap(), QStringLiteral("account"));
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

} // namespace

QList<PatientDetailsTab> shownPatientTabs(const QString& userType)
{
    QList<PatientDetailsTab> tabs;
    // The tabs come in the order of the traits table: a "Patient" gets disease, drugs and
    // documents, and other user types get departments before these.
    for (const auto& value : EnumTraits<PatientDetailsTab>::values)
        if (hasTabPage(value.value) && !deniedTab(userType, value.value))
            tabs.append(value.value);
    return tabs;
}

QList<double> patientTabWidths(double screenWidth)
{
    double sum = 0;
    for (double relative : relativeTabWidths)
        sum += relative * tabWidthUnit;
    // A screen narrower than the base sum adds 0, not a negative amount, so no slot shrinks below
    // its base width. A screen of 848 adds (848 - 448) / 4 = 100 to each, giving 236, 200, 192 and
    // 220.
    const double extra
        = screenWidth > sum ? (screenWidth - sum) / double(relativeTabWidths.size()) : 0;
    QList<double> widths;
    for (double relative : relativeTabWidths)
        widths.append(relative * tabWidthUnit + extra);
    return widths;
}

bool patientTabsFixedWidth(int tabCount, bool desktopSystem)
{
    // The three tabs of a "Patient" therefore never get fixed widths, not even on a mobile system.
    return tabCount > 3 && !desktopSystem;
}

bool seesPatientData(const Account& account)
{
    return account.canSeePatientDataBeforeCompleted()
        || (account.isPatient() && account.analysisStatus == AnalysisStatus::completed);
}

PatientDataAccess patientDataAccess(const Account& account)
{
    // Must come before the kit check: a patient whose analysis is completed sees results even if
    // the kit does not count as activated.
    if (seesPatientData(account))
        return PatientDataAccess::results;
    if (account.isPatient() && !account.isKitActivated())
        return PatientDataAccess::kitPage;
    return PatientDataAccess::statusPage;
}

PatientStatusPage patientStatusPage(std::optional<AnalysisStatus> status)
{
    static const PatientStatusPage waiting { QStringLiteral("We Are Waiting For Your Sample"),
        QStringLiteral("We will notify you once we get your sample."),
        QStringLiteral("assets/images/waiting_for_samples.png") };
    static const PatientStatusPage analyzing { QStringLiteral("We Are Analyzing Your Data"),
        QStringLiteral("We will notify you once your result will be ready."),
        QStringLiteral("assets/images/analyzing_sample.png") };
    static const PatientStatusPage analyzed { QStringLiteral("Your Data Is Analyzed"),
        QStringLiteral("Your results will be available after genetic counseling meeting."),
        QStringLiteral("assets/images/data_analyzed.png") };
    if (!status)
        return waiting;
    // There is no default label, so a compiler can warn about a status added to the enum but not
    // handled here. The return after the switch covers values outside the enum.
    switch (*status) {
    case AnalysisStatus::awaitingSample:
    case AnalysisStatus::notReachable:
        return waiting;
    case AnalysisStatus::sampleReceived:
    case AnalysisStatus::sampleExtracted:
    case AnalysisStatus::dnaSequenced:
    case AnalysisStatus::building:
    case AnalysisStatus::analyzing:
        return analyzing;
    case AnalysisStatus::ready:
    case AnalysisStatus::counseling:
    case AnalysisStatus::completed:
        return analyzed;
    }
    return waiting;
}

QColor recommendationLevelColor(const QString& level)
{
    // The match is exact and case-sensitive, so "actionable" would get the grey below.
    if (level == u"Actionable")
        return QColor(0xEF, 0x44, 0x44);
    if (level == u"Informative")
        return QColor(0xFA, 0xCC, 0x15);
    return QColor(0x9C, 0xA3, 0xAF);
}

QString evidenceSourceBadge(const QString& source)
{
    if (source == u"na")
        return {};
    // QString::replace changes the string in place, so it runs on a copy of the const argument.
    // Underscores become spaces before the text is capitalised.
    return toCapitalized(QString(source).replace(u'_', u' '));
}

qint64 departmentTotal(const PatientDepartment& department)
{
    qint64 total = 0;
    for (const PatientDepartmentDisease& disease : department.diseases)
        total += disease.diseaseCount;
    return total;
}

QStringList departmentSummaryLines(const PatientDepartment& department)
{
    QStringList lines;
    // A count of 1 gives "1 Variant Identified" and a count of 3 gives "3 Variants Identified"; a
    // disease with 0 gets no line.
    for (const PatientDepartmentDisease& disease : department.diseases)
        if (disease.diseaseCount > 0)
            lines.append(QStringLiteral("%1: %2 Variant%3 Identified")
                             .arg(disease.diseaseName)
                             .arg(disease.diseaseCount)
                             .arg(disease.diseaseCount > 1 ? QStringLiteral("s") : QString()));
    return lines;
}

std::optional<QVariantMap> departmentDrillDown(
    const PatientDepartment& department, std::optional<qint64> selected, qint64 patientId)
{
    // Also protects the first() call below: a department without diseases adds up to 0 and leaves
    // here. That call runs even when a disease is selected, because value_or evaluates its
    // argument either way.
    if (departmentTotal(department) <= 0)
        return std::nullopt;
    QStringList ids;
    // Diseases counted 0 are included, unlike in the summary lines. Ids 4, 7 and 9 become "4,7,9".
    for (const PatientDepartmentDisease& disease : department.diseases)
        ids.append(QString::number(disease.diseaseId));
    return QVariantMap { { QStringLiteral("patientId"), patientId },
        { QStringLiteral("departmentName"), department.name },
        { QStringLiteral("diseaseIds"), ids.join(u',') },
        { QStringLiteral("selectedDiseaseId"),
            selected.value_or(department.diseases.first().diseaseId) } };
}

bool managesDepartments(const QString& userType)
{
    return userType == u"Doctor" || userType == u"Manager" || userType == u"Administrator";
}

namespace {

// Turns a failed decode into no value, so each calling method can choose its own fallback: 0, an
// empty list or an empty map.
std::optional<PatientDepartment> departmentOf(const QVariantMap& view)
{
    try {
        return recordFromVariantMap<PatientDepartment>(view, QStringLiteral("department"));
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

} // namespace

qint64 PatientDetailsRules::departmentTotal(const QVariantMap& department) const
{
    const auto d = departmentOf(department);
    // The zqv:: prefix is needed because the method of the same name hides the free function
    // inside the class.
    return d ? zqv::departmentTotal(*d) : 0;
}

QString PatientDetailsRules::departmentSummary(const QVariantMap& department) const
{
    return QStringLiteral("Sequencing of this individual was performed and resulted in over %1 "
                          "genetic variants. These data were analyzed to identify previously "
                          "reported variants of potential clinical relevance.")
        .arg(departmentTotal(department));
}

QStringList PatientDetailsRules::departmentSummaryLines(const QVariantMap& department) const
{
    const auto d = departmentOf(department);
    return d ? zqv::departmentSummaryLines(*d) : QStringList();
}

QVariantMap PatientDetailsRules::departmentDrillDown(
    const QVariantMap& department, const QVariant& selectedDiseaseId, qint64 patientId) const
{
    const auto d = departmentOf(department);
    if (!d)
        return {};
    std::optional<qint64> selected;
    // An undefined or null value from QML leaves `selected` empty, which stands for "All". Without
    // this test toLongLong() would turn it into 0 and select a disease with id 0.
    if (selectedDiseaseId.isValid() && !selectedDiseaseId.isNull())
        selected = selectedDiseaseId.toLongLong();
    return zqv::departmentDrillDown(*d, selected, patientId).value_or(QVariantMap());
}

QStringList PatientDetailsRules::shownTabs(const QString& userType) const
{
    QStringList names;
    for (PatientDetailsTab tab : shownPatientTabs(userType))
        names.append(enumName(tab));
    return names;
}

QVariantList PatientDetailsRules::tabWidths(double screenWidth) const
{
    QVariantList widths;
    for (double width : patientTabWidths(screenWidth))
        widths.append(width);
    return widths;
}

bool PatientDetailsRules::tabsFixedWidth(int tabCount) const
{
    return patientTabsFixedWidth(tabCount, isDesktop());
}

QString PatientDetailsRules::dataAccess(const QVariantMap& authState) const
{
    const std::optional<Account> account = signedInAccount(authState);
    if (!account)
        return {};
    // Results in an empty string only when no account was found above; the strings here are the
    // ones QML compares with, so rename them on both sides.
    switch (patientDataAccess(*account)) {
    case PatientDataAccess::results:
        return QStringLiteral("results");
    case PatientDataAccess::kitPage:
        return QStringLiteral("kitPage");
    case PatientDataAccess::statusPage:
        return QStringLiteral("statusPage");
    }
    return {};
}

QVariantMap PatientDetailsRules::statusPage(const QVariantMap& authState) const
{
    const std::optional<Account> account = signedInAccount(authState);
    // A signed-out user and an account without a status both pass nullopt and get the waiting
    // page.
    const PatientStatusPage page
        = patientStatusPage(account ? account->analysisStatus : std::nullopt);
    // The page keeps a bare resource path; the prefix makes it a URL such as
    // "qrc:/assets/images/data_analyzed.png".
    return { { QStringLiteral("title"), page.title },
        { QStringLiteral("description"), page.description },
        { QStringLiteral("image"), QStringLiteral("qrc:/") + page.image } };
}

QString PatientDetailsRules::classification(const QString& text) const
{
    return toHumanReadable(text).toUpper();
}

bool PatientDetailsRules::openKitShop() const
{
    try {
        const QUrl url(appSettings().links.kitShop);
        // The scheme is tested first, so an empty link or one that is not https returns false
        // without reaching openUrl.
        return url.scheme() == u"https" && QDesktopServices::openUrl(url);
    } catch (const std::exception&) {
        return false; // start-up has reported a bad settings file already
    }
}

QStringList PatientDetailsRules::analysisStatusLabels() const
{
    QStringList labels;
    for (const auto& value : EnumTraits<AnalysisStatus>::values)
        labels.append(wireString(value.value));
    return labels;
}

} // namespace zqv

#include "moc_patient_details_rules.cpp"
