#pragma once

#include <boost/json/value.hpp>
#include <string_view>

namespace zqv {

/// Parses JSON text into a value. Unlike boost::json::parse, a real number comes out as the
/// double nearest to its text, so a real written by the encoder reads back equal.
/// Nesting deeper than 32 levels is an error, as is anything after the document. The value
/// lives in `storage` (the default heap when none is given).
boost::json::value parseJsonText(
    std::string_view text, boost::system::error_code& ec, boost::json::storage_ptr storage = {});

} // namespace zqv
