/*
 * Represents a questionnaire as one of two records: a completed one with an id, a link and a time,
 * or an empty one without them. Both list their JSON keys in a static table and keep the
 * "completed" flag beside a runtimeType tag. The decoder declared in SumTraits chooses by the
 * flag, not by the tag.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

// The case for "completed": true. The link and the time are optional, so a completed questionnaire
// may have neither.
struct CompletedPatientQuestionnaire {
    qint64 id = 0;
    bool completed = true;
    std::optional<QString> url;
    std::optional<QDateTime> createdTime;
    CaseTag runtimeType { QStringLiteral("completed") };

    bool operator==(const CompletedPatientQuestionnaire&) const = default;
    static constexpr const char* typeName = "CompletedPatientQuestionnaire";
    static constexpr const char* sumName = "PatientQuestionnaire";
    static constexpr const char* caseName = "completed";
    static const auto& fields()
    {
        // runtimeType keeps its spelling as a JSON key, while createdTime maps to "created_time".
        static const auto table = std::tuple {
            field("id", "id", &CompletedPatientQuestionnaire::id),
            field("completed", "completed", &CompletedPatientQuestionnaire::completed)
                .defaultsTo(true),
            field("url", "url", &CompletedPatientQuestionnaire::url),
            field("createdTime", "created_time", &CompletedPatientQuestionnaire::createdTime),
            field("runtimeType", "runtimeType", &CompletedPatientQuestionnaire::runtimeType)
                .defaultsTo(CaseTag { QStringLiteral("completed") }),
        };
        return table;
    }
};

// The case for "completed": false. It has no id, so code that needs one must first check which
// alternative the variant holds.
struct EmptyPatientQuestionnaire {
    bool completed = false;
    CaseTag runtimeType { QStringLiteral("empty") };

    bool operator==(const EmptyPatientQuestionnaire&) const = default;
    static constexpr const char* typeName = "EmptyPatientQuestionnaire";
    static constexpr const char* sumName = "PatientQuestionnaire";
    static constexpr const char* caseName = "empty";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("completed", "completed", &EmptyPatientQuestionnaire::completed)
                .defaultsTo(false),
            field("runtimeType", "runtimeType", &EmptyPatientQuestionnaire::runtimeType)
                .defaultsTo(CaseTag { QStringLiteral("empty") }),
        };
        return table;
    }
};

/// The patient's questionnaire; the answer's "completed" flag chooses the case.
using PatientQuestionnaire = std::variant<CompletedPatientQuestionnaire, EmptyPatientQuestionnaire>;

// A default-built PatientQuestionnaire holds its first alternative, so until it is assigned it
// counts as completed, with id 0.
template <> struct SumTraits<PatientQuestionnaire> {
    static constexpr const char* typeName = "PatientQuestionnaire";
    static PatientQuestionnaire decode(const json::object& object, const JsonPath& path);
};

} // namespace zqv
