// quorvel-bench: measures one section of the table that scripts/bench prints.

#include "Measuring.h"

#include "platform/Error.h"
#include "support/PrivateHome.h"

#include <QApplication>

#include <cstdio>
#include <map>

namespace quorvel::bench {
namespace {

// The map is made at its first use, since Section objects in other source files register before
// main, in no fixed order between files.
std::map<QString, std::function<void()>>& sections()
{
    static std::map<QString, std::function<void()>> all;
    return all;
}

// Returns 0 on success, 1 when a measurement throws an Error and 2 for an unknown request.
int run(const QString& request)
{
    if (request == "--heading") {
        reportHeading();
        return 0;
    }
    if (request == "--list") {
        for (const auto& [name, measure] : sections())
            std::puts(qPrintable(name));
        return 0;
    }
    const auto section = sections().find(request);
    if (section == sections().end()) {
        std::fputs("usage: quorvel-bench --list | --heading | SECTION\n", stderr);
        return 2;
    }
    try {
        section->second();
    } catch (const Error& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request), error.what());
        return 1;
    }
    return 0;
}

} // namespace

Section::Section(const char* name, std::function<void()> measure)
{
    // A name that is already taken keeps its first measurement, as emplace doesn't replace.
    sections().emplace(name, std::move(measure));
}

} // namespace quorvel::bench

int main(int argc, char** argv)
{
    // Made before the application, so that it's in place when Qt starts and is undone after Qt has
    // ended.
    const quorvel::test::PrivateHome home;
    const QApplication application(argc, argv);
    // With no argument this passes an empty string, and the usage is printed.
    return quorvel::bench::run(QApplication::arguments().value(1));
}
