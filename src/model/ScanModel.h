#pragma once

#include "model/CopyCommands.h"
#include "model/DocumentIntake.h"
#include "model/DocumentList.h"
#include "model/DocumentReader.h"
#include "model/DocumentScanner.h"
#include "model/WordLists.h"
#include "workers/ReaderPool.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QSet>

#include <optional>
#include <stop_token>

namespace quorvel {

class Dialogs;
class Settings;

/// The application's one model: the word lists, the documents, and what was found in them. Main thread only.
class ScanModel : public QObject {
    Q_OBJECT

public:
    enum class ListRequest { newList, duplicate, rename, deleteList };
    enum class NewListWords { empty, copyingCurrent };

    /// It is never destroyed, so that leaving does not wait for a read or a scan.
    static ScanModel& shared();

    ScanModel(CoreEngine& engine, Settings& settings, Dialogs& dialogs,
              DocumentReader::Extract extract = Reading::extract,
              std::chrono::milliseconds longReading = DocumentReader::defaultLongReading);

    CoreEngine& engine() const { return m_engine; }
    /// Nothing is left to add, read, parse or scan: every result is that of the current words and options.
    bool isSettled() const;

    // Word lists
    const QList<WordList>& lists() const { return m_wordLists.all(); }
    const WordList& currentList() const { return m_wordLists.current(); }
    QUuid currentListID() const { return currentList().id; }
    void selectList(const QUuid& id);
    void newList(const QString& name, NewListWords words);
    void renameCurrentList(const QString& name);
    void deleteCurrentList();
    /// Asks the main window for a list's name, or for a confirmation.
    void postListRequest(ListRequest request) { Q_EMIT listRequested(request); }

    // Words and their colours. A word's index is its place in terms().
    const QString& termsText() const { return currentList().text; }
    void setTermsText(const QString& text);
    const QStringList& terms() const { return m_scanner.terms(); }
    MatchOptions options() const { return m_options; }
    void setOptions(MatchOptions options);
    QString hex(int term) const;
    bool hasCustomColor(int term) const;
    void setColor(const std::optional<QString>& hex, int term);
    QList<QColor> termColors() const;
    /// Over all documents; absent while none has a result. Cheap enough to ask while painting.
    std::optional<qint64> totalMatches(int term) const { return m_documents.totalMatches(term); }

    // Documents
    const QList<FileItem>& files() const { return m_documents.files(); }
    /// Null when it is not listed. Like selectedFile(), valid only until the list next changes.
    const FileItem* file(const QUrl& url) const { return m_documents.find(url); }
    const FileItem* selectedFile() const;
    QList<QUrl> sortedFiles() const { return m_documents.sorted(); }
    int readingCount() const { return m_documents.readingCount(); }
    SortOrder sortOrder() const { return m_documents.sortOrder(); }
    void setSortOrder(SortOrder order) { m_documents.setSortOrder(order); }
    const std::optional<QUrl>& selection() const { return m_documents.selection(); }
    void setSelection(const std::optional<QUrl>& url) { m_documents.setSelection(url); }
    /// Adds files and the documents in folders. Finishes once they are listed; need not be awaited.
    QCoro::Task<> add(const QList<QUrl>& urls) { return m_intake.add(urls); }
    void remove(const QSet<QUrl>& urls) { m_intake.remove(urls); }
    void clear() { m_intake.clear(); }
    void confirmClear();
    void restoreDocuments() { m_intake.restore(); }

    // Results and highlighted copies
    /// A row's counts stand under the words they were counted for only while no rescan is under way.
    QByteArray csv() const;
    /// Writes the file once the rescan under way, if any, has given every document its new result.
    void exportCSV();
    /// The files of the exports that wait for a rescan, in the order they were asked for.
    const QStringList& waitingExports() const { return m_waitingExports; }
    HighlightStyle highlightStyle() const { return m_highlightStyle; }
    void setHighlightStyle(HighlightStyle style);
    CopyNumbering copyNumbering() const { return m_copyNumbering; }
    void setCopyNumbering(CopyNumbering numbering);
    /// The name of the document whose copy is being built for printing or export.
    const std::optional<QString>& preparingCopy() const { return m_copies.preparingCopy(); }
    void printHighlighted();
    void exportHighlighted();
    /// The bytes of the copy; none when `stop` ended the work early. Throws an Error with the text to show.
    QCoro::Task<std::optional<QByteArray>> previewCopy(QUrl url, std::stop_token stop);

Q_SIGNALS:
    /// A list was added, renamed or deleted, or another became the current one.
    void listsChanged();
    void listRequested(quorvel::ScanModel::ListRequest request);
    void termsTextChanged();
    void termsChanged();
    void optionsChanged();
    void customColorsChanged();

    /// Documents were added or removed.
    void filesChanged();
    /// One document's status, progress line or result changed; so may have its place in sortedFiles().
    void fileChanged(const QUrl& url);
    void sortOrderChanged();
    void selectionChanged();

    void highlightStyleChanged();
    void copyNumberingChanged();
    void preparingCopyChanged();
    void waitingExportsChanged();

private:
    void currentListChanged();
    void writeCsvWhenCurrent(const QString& path);
    void writeWaitingExports();
    void writeCsv(const QString& path);
    HighlightedCopy::Request copyRequest(const QUrl& url) const;

    CoreEngine& m_engine;
    Settings& m_settings;
    Dialogs& m_dialogs;

    MatchOptions m_options;
    QMap<QString, QString> m_customColors; ///< by word, in lower case
    HighlightStyle m_highlightStyle;
    CopyNumbering m_copyNumbering;
    QStringList m_waitingExports;

    WordLists m_wordLists;
    // A document's road: the intake lists it, the reader gives it a text and the scanner a result.
    DocumentList m_documents;
    DocumentIntake m_intake;
    TextBudget m_textBudget;
    DocumentReader m_reader;
    DocumentScanner m_scanner;
    CopyCommands m_copies;
};

} // namespace quorvel
