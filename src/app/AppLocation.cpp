#include "app/AppLocation.h"

#include "engine/FileAccess.h"
#include "platform/Background.h"
#include "platform/Error.h"
#include "platform/Wording.h"
#include "platform/desktop/Bundle.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/settings/Settings.h"

#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

namespace quorvel::AppLocation {
namespace {

using namespace std::chrono_literals;

constexpr auto startLimit = 30s;
constexpr auto startPollInterval = 50ms;

bool isOccupied(const QString& path)
{
    const QFileInfo item(path);
    return item.exists() || item.isSymLink();
}

bool isRunning(qint64 processId)
{
    // The link is gone for a process that has ended, even before anyone has reaped it.
    return QFile::exists(QString("/proc/%1/exe").arg(processId));
}

/// Gives the path of the copied program.
QString install(const Bundle& bundle, const QString& destination)
{
    if (QFile older(destination); isOccupied(destination) && !older.moveToTrash())
        throw Error(older.errorString());
    const Bundle copy = bundle.copyTo(destination);
    copy.addToMenu();
    return copy.program();
}

/// The copy has started once it answers as the one instance; a program can be run and still fail to load.
QCoro::Task<> startCopy(QString program, SingleInstance& instance)
{
    instance.release();
    // Not in our own folder, which would keep the disk busy.
    if (qint64 processId = 0; QProcess::startDetached(program, {}, QDir::homePath(), &processId)) {
        const QDeadlineTimer deadline(startLimit);
        do {
            co_await QCoro::sleepFor(startPollInterval);
            if (instance.isAnswering())
                co_return;
        } while (isRunning(processId) && !deadline.hasExpired());
    }
    if (instance.claim())
        throw Error("The copy didn't start.");
}

} // namespace

QCoro::Task<Outcome> offerMoveIfNeeded(QString program, Dialogs& dialogs, Settings& settings,
                                       SingleInstance& instance)
{
    if (FileAccess::isSandboxed() || !Bundle::isOnDiskImage(program))
        co_return Outcome::staying;
    const std::optional<Bundle> bundle = Bundle::around(program);
    if (!bundle)
        co_return Outcome::staying;

    const QString destination = Bundle::homeLocation();
    Alert offer{.message = "Copy Quorvel into your home folder?",
                .informativeText = Wording::moveOffer,
                .buttons = {"Copy to Home Folder", "Not Now"}};
    if (isOccupied(destination))
        offer.informativeText += " The older copy there goes to the Trash.";
    if (dialogs.alert(offer) != 0)
        co_return Outcome::staying;

    try {
        const QString copy = co_await inBackground([=] { return install(*bundle, destination); });
        settings.flush();
        co_await startCopy(copy, instance);
    } catch (const Error& error) {
        dialogs.alert({.message = "Couldn’t copy Quorvel",
                       .informativeText
                       = error.description() + "\n\n" + Wording::moveByHand(bundle->prefix(), destination)});
        co_return Outcome::staying;
    }
    co_return Outcome::movedAndStarted;
}

} // namespace quorvel::AppLocation
