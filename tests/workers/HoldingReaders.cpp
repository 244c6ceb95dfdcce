// holding_readers FILE: a stand-in for the window that holds an idle reader and one that reads FILE, a
// document that makes it stall. It says "ready" once both are there, and then waits to be killed.

#include "workers/ReaderPool.h"

#include <QCoreApplication>

#include <cstdio>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    quorvel::ReaderPool::Options options = quorvel::ReaderPool::defaults();
    options.arguments = {"--test-jobs", "--test-fault=stall:stall.docx"};
    // Never destroyed: this process is killed.
    auto* const pool = new quorvel::ReaderPool(options);
    const QString path = QCoreApplication::arguments().value(1);
    std::thread([pool, path] {
        try {
            pool->extract(path);
        } catch (...) {
        }
    }).detach();
    // Once that one is at work, another that has done its job and waits for the next.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pool->selfTest("sandbox /nowhere 1 1 -1 /nowhere");
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        pause();
}
