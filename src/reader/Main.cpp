// quorvel-reader: reads documents for Quorvel, confined, one job at a time, over the channel it is started
// with. It never outlives that channel.

#include "reader/Reader.h"

#include "platform/Error.h"
#include "platform/sandbox/Sandbox.h"

#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    // Messages would only reach the terminal that started Quorvel, from libraries refused what they ask.
    qInstallMessageHandler(quiet);
    // First of all, while there is only this thread, and before anything that a document can reach.
    quorvel::Sandbox::Confinement confinement;
    try {
        confinement = quorvel::Sandbox::confine(quorvel::Reader::readablePaths());
    } catch (const quorvel::Error& error) {
        std::fprintf(stderr, "quorvel-reader: %s\n", error.what());
        return 1;
    }
    const QGuiApplication application(argc, argv);
    quorvel::Reader::Options options = quorvel::Reader::optionsFrom(QGuiApplication::arguments());
    options.confinement = confinement;
    quorvel::Reader(std::move(options)).serve();
    _exit(0);
}
