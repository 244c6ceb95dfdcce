#pragma once

#include <QObject>

#include <functional>

namespace quorvel {

class Dialogs;
class ScanModel;

/// The way out of the application, which loses no export that waits for a rescan: a quit leaves once they
/// are written, and a second one meanwhile asks whether to leave without them.
class Quitting : public QObject {
public:
    /// A command is the user's; a termination signal may come with nobody there to answer.
    enum class From { command, signal };

    /// `leave` ends the application.
    Quitting(ScanModel& model, Dialogs& dialogs, std::function<void()> leave);

    void request(From from);

private:
    ScanModel& m_model;
    Dialogs& m_dialogs;
    const std::function<void()> m_leave;
    bool m_isRequested = false;
};

} // namespace quorvel
