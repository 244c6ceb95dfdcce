#include "support/PrivateHome.h"

#include <QApplication>
#include <QThreadPool>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const quorvel::test::PrivateHome home;
    const QApplication application(argc, argv);

    const int status = RUN_ALL_TESTS();

    // Abandoned background work still resumes its coroutine once; let it, or the frames count as leaks.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
