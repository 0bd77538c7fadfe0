#pragma once

namespace zqv::UserTypes {

// The back end's user types, compared exactly (case included).
inline constexpr const char* patient = "Patient";
inline constexpr const char* doctor = "Doctor";
inline constexpr const char* manager = "Manager";
inline constexpr const char* administrator = "Administrator";

} // namespace zqv::UserTypes
