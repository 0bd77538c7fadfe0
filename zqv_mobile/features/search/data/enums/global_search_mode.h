#pragma once

#include "core/models/enum_traits.h"

namespace zqv {

/// Which result list the global search shows, in the order of its tabs.
enum class GlobalSearchMode { drug, disease, product };

template <> struct EnumTraits<GlobalSearchMode> {
    static constexpr const char* typeName = "GlobalSearchMode";
    static constexpr EnumValue<GlobalSearchMode> values[] = {
        { GlobalSearchMode::drug, "drug" },
        { GlobalSearchMode::disease, "disease" },
        { GlobalSearchMode::product, "product" },
    };
};

} // namespace zqv
