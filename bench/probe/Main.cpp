// quorvel-probe: the application's own classes, with no window and with throw-away settings.

#include "Verb.h"

#include "platform/Error.h"
#include "support/TemporaryFolder.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <map>

namespace quorvel::probe {
namespace {

struct Entry {
    QString parameters;
    Verb::Action action;

    bool accepts(const QStringList& arguments) const
    {
        // The least is what stands before the first bracket, the most is every word: "WORDS FILE
        // OUT.pdf [STYLE [NUMBERING]]" takes three to five arguments, and "WORDS PATH..." two or
        // more.
        const auto least = parameters.section('[', 0, 0).split(' ', Qt::SkipEmptyParts).size();
        const auto most = parameters.split(' ').size();
        return arguments.size() >= least && (arguments.size() <= most || parameters.contains("..."));
    }
};

std::map<QString, Entry>& verbs()
{
    // Verbs add themselves while namespace-scope objects of several source files are being built,
    // in no fixed order between files. A local static exists from the first call on, whichever
    // comes first.
    static std::map<QString, Entry> all;
    return all;
}

int run(const QStringList& words)
{
    // The first word is the program itself. A call without a verb finds no entry and ends in the
    // usage text.
    const auto verb = verbs().find(words.value(1));
    const QStringList arguments = words.mid(2);
    if (verb == verbs().end() || !verb->second.accepts(arguments)) {
        for (const auto& [name, entry] : verbs())
            std::fprintf(stderr, "usage: quorvel-probe %s %s\n", qPrintable(name),
                         qPrintable(entry.parameters));
        return 2;
    }
    try {
        verb->second.action(arguments);
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

Verb::Verb(const char* name, const char* parameters, Action action)
{
    verbs().emplace(name, Entry{parameters, std::move(action)});
}

void print(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

} // namespace quorvel::probe

int main(int argc, char** argv)
{
    const quorvel::test::TemporaryFolder settings;
    // Both variables must be set before the application object, which picks its platform plugin as
    // it is built.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    return quorvel::probe::run(QGuiApplication::arguments());
}
