#pragma once

#include "core/models/enum_traits.h"

#include <QString>

namespace zqv {

/// The build flavors: the product build and the test build.
enum class Flavor { CORVANTIS, VOSK72 };

template <> struct EnumTraits<Flavor> {
    static constexpr const char* typeName = "Flavor";
    static constexpr EnumValue<Flavor> values[]
        = { { Flavor::CORVANTIS, "CORVANTIS" }, { Flavor::VOSK72, "VOSK72" } };
};

/// The build's flavor, written once by the flavor entry before start-up runs.
struct F {
    static inline Flavor appFlavor = Flavor::CORVANTIS;

    static QString title()
    {
        switch (appFlavor) {
        case Flavor::CORVANTIS:
            return QStringLiteral("Corvantis Mobile");
        case Flavor::VOSK72:
            return QStringLiteral("Corvantis Mobile Test");
        }
        return {};
    }
};

} // namespace zqv
