#pragma once

#include <QCoroTask>

namespace zqv {

/// A call whose answer's body the caller does not read, as a call that yields true once it
/// has been answered. A raw JSON body cannot travel in a Result through a coroutine: the
/// JSON value converts from anything, and the comparisons of the awaited result recurse.
template <class T> QCoro::Task<bool> unreadAnswer(QCoro::Task<T> call)
{
    co_await std::move(call);
    co_return true;
}

} // namespace zqv
