#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// One disease of the catalogue with its description. It is the only case of `Disease`, so
/// its JSON form carries no case tag.
struct DiseaseDetailsModel {
    qint64 id = 0;
    std::optional<QString> medgenId;
    QString name;
    /// May be the empty text.
    QString description;

    /// The term the disease is looked up under in MedGen: its MedGen id, else its own id.
    QString medgenSearch() const;

    bool operator==(const DiseaseDetailsModel&) const = default;
    static constexpr const char* typeName = "DiseaseDetailsModel";
    static constexpr const char* sumName = "Disease";
    static constexpr const char* caseName = "generic";
    static const auto& fields()
    {
        using M = DiseaseDetailsModel;
        static const auto table = std::tuple {
            field("id", "id", &M::id),
            field("medgenId", "medgen_id", &M::medgenId),
            field("name", "name", &M::name),
            field("description", "description", &M::description),
        };
        return table;
    }
};

/// A disease of the catalogue; a sum type of one case.
using Disease = DiseaseDetailsModel;

} // namespace zqv
