#pragma once

#include "core/models/enum_traits.h"

namespace zqv {

/// The tabs of the drug details screen, in their order.
enum class DrugDetailTab { product, drug, genes };

template <> struct EnumTraits<DrugDetailTab> {
    static constexpr const char* typeName = "DrugDetailTab";
    static constexpr EnumValue<DrugDetailTab> values[] = {
        { DrugDetailTab::product, "product" },
        { DrugDetailTab::drug, "drug" },
        { DrugDetailTab::genes, "genes" },
    };
};

} // namespace zqv
