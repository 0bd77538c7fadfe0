#pragma once

#include "core/models/enum_traits.h"

namespace zqv {

/// How a page enters and leaves its stack.
enum class PageKind {
    adaptive, ///< the platform's own transition (Cupertino on Apple platforms, else Material)
    material, ///< the Material transition everywhere
    noTransition, ///< shown and removed without animation, opaque
};

template <> struct EnumTraits<PageKind> {
    static constexpr const char* typeName = "PageKind";
    static constexpr EnumValue<PageKind> values[] = { { PageKind::adaptive, "adaptive" },
        { PageKind::material, "material" }, { PageKind::noTransition, "noTransition" } };
};

} // namespace zqv
