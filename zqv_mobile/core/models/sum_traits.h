#pragma once

#include <concepts>

#include <boost/json/object.hpp>

namespace zqv {

struct JsonPath;

/// A sum type whose case is chosen by something other than a case-name key (a boolean, a
/// discriminator with its own error) specialises this template:
///
///   template <> struct SumTraits<PatientQuestionnaire> {
///       static constexpr const char* typeName = "PatientQuestionnaire";
///       static PatientQuestionnaire decode(const boost::json::object&, const JsonPath&);
///   };
template <class Sum> struct SumTraits;

template <class Sum>
concept CustomSum = requires(const boost::json::object& object, const JsonPath& path)
{
    {
        SumTraits<Sum>::typeName
        } -> std::convertible_to<const char*>;
    {
        SumTraits<Sum>::decode(object, path)
        } -> std::same_as<Sum>;
};

} // namespace zqv
