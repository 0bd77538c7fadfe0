/*
 * Rethrows an exception once to record its type name and text, so later code can read them without
 * another catch. Handlers go from specific to general because the first match wins.
 */
#include "core/errors/failure.h"

#include "core/errors/decoding_error.h"
#include "core/network/http_error.h"
#include "core/network/request_error.h"

#include <boost/core/demangle.hpp>
#include <typeinfo>

namespace zqv {

CaughtError CaughtError::from(std::exception_ptr error)
{
    CaughtError caught;
    caught.m_exception = error;
    // std::rethrow_exception requires a non-null pointer.
    if (!error)
        return caught;
    try {
        std::rethrow_exception(error);
    } catch (const HttpError& e) {
        // Shared, so copies of this CaughtError keep the object behind httpError() alive.
        caught.m_http = std::make_shared<const HttpError>(e);
        caught.m_typeName = QStringLiteral("zqv::HttpError");
        caught.m_text = e.text();
    } catch (const DecodingError& e) {
        caught.m_typeName = QStringLiteral("zqv::DecodingError");
        caught.m_text = e.text();
    } catch (const std::exception& e) {
        caught.m_typeName = QString::fromStdString(boost::core::demangle(typeid(e).name()));
        caught.m_text = QString::fromUtf8(e.what());
    } catch (...) {
        caught.m_typeName = QStringLiteral("unknown");
        caught.m_text = QStringLiteral("Unknown error");
    }
    return caught;
}

} // namespace zqv
