#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace quorvel {

class Dialogs;
class Settings;
class SingleInstance;

namespace AppLocation {

enum class Outcome { staying, movedAndStarted };

/// When `program` runs from a disk image, offers to copy it into the user's home and starts the copy.
/// The collaborators must outlive the task.
QCoro::Task<Outcome> offerMoveIfNeeded(QString program, Dialogs& dialogs, Settings& settings,
                                       SingleInstance& instance);

} // namespace AppLocation

} // namespace quorvel
