#pragma once

#include "core/errors/error_handler.h"

namespace zqv {

/// `co_await catchFailure(client.get(id))`: the call's value, or its failure shown through
/// the error handler unless `handle` is false (see catchingFuture).
template <class T> QCoro::Task<Result<T>> catchFailure(QCoro::Task<T> call, bool handle = true)
{
    return catchingFuture(std::move(call), handle);
}

} // namespace zqv
