#pragma once

#include "model/ScanModel.h"
#include "platform/settings/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"
#include "support/WindowParts.h"

namespace quorvel::bench {

/// The main window's content over a real model, shown and active.
class OpenWindow {
public:
    /// Reads documents as the application does, unless told otherwise.
    explicit OpenWindow(DocumentReader::Extract extract = Reading::extract);

    ContentView& content() { return m_parts->content; }

    /// Runs the main loop until every result is there.
    void settle();
    /// Adds a document, waits for its result and selects it.
    void select(const QString& path);
    /// Reports the longest turn of the main loop from `act` until its outcome is painted.
    void measureTurns(const QString& name, const std::function<void()>& act);

    const test::TemporaryFolder folder;
    Settings settings{folder.path("settings.json")};
    CoreEngine engine;
    test::ScriptedDialogs dialogs;
    ScanModel model;

private:
    std::optional<test::WindowParts> m_parts;
};

/// Reports the processor time that passes while nothing is asked of the windows.
void reportIdling(const QString& name);

} // namespace quorvel::bench
