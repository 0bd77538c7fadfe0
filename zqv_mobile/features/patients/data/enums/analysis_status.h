#pragma once

#include "core/models/enum_traits.h"

namespace zqv {

/// The stage of a patient's DNA analysis; the wire strings are the back end's labels.
enum class AnalysisStatus {
    awaitingSample,
    sampleReceived,
    sampleExtracted,
    dnaSequenced,
    ready,
    building,
    counseling,
    notReachable,
    completed,
    analyzing,
};

template <> struct EnumTraits<AnalysisStatus> {
    static constexpr const char* typeName = "AnalysisStatus";
    // A missing status lists the wire strings; an unknown one is not quoted, as a patient's
    // record may carry it.
    static constexpr bool listsSupportedValues = true;
    static constexpr EnumValue<AnalysisStatus> values[] = {
        { AnalysisStatus::awaitingSample, "awaitingSample", "Awaiting Sample" },
        { AnalysisStatus::sampleReceived, "sampleReceived", "Sample Received" },
        { AnalysisStatus::sampleExtracted, "sampleExtracted", "Sample Extracted" },
        { AnalysisStatus::dnaSequenced, "dnaSequenced", "DNA Sequenced" },
        { AnalysisStatus::ready, "ready", "DNA Analyzed" },
        { AnalysisStatus::building, "building", "Building Digital Twin" },
        { AnalysisStatus::counseling, "counseling", "Awaiting Genetic Counseling" },
        { AnalysisStatus::notReachable, "notReachable", "Not reachable" },
        { AnalysisStatus::completed, "completed", "Completed" },
        { AnalysisStatus::analyzing, "analyzing", "Analyzing" },
    };
};

} // namespace zqv
