/*
 * Models a patient in two shapes, a short row for the list and a full record, joined in the
 * Patient variant. Each shape carries a field table that links its members to JSON keys, and a tag
 * that says which case it is. The display texts come from shared templates, so both shapes word
 * them alike. Code that holds a Patient uses the free functions at the end, which visit the
 * variant and rely on both shapes offering the same member names.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/patients/data/enums/analysis_status.h"
#include "features/patients/data/enums/gender.h"
#include "features/patients/data/models/clinical_note/clinical_note.h"
#include "features/patients/data/models/patient_questionnaire/patient_questionnaire.h"
#include "features/patients/data/models/patient_report/patient_report.h"

namespace zqv {

namespace patient_detail {

// The derived texts both cases share.
template <class P> QString formattedSku(const P& p)
{
    // The first test guards both dereferences: an absent sku stops there, an empty one at the
    // second test, and both give "N/A".
    return p.sku && !p.sku->isEmpty() ? *p.sku : QStringLiteral("N/A");
}

template <class P> QString fullName(const P& p)
{
    // The space is put in whatever the names hold, so an empty first name gives "Lee " with the
    // space at its end.
    return p.lastName + u' ' + p.firstName;
}

template <class P> QString statusString(const P& p)
{
    // The status is not optional in either case, so there is no absent value to handle.
    return wireString(p.analysisStatus);
}

} // namespace patient_detail

/// One row of the patient list.
struct PatientListModel {
    qint64 id = 0;
    QString firstName;
    QString lastName;
    QString email;
    // The starting value of a row made in code. The field table names no default for this key,
    // unlike for runtimeType.
    AnalysisStatus analysisStatus = AnalysisStatus::awaitingSample;
    // From here to doctorName an absent value is kept apart from an empty one, so test before
    // reading.
    std::optional<Gender> gender;
    std::optional<QString> phoneNumber;
    std::optional<QString> sku;
    std::optional<QDateTime> dateOfBirth;
    std::optional<QString> doctorName;
    // The text "list" also stands in caseName and in the table's default; the three must stay the
    // same.
    CaseTag runtimeType { QStringLiteral("list") };

    /// The sku, or "N/A" when it is absent or empty.
    QString formattedSku() const { return patient_detail::formattedSku(*this); }
    /// Surname first: "Lee Ann".
    QString fullName() const { return patient_detail::fullName(*this); }
    /// The wire string of the analysis status ("Awaiting Sample").
    QString statusString() const { return patient_detail::statusString(*this); }

    // Compares every member, the tag included, so two rows that differ only in doctorName are
    // unequal.
    bool operator==(const PatientListModel&) const = default;
    static constexpr const char* typeName = "PatientListModel";
    // Shared with PatientModel: the sum name marks both as cases of Patient, and caseName tells
    // them apart.
    static constexpr const char* sumName = "Patient";
    static constexpr const char* caseName = "list";
    static const auto& fields()
    {
        using M = PatientListModel;
        // Each entry gives the member's name, its JSON key and the member itself. A new member
        // needs an entry here too, or code that walks the table passes over it. An input without
        // "runtimeType" gets the tag "list".
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("firstName", "first_name", &M::firstName),
            field("lastName", "last_name", &M::lastName),
            field("email", "email", &M::email),
            field("analysisStatus", "analysis_status", &M::analysisStatus),
            field("gender", "gender", &M::gender),
            field("phoneNumber", "phone_number", &M::phoneNumber),
            field("sku", "sku", &M::sku),
            field("dateOfBirth", "date_of_birth", &M::dateOfBirth),
            field("doctorName", "doctor_name", &M::doctorName),
            field("runtimeType", "runtimeType", &M::runtimeType)
                .defaultsTo(CaseTag { QStringLiteral("list") }),
        };
        return table;
    }
};

/// One patient's full record. `sku` stands before `phoneNumber` here; the address fields
/// have short names and long keys.
struct PatientModel {
    qint64 id = 0;
    QString firstName;
    QString lastName;
    QString email;
    AnalysisStatus analysisStatus = AnalysisStatus::awaitingSample;
    std::optional<Gender> gender;
    std::optional<QString> sku;
    std::optional<QString> phoneNumber;
    std::optional<QString> dataSource;
    std::optional<QString> accountType;
    std::optional<QString> geneticCounselingPlatform;
    std::optional<qint64> weight;
    std::optional<QString> reportFilename;
    std::optional<QString> questionnaireFilename;
    // Free text, separate from analysisStatus; statusString() does not read it.
    std::optional<QString> status;
    std::optional<QString> dateStarted; // kept as sent, not parsed
    std::optional<QString> dateKitReceived; // kept as sent, not parsed
    std::optional<QString> address1;
    std::optional<QString> address2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zip;
    std::optional<QString> country;
    std::optional<QString> locale;
    // A parsed date, unlike the two text dates above.
    std::optional<QDateTime> dateOfBirth;
    std::optional<bool> isInitialized;
    // Not optional: the table defaults it to an empty list, so a record without notes can be
    // looped over without a test. The report below does need one.
    QList<ClinicalNote> clinicalNotes;
    std::optional<PatientReport> report;
    // Starts as the empty case instead of being optional, so the member holds a questionnaire
    // value even when none was set.
    PatientQuestionnaire questionnaire = EmptyPatientQuestionnaire {};
    // Must match caseName and the table's default, as in the list row, but with "details".
    CaseTag runtimeType { QStringLiteral("details") };

    // The same three texts as in the list row. The free functions call them by these names on
    // whichever case they find, so both structs must keep them.
    QString formattedSku() const { return patient_detail::formattedSku(*this); }
    QString fullName() const { return patient_detail::fullName(*this); }
    QString statusString() const { return patient_detail::statusString(*this); }

    bool operator==(const PatientModel&) const = default;
    static constexpr const char* typeName = "PatientModel";
    static constexpr const char* sumName = "Patient";
    static constexpr const char* caseName = "details";
    static const auto& fields()
    {
        using M = PatientModel;
        // Pairs the short names with their long keys, for example zip with "address_postal". The
        // address entries are the ones to check with care: their members share one type, so a
        // wrong pairing compiles and puts a value in the wrong field.
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("firstName", "first_name", &M::firstName),
            field("lastName", "last_name", &M::lastName),
            field("email", "email", &M::email),
            field("analysisStatus", "analysis_status", &M::analysisStatus),
            field("gender", "gender", &M::gender),
            field("sku", "sku", &M::sku),
            field("phoneNumber", "phone_number", &M::phoneNumber),
            field("dataSource", "data_source", &M::dataSource),
            field("accountType", "account_type", &M::accountType),
            field("geneticCounselingPlatform", "genetic_counseling_platform",
                &M::geneticCounselingPlatform),
            field("weight", "weight", &M::weight),
            field("reportFilename", "report_filename", &M::reportFilename),
            field("questionnaireFilename", "questionnaire_filename", &M::questionnaireFilename),
            field("status", "status", &M::status),
            field("dateStarted", "date_started", &M::dateStarted),
            field("dateKitReceived", "date_kit_received", &M::dateKitReceived),
            field("address1", "address_street_1", &M::address1),
            field("address2", "address_street_2", &M::address2),
            field("city", "address_city", &M::city),
            field("state", "address_state", &M::state),
            field("zip", "address_postal", &M::zip),
            field("country", "address_country", &M::country),
            field("locale", "locale", &M::locale),
            field("dateOfBirth", "date_of_birth", &M::dateOfBirth),
            field("isInitialized", "is_initialized", &M::isInitialized),
            field("clinicalNotes", "clinical_notes", &M::clinicalNotes).defaultsTo({}),
            field("report", "report", &M::report),
            field("questionnaire", "questionnaire", &M::questionnaire),
            field("runtimeType", "runtimeType", &M::runtimeType)
                .defaultsTo(CaseTag { QStringLiteral("details") }),
        };
        return table;
    }
};

/// A patient as a list row or as the full record. There is no reader of `Patient` itself:
/// the caller decodes the case it expects.
using Patient = std::variant<PatientListModel, PatientModel>;

/// The fields both cases have, read without knowing the case.
struct PatientCommon {
    // Holds copies, so it stays valid after the patient it came from is gone. doctorName is left
    // out because the full record has no such member. patientCommon() fills the struct by
    // position, so a change of order here needs the same change there.
    qint64 id = 0;
    QString firstName;
    QString lastName;
    QString email;
    AnalysisStatus analysisStatus = AnalysisStatus::awaitingSample;
    std::optional<Gender> gender;
    std::optional<QString> phoneNumber;
    std::optional<QString> sku;
    std::optional<QDateTime> dateOfBirth;
};

// These take the variant. A bare PatientListModel or PatientModel converts to it, which copies the
// whole value, so call the member function when the case is known.
PatientCommon patientCommon(const Patient& patient);
QString formattedSku(const Patient& patient);
QString fullName(const Patient& patient);
QString statusString(const Patient& patient);

} // namespace zqv
