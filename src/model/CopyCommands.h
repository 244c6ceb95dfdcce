#pragma once

#include "copies/HighlightedCopy.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QThreadPool>

namespace quorvel {

class Dialogs;

/// Builds highlighted copies off the main thread, and prints or saves them.
class CopyCommands : public QObject {
    Q_OBJECT

public:
    explicit CopyCommands(Dialogs& dialogs);
    ~CopyCommands() override;

    const std::optional<QString>& preparingCopy() const { return m_preparingCopy; }

    /// None when `stop` ended the work early. Throws an Error with the text to show.
    QCoro::Task<std::optional<QByteArray>> build(HighlightedCopy::Request request, std::stop_token stop);

    /// Asks where the copy of a document should go.
    std::optional<QString> chooseExportPath(const QString& documentPath);
    // These two tell the user of any failure.
    QCoro::Task<> exportTo(QString path, HighlightedCopy::Request request);
    QCoro::Task<> print(HighlightedCopy::Request request);

Q_SIGNALS:
    void preparingCopyChanged();

private:
    /// Starts showing that the copy is being prepared. None after a failure, which has then been reported.
    QCoro::Task<std::optional<QByteArray>> prepare(HighlightedCopy::Request request);
    void setPreparingCopy(const std::optional<QString>& name);

    Dialogs& m_dialogs;
    std::optional<QString> m_preparingCopy;
    std::stop_source m_lifetime;
    QThreadPool m_threads; ///< waits for its work when destroyed, so that none outlives the engine
};

} // namespace quorvel
