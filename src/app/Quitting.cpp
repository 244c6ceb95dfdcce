#include "app/Quitting.h"

#include "model/ScanModel.h"
#include "platform/desktop/Dialogs.h"

#include <QFileInfo>

namespace quorvel {

Quitting::Quitting(ScanModel& model, Dialogs& dialogs, std::function<void()> leave)
    : m_model(model)
    , m_dialogs(dialogs)
    , m_leave(std::move(leave))
{
    connect(&model, &ScanModel::waitingExportsChanged, this, [this] {
        if (m_isRequested && m_model.waitingExports().isEmpty())
            m_leave();
    });
}

void Quitting::request(From from)
{
    const QStringList& waiting = m_model.waitingExports();
    if (waiting.isEmpty() || (m_isRequested && from == From::signal))
        return m_leave();
    if (!std::exchange(m_isRequested, true))
        return;

    const QString name = QFileInfo(waiting.first()).fileName();
    const Alert alert = {.message = "Quit without saving " + name + "?",
                         .informativeText = "It is written once every document has been counted for the new "
                                            "words, and then Quorvel quits.",
                         .buttons = {"Quit Anyway", "Wait"},
                         .consequence = Alert::Consequence::destructive};
    if (m_dialogs.alert(alert) == 0)
        m_leave();
}

} // namespace quorvel
