/*
 * Describes a clinical-note file as a plain value, with a table that ties each member to its JSON
 * key for generic code to walk.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One clinical-note file of a patient.
struct ClinicalNote {
    qint64 id = 0;
    QDateTime createdAt;
    QString filepath;
    QString filename;

    bool operator==(const ClinicalNote&) const = default;
    static constexpr const char* typeName = "ClinicalNote";
    static const auto& fields()
    {
        // Built on the first call and shared afterwards; a member missing here stays unknown to
        // that code.
        static const auto table = std::tuple {
            field("id", "id", &ClinicalNote::id),
            field("createdAt", "created_at", &ClinicalNote::createdAt),
            field("filepath", "filepath", &ClinicalNote::filepath),
            field("filename", "filename", &ClinicalNote::filename),
        };
        return table;
    }
};

} // namespace zqv
