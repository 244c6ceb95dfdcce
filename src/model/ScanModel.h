#pragma once

#include "copies/CopyNumbering.h"
#include "copies/HighlightStyle.h"
#include "engine/CoreEngine.h"
#include "model/FileItem.h"
#include "model/WordList.h"

#include <QCoro/QCoroTask>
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

    static ScanModel& shared();

    ScanModel(CoreEngine& engine, Settings& settings, Dialogs& dialogs);
    ~ScanModel() override;

    CoreEngine& engine() const;

    // Word lists
    const QList<WordList>& lists() const;
    const WordList& currentList() const;
    QUuid currentListID() const;
    void selectList(const QUuid& id);
    void newList(const QString& name, NewListWords words);
    void renameCurrentList(const QString& name);
    void deleteCurrentList();
    /// Asks the main window for a list's name, or for a confirmation.
    void postListRequest(ListRequest request);

    // Words and their colours. A word's index is its place in terms().
    const QString& termsText() const;
    void setTermsText(const QString& text);
    const QStringList& terms() const;
    MatchOptions options() const;
    void setOptions(MatchOptions options);
    QString hex(int term) const;
    bool hasCustomColor(int term) const;
    void setColor(const std::optional<QString>& hex, int term);
    QList<QColor> termColors() const;
    /// Over all documents; absent while none has a result. Cheap enough to ask while painting.
    std::optional<qint64> totalMatches(int term) const;

    // Documents
    const QList<FileItem>& files() const;
    /// Null when it is not listed. Like selectedFile(), valid only until the list next changes.
    const FileItem* file(const QUrl& url) const;
    const FileItem* selectedFile() const;
    QList<QUrl> sortedFiles() const;
    int readingCount() const;
    SortOrder sortOrder() const;
    void setSortOrder(SortOrder order);
    const std::optional<QUrl>& selection() const;
    void setSelection(const std::optional<QUrl>& url);
    /// Adds files and the documents in folders. Finishes once they are listed; need not be awaited.
    QCoro::Task<> add(QList<QUrl> urls);
    void remove(const QSet<QUrl>& urls);
    void clear();
    void confirmClear();
    void restoreDocuments();

    // Results and highlighted copies
    QByteArray csv() const;
    void exportCSV();
    HighlightStyle highlightStyle() const;
    void setHighlightStyle(HighlightStyle style);
    CopyNumbering copyNumbering() const;
    void setCopyNumbering(CopyNumbering numbering);
    /// The name of the document whose copy is being built for printing or export.
    const std::optional<QString>& preparingCopy() const;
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
};

} // namespace quorvel
