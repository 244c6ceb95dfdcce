/*
 * Joins the word lists, the document pipeline, the settings and the dialogs into one object for
 * the interface. Documents pass from intake to reader to scanner through signals connected in the
 * constructor, while a change of words or options reaches the scanner as a scheduled rescan. CSV
 * exports asked for during a rescan wait in a queue until the scanner reports that it has
 * finished. Highlighted copies for printing, export and preview start from the same kind of
 * request, which copyRequest() puts together from the current state.
 */
#include "model/ScanModel.h"

#include "model/ResultsCsv.h"
#include "model/SaveFailure.h"
#include "platform/AtomicFile.h"
#include "platform/HexColor.h"
#include "platform/printing/PrintJob.h"
#include "platform/settings/Settings.h"

#include <utility>

namespace quorvel {
namespace {

constexpr auto optionsKey = "options";
constexpr auto colorsKey = "termColors";
constexpr auto styleKey = "highlightStyle";
constexpr auto numberingKey = "copyNumbering";

template <typename Type>
Type stored(const Settings& settings, const QString& key)
{
    return settings.value<Type>(key).value_or(Type());
}

} // namespace

ScanModel& ScanModel::shared()
{
    // The copy to print holds the document's own pages, which only a reader may take apart.
    static const bool printingInReaders = [] {
        // As the initialiser of a static, this runs once, on the first call of shared(), and
        // before the model is built.
        makeSheetsWith([](const PrintJob& job) { return ReaderPool::shared().printSheets(job); });
        return true;
    }();
    Q_UNUSED(printingInReaders)
    static auto* const engine = new CoreEngine;
    static auto* const model = new ScanModel(*engine, Settings::shared(), Dialogs::shared());
    return *model;
}

// Members are built in the order the header declares them. That order matters: termsText() already
// needs m_wordLists here, and the intake, reader and scanner are handed m_documents, which must
// exist before them.
ScanModel::ScanModel(CoreEngine& engine, Settings& settings, Dialogs& dialogs,
                     DocumentReader::Extract extract, std::chrono::milliseconds longReading)
    : m_engine(engine)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_options(MatchOptions::fromJson(stored<QByteArray>(settings, optionsKey)).value_or(MatchOptions()))
    , m_customColors(stored<Settings::StringMap>(settings, colorsKey))
    , m_highlightStyle(
          highlightStyleFromRawValue(stored<QString>(settings, styleKey)).value_or(HighlightStyle::rectangle))
    , m_copyNumbering(
          copyNumberingFromRawValue(stored<QString>(settings, numberingKey)).value_or(CopyNumbering::off))
    , m_wordLists(settings)
    , m_intake(m_documents, settings)
    , m_reader(m_documents, std::move(extract), m_textBudget, longReading)
    , m_scanner(m_documents, engine, termsText(), m_options)
    , m_copies(dialogs)
{
    // The user's own choices are kept where they cannot be read; the others are soon made again.
    if (!MatchOptions::fromJson(stored<QByteArray>(settings, optionsKey)))
        settings.setAsideUnusable(optionsKey);
    // Asks for the optional itself, because stored() would turn an unreadable value into an empty
    // map and hide the difference.
    if (!settings.value<Settings::StringMap>(colorsKey))
        settings.setAsideUnusable(colorsKey);

    // These two connections are the whole pipeline: a listed document is read, and its text, once
    // read, is scanned. Without either one, documents would stay in the list without results.
    connect(&m_intake, &DocumentIntake::listed, &m_reader, &DocumentReader::read);
    connect(&m_reader, &DocumentReader::textRead, &m_scanner, &DocumentScanner::scan);

    connect(&m_documents, &DocumentList::filesChanged, this, &ScanModel::filesChanged);
    connect(&m_documents, &DocumentList::fileChanged, this, &ScanModel::fileChanged);
    connect(&m_documents, &DocumentList::sortOrderChanged, this, &ScanModel::sortOrderChanged);
    connect(&m_documents, &DocumentList::selectionChanged, this, &ScanModel::selectionChanged);
    connect(&m_scanner, &DocumentScanner::termsChanged, this, &ScanModel::termsChanged);
    connect(&m_scanner, &DocumentScanner::rescanFinished, this, &ScanModel::writeWaitingExports);
    connect(&m_copies, &CopyCommands::preparingCopyChanged, this, &ScanModel::preparingCopyChanged);
}

bool ScanModel::isSettled() const
{
    return m_intake.isIdle() && m_reader.isIdle() && m_scanner.isIdle();
}

// Word lists

void ScanModel::selectList(const QUuid& id)
{
    if (m_wordLists.select(id))
        currentListChanged();
}

void ScanModel::newList(const QString& name, NewListWords words)
{
    // The conditional yields a QString of its own, not a reference into the current list, so the
    // text stays valid while append() grows the array that holds the lists.
    m_wordLists.append(name, words == NewListWords::copyingCurrent ? termsText() : QString());
    currentListChanged();
}

void ScanModel::renameCurrentList(const QString& name)
{
    if (m_wordLists.renameCurrent(name))
        Q_EMIT listsChanged();
}

void ScanModel::deleteCurrentList()
{
    if (m_wordLists.deleteCurrent())
        currentListChanged();
}

void ScanModel::currentListChanged()
{
    m_scanner.scheduleRescan(termsText(), m_options);
    Q_EMIT listsChanged();
    Q_EMIT termsTextChanged();
}

// Words and their colours

void ScanModel::setTermsText(const QString& text)
{
    // Must be worked out before setCurrentText(), since termsText() refers to the very text which
    // that call replaces. The call is made even for equal text, because it also stores the words
    // under their own settings key.
    const bool changes = text != termsText();
    m_wordLists.setCurrentText(text);
    m_scanner.scheduleRescan(termsText(), m_options);
    if (changes)
        Q_EMIT termsTextChanged();
}

void ScanModel::setOptions(MatchOptions options)
{
    // std::exchange returns the former options, so this compares old with new in the same step
    // that assigns them. Storing and rescanning happen either way; only the signal depends on a
    // change.
    const bool changes = std::exchange(m_options, options) != options;
    m_settings.set(optionsKey, options.toJson());
    m_scanner.scheduleRescan(termsText(), options);
    if (changes)
        Q_EMIT optionsChanged();
}

QString ScanModel::hex(int term) const
{
    // hasCustomColor() also checks the range of the index, which makes the lookup in terms() below
    // valid.
    if (hasCustomColor(term))
        return m_customColors[terms()[term].toLower()];
    // Words beyond the end of the palette start it again: with eight colours, the word at index 10
    // gets the colour at index 2.
    return m_engine.palette().value(term % m_engine.palette().size());
}

bool ScanModel::hasCustomColor(int term) const
{
    return term >= 0 && term < terms().size() && m_customColors.contains(terms()[term].toLower());
}

void ScanModel::setColor(const std::optional<QString>& hex, int term)
{
    if (term < 0 || term >= terms().size())
        return;
    // Colours belong to the lower-case word and not to its position, so they survive reordering,
    // and Apple and apple share one. hex() and hasCustomColor() must use the same key.
    const QString word = terms()[term].toLower();
    if (hex)
        m_customColors.insert(word, *hex);
    else
        m_customColors.remove(word);
    m_settings.set(colorsKey, m_customColors);
    Q_EMIT customColorsChanged();
}

QList<QColor> ScanModel::termColors() const
{
    QList<QColor> colors;
    for (int term = 0; term < terms().size(); ++term)
        colors.append(colorFromHex(hex(term)));
    return colors;
}

// Documents

const FileItem* ScanModel::selectedFile() const
{
    return selection() ? file(*selection()) : nullptr;
}

void ScanModel::confirmClear()
{
    // A folder still being searched has documents to come, which clearing keeps out as well.
    const qsizetype count = files().size();
    const bool moreToCome = !m_intake.isIdle();
    if (count == 0 && !moreToCome)
        return;
    QString question;
    // One listed document during a search gives "Remove the 1 document from the list, and those
    // still being found?"; three without a search give "Remove all 3 documents from the list?".
    if (count == 0)
        question = "Remove the documents still being found?";
    else
        question = (count == 1 ? QString("Remove the 1 document from the list")
                               : QString("Remove all %1 documents from the list").arg(count))
            + (moreToCome ? ", and those still being found?" : "?");

    const Alert alert
        = {question, "The files themselves aren’t touched. Your words stay.", {"Remove All", "Cancel"}};
    // The answer is compared with 0, the place of "Remove All" among the buttons above, so
    // reordering them would change what clears the list.
    if (m_dialogs.alert(alert) == 0)
        clear();
}

// Results and highlighted copies

QByteArray ScanModel::csv() const
{
    return resultsCsv(m_documents, terms());
}

void ScanModel::exportCSV()
{
    const auto path
        = m_dialogs.chooseSavePath({.mimeType = "text/csv", .suggestedName = "Quorvel results.csv"});
    if (path)
        writeCsvWhenCurrent(*path);
}

void ScanModel::writeCsvWhenCurrent(const QString& path)
{
    if (!m_scanner.isRescanning())
        return writeCsv(path);
    // Meanwhile the header would name the new words above counts of the old ones.
    m_waitingExports.append(path);
    Q_EMIT waitingExportsChanged();
}

void ScanModel::writeWaitingExports()
{
    if (m_waitingExports.isEmpty())
        return;
    // The queue is emptied before the first write, so the loop runs over a list of its own and an
    // export queued meanwhile is neither lost nor mixed into it.
    const QStringList paths = std::exchange(m_waitingExports, {});
    for (const QString& path : paths)
        writeCsv(path);
    Q_EMIT waitingExportsChanged();
}

void ScanModel::writeCsv(const QString& path)
{
    try {
        // The table is built anew for each file, at the moment of writing. An Error is caught
        // here, so one failed file raises its alert and the remaining exports still go ahead.
        writeAtomically(path, csv());
    } catch (const Error&) {
        m_dialogs.alert(saveFailure(path));
    }
}

void ScanModel::setHighlightStyle(HighlightStyle style)
{
    m_settings.set(styleKey, rawValue(style));
    if (std::exchange(m_highlightStyle, style) != style)
        Q_EMIT highlightStyleChanged();
}

void ScanModel::setCopyNumbering(CopyNumbering numbering)
{
    m_settings.set(numberingKey, rawValue(numbering));
    if (std::exchange(m_copyNumbering, numbering) != numbering)
        Q_EMIT copyNumberingChanged();
}

void ScanModel::printHighlighted()
{
    if (!selectedFile())
        return m_dialogs.beep();
    m_copies.print(copyRequest(selectedFile()->url));
}

void ScanModel::exportHighlighted()
{
    if (!selectedFile())
        return m_dialogs.beep();
    // The list may change while the panel is open.
    const QUrl url = selectedFile()->url;
    // The request is put together after the panel has closed, so it takes the words, colours and
    // options of that moment, but the document chosen before it opened.
    if (const auto path = m_copies.chooseExportPath(url.toLocalFile()))
        m_copies.exportTo(*path, copyRequest(url));
}

QCoro::Task<std::optional<QByteArray>> ScanModel::previewCopy(QUrl url, std::stop_token stop)
{
    return m_copies.build(copyRequest(url), stop);
}

HighlightedCopy::Request ScanModel::copyRequest(const QUrl& url) const
{
    // termColors() walks terms() in order, so the colour at an index belongs to the word at the
    // same index.
    return {url.toLocalFile(), terms(), m_options, termColors(), m_highlightStyle, m_copyNumbering};
}

} // namespace quorvel
