#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QException>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>

namespace quorvel {

/// Runs `work` on a thread of `pool` and resumes the awaiting coroutine on its own thread, with the result
/// or with the exception that `work` threw.
///
/// The awaiting object may be gone by then. It therefore keeps a std::stop_source, requests a stop in its
/// destructor, and looks at the token after every co_await before it touches a member.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work>> inBackground(Work work,
                                                     QThreadPool* pool = QThreadPool::globalInstance())
{
    try {
        co_return co_await QtConcurrent::run(pool, std::move(work));
    } catch (const QUnhandledException& wrapper) {
        std::rethrow_exception(wrapper.exception());
    }
}

/// Lets another thread free a value that may be large.
template <typename Value>
void discardInBackground(Value value)
{
    QThreadPool::globalInstance()->start([discarded = std::move(value)] { Q_UNUSED(discarded) });
}

} // namespace quorvel
