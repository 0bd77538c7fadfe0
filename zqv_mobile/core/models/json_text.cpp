#include "core/models/json_text.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/error.hpp>
#include <boost/json/value_stack.hpp>
#include <charconv>
#include <cstddef>
#include <new>
#include <string>
#include <vector>

namespace zqv {

namespace json = boost::json;

namespace {

// The value-building handler of boost::json::parser, except for reals: its fast
// conversion can be one unit in the last place off, so the number's text is converted again.
struct PreciseHandler {
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();

    json::value_stack st;
    std::string number;

    explicit PreciseHandler(json::storage_ptr storage)
        : st(std::move(storage))
    {
    }

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_object_begin(json::error_code&) { return true; }
    bool on_object_end(std::size_t n, json::error_code&)
    {
        st.push_object(n);
        return true;
    }
    bool on_array_begin(json::error_code&) { return true; }
    bool on_array_end(std::size_t n, json::error_code&)
    {
        st.push_array(n);
        return true;
    }
    bool on_key_part(json::string_view s, std::size_t, json::error_code&)
    {
        st.push_chars(s);
        return true;
    }
    bool on_key(json::string_view s, std::size_t, json::error_code&)
    {
        st.push_key(s);
        return true;
    }
    bool on_string_part(json::string_view s, std::size_t, json::error_code&)
    {
        st.push_chars(s);
        return true;
    }
    bool on_string(json::string_view s, std::size_t, json::error_code&)
    {
        st.push_string(s);
        return true;
    }
    bool on_number_part(json::string_view s, json::error_code&)
    {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, json::string_view, json::error_code&)
    {
        number.clear();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, json::string_view, json::error_code&)
    {
        number.clear();
        st.push_uint64(u);
        return true;
    }
    bool on_double(double d, json::string_view s, json::error_code&)
    {
        number.append(s.data(), s.size());
        double precise = 0;
        const auto [end, error]
            = std::from_chars(number.data(), number.data() + number.size(), precise);
        if (error == std::errc() && end == number.data() + number.size())
            d = precise;
        number.clear();
        st.push_double(d);
        return true;
    }
    bool on_bool(bool b, json::error_code&)
    {
        st.push_bool(b);
        return true;
    }
    bool on_null(json::error_code&)
    {
        st.push_null();
        return true;
    }
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }
};

/// The blocks of this thread's parse arenas. A block that an arena lets go of is kept, up
/// to `keptAtMost` bytes in all, and handed to the next arena that asks for one of its size
/// or smaller; the arenas of one thread follow one another, and ask for the same sizes.
class KeptBlocks final : public json::memory_resource {
public:
    static constexpr std::size_t keptAtMost = 8 << 20;

    ~KeptBlocks() override
    {
        for (const Block& block : m_kept)
            ::operator delete(block.start);
    }

    static KeptBlocks& ofThisThread()
    {
        thread_local KeptBlocks blocks;
        return blocks;
    }

private:
    // Each block records its own size ahead of the part handed out: the arena gives a block
    // back with a size other than the one it asked for.
    static constexpr std::size_t headerSize = alignof(std::max_align_t);
    struct Block {
        void* start;
        std::size_t size;
    };

    void* do_allocate(std::size_t n, std::size_t) override
    {
        // The smallest kept block that is large enough.
        auto fit = m_kept.end();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            if (it->size >= n && (fit == m_kept.end() || it->size < fit->size))
                fit = it;
        }
        void* start = nullptr;
        if (fit != m_kept.end()) {
            start = fit->start;
            m_keptBytes -= fit->size;
            m_kept.erase(fit);
        } else {
            start = ::operator new(headerSize + n);
            *static_cast<std::size_t*>(start) = n;
        }
        return static_cast<std::byte*>(start) + headerSize;
    }

    void do_deallocate(void* p, std::size_t, std::size_t) override
    {
        void* start = static_cast<std::byte*>(p) - headerSize;
        const std::size_t size = *static_cast<std::size_t*>(start);
        if (m_keptBytes + size > keptAtMost) {
            ::operator delete(start);
            return;
        }
        m_kept.push_back({ start, size });
        m_keptBytes += size;
    }

    bool do_is_equal(const json::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    std::vector<Block> m_kept;
    std::size_t m_keptBytes = 0;
};

} // namespace

ParseArena::ParseArena()
    : m_arena(1024, &KeptBlocks::ofThisThread())
{
}

json::value parseJsonText(
    std::string_view text, boost::system::error_code& ec, json::storage_ptr storage)
{
    json::basic_parser<PreciseHandler> parser(json::parse_options {}, json::storage_ptr {});
    parser.handler().st.reset(std::move(storage));
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    if (ec)
        return nullptr;
    if (used < text.size()) {
        ec = json::error::extra_data;
        return nullptr;
    }
    return parser.handler().st.release();
}

} // namespace zqv
