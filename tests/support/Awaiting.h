#pragma once

#include <QCoro/QCoroTask>

#include <optional>

namespace quorvel::test {

/// Runs the event loop until `task` ends, and gives its result or throws what it threw.
/// QCoro::waitFor() alone would wait for ever in the second case.
template <typename Result>
Result resultOf(QCoro::Task<Result> task)
{
    std::optional<Result> result;
    std::exception_ptr failure;
    QCoro::waitFor(task.then([&](Result value) { result = std::move(value); },
                             [&](const std::exception&) { failure = std::current_exception(); }));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

} // namespace quorvel::test
