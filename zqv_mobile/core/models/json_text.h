#pragma once

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>
#include <string_view>

namespace zqv {

/// Parses JSON text into a value. Unlike boost::json::parse, a real number comes out as the
/// double nearest to its text, so a real written by the encoder reads back equal.
/// Nesting deeper than 32 levels is an error, as is anything after the document. The value
/// lives in `storage` (the default heap when none is given).
boost::json::value parseJsonText(
    std::string_view text, boost::system::error_code& ec, boost::json::storage_ptr storage = {});

/// Where a parsed value lives that is needed only until it is decoded: one arena, freed at
/// once, in place of an allocation per string, array and object. Its blocks are kept for
/// the next arena of the same thread (a few megabytes at most): otherwise the allocator
/// gives a large answer's blocks back to the system when the arena goes, and the next
/// large answer is parsed into fresh pages, each of which the system must fault in again.
class ParseArena {
public:
    ParseArena();
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    boost::json::storage_ptr storage() { return &m_arena; }

private:
    boost::json::monotonic_resource m_arena;
};

} // namespace zqv
