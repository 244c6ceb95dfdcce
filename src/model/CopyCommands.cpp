/*
 * Builds a highlighted PDF on a background thread, then saves or prints it. Both commands go
 * through prepare(), which publishes the document's name while the work lasts and reports a
 * failure; after a success the command itself clears the name. Each coroutine copies the stop
 * token before its first wait, so that it can later tell whether this object is gone without
 * touching a member.
 */
#include "model/CopyCommands.h"

#include "model/SaveFailure.h"
#include "platform/AtomicFile.h"
#include "platform/Background.h"
#include "platform/Error.h"
#include "workers/ReaderPool.h"

#include <QFileInfo>

namespace quorvel {
namespace {

QString copyName(const QString& documentPath)
{
    const QFileInfo document(documentPath);
    // The dot of a name such as ".bashrc" starts no extension.
    const QString stem = document.completeBaseName();
    // "report.v2.docx" becomes "report.v2 (highlighted).pdf", and ".bashrc", whose stem is empty,
    // becomes ".bashrc (highlighted).pdf".
    return (stem.isEmpty() ? document.fileName() : stem) + " (highlighted).pdf";
}

bool tryToWrite(const QString& path, const QByteArray& contents)
{
    try {
        writeAtomically(path, contents);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

CopyCommands::CopyCommands(Dialogs& dialogs)
    : m_dialogs(dialogs)
{
}

CopyCommands::~CopyCommands()
{
    // Coroutines that are still waiting see this when they resume, and return before they use a
    // member.
    m_lifetime.request_stop();
}

QCoro::Task<std::optional<QByteArray>> CopyCommands::build(HighlightedCopy::Request request,
                                                           std::stop_token stop)
{
    // In a reader of its own, like every reading of the document.
    return inBackground([request, stop] { return ReaderPool::shared().copy(request, stop); }, &m_threads);
}

std::optional<QString> CopyCommands::chooseExportPath(const QString& documentPath)
{
    return m_dialogs.chooseSavePath(
        {"application/pdf", copyName(documentPath), QFileInfo(documentPath).path()});
}

QCoro::Task<> CopyCommands::exportTo(QString path, HighlightedCopy::Request request)
{
    const std::stop_token stop = m_lifetime.get_token();
    const std::optional<QByteArray> copy = co_await prepare(request);
    // Without a copy there is nothing left to report, since prepare() has already shown the error
    // and cleared the name.
    if (stop.stop_requested() || !copy)
        co_return;
    const bool written = co_await inBackground([path, copy] { return tryToWrite(path, *copy); }, &m_threads);
    // Writing was another wait, so the token must be checked again. A stop here skips only the
    // notices; it does not undo the write.
    if (stop.stop_requested())
        co_return;
    setPreparingCopy(std::nullopt);
    if (!written)
        m_dialogs.alert(saveFailure(path));
}

QCoro::Task<> CopyCommands::print(HighlightedCopy::Request request)
{
    const std::stop_token stop = m_lifetime.get_token();
    const std::optional<QByteArray> copy = co_await prepare(request);
    if (stop.stop_requested() || !copy)
        co_return;
    setPreparingCopy(std::nullopt);
    m_dialogs.print(*copy, copyName(request.path));
}

QCoro::Task<std::optional<QByteArray>> CopyCommands::prepare(HighlightedCopy::Request request)
{
    const std::stop_token stop = m_lifetime.get_token();
    const QString name = QFileInfo(request.path).fileName();
    setPreparingCopy(name);
    try {
        co_return co_await build(request, stop);
    } catch (const std::exception& error) {
        // After a stop the error is dropped, because m_dialogs and the signal belong to an object
        // that may no longer exist.
        if (!stop.stop_requested()) {
            m_dialogs.alert({"Couldn't make a highlighted copy of " + name, error.what()});
            setPreparingCopy(std::nullopt);
        }
    }
    co_return std::nullopt;
}

void CopyCommands::setPreparingCopy(const std::optional<QString>& name)
{
    // Stores the new name and compares the old one with it, so setting the same name twice signals
    // once.
    if (std::exchange(m_preparingCopy, name) != name)
        Q_EMIT preparingCopyChanged();
}

} // namespace quorvel
