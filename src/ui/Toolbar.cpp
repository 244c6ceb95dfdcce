/*
 * Builds the strip as one row of titles, status line, commands and appearance control, then keeps
 * it in step with the model through signals. Each signal leads to a show method that reads the
 * model afresh, so these methods can run at any time and in any order. The status line serves two
 * sources: a notice about unreadable settings, while there is one, hides the progress of the
 * model's work. The make methods must run before the show methods, because they create the widgets
 * that the latter write to.
 */
#include "ui/Toolbar.h"

#include "model/ScanModel.h"
#include "platform/Wording.h"
#include "platform/settings/Settings.h"
#include "theme/Appearance.h"
#include "theme/Button.h"
#include "theme/Fonts.h"
#include "theme/Label.h"
#include "theme/Progress.h"
#include "theme/Stacks.h"
#include "theme/Symbols.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QToolButton>

namespace quorvel {

namespace {

constexpr int heightWithTitle = 48;
constexpr int heightWithout = 37;
constexpr int buttonSpacing = 4;
constexpr std::chrono::seconds noticeDuration{30};

// A tool button draws just its icon by default, so the title isn't seen, but it still names the
// button to assistive technology.
QToolButton* makeToolButton(const QString& title, Symbol symbol, const QString& toolTip = {})
{
    auto* button = new QToolButton;
    button->setText(title);
    button->setIcon(symbolIcon(symbol));
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    return button;
}

// Names one activity at a time, in a fixed order: a copy being prepared, then the first waiting
// export, then the count of files being read. With a copy under way and 3 files being read, the
// count stays unmentioned until the copy is done, and then "Reading 3…" appears. An empty result
// means idle, and showStatus hides the whole line for it.
QString statusText(const ScanModel& model)
{
    if (model.preparingCopy())
        return "Highlighting " + *model.preparingCopy() + "…";
    if (!model.waitingExports().isEmpty())
        return "Exporting " + QFileInfo(model.waitingExports().first()).fileName() + "…";
    const int reading = model.readingCount();
    return reading > 0 ? QString("Reading %1…").arg(reading) : QString();
}

QString removalToolTip(const FileItem* file)
{
    if (!file)
        return "Select a document to remove it from the list";
    return Wording::withShortcut("Remove “" + file->name() + "” from the list", Shortcuts::removeDocument)
        + ". The file itself isn’t touched.";
}

} // namespace

Toolbar::Toolbar(ScanModel& model, Settings& settings, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* layout = row(
        buttonSpacing,
        {makeTitles(), flexibleSpace(), makeStatusLine(), makeCommands(), new AppearanceMenu(settings)});
    // The bottom margin of 1 keeps the widgets off the pixel row where paintEvent draws the
    // hairline.
    layout->setContentsMargins(16, 0, 10, 1);
    setLayout(layout);

    connect(&model, &ScanModel::listsChanged, this, &Toolbar::showTitle);
    connect(&model, &ScanModel::filesChanged, this, &Toolbar::showDocumentCount);
    connect(&model, &ScanModel::filesChanged, this, &Toolbar::showStatus);
    connect(&model, &ScanModel::fileChanged, this, &Toolbar::showStatus);
    connect(&model, &ScanModel::preparingCopyChanged, this, &Toolbar::showStatus);
    connect(&model, &ScanModel::waitingExportsChanged, this, &Toolbar::showStatus);
    // The selected file can come or go with the list, so a change of files has to refresh the
    // commands as well as a change of selection.
    connect(&model, &ScanModel::filesChanged, this, &Toolbar::showSelection);
    connect(&model, &ScanModel::selectionChanged, this, &Toolbar::showSelection);
    m_noticeEnd.setSingleShot(true);
    m_noticeEnd.setInterval(noticeDuration);
    // Once the notice is cleared, showStatus falls back to the model's progress, or hides the line
    // if there is none.
    connect(&m_noticeEnd, &QTimer::timeout, this, [this] {
        m_notice.clear();
        showStatus();
    });
    connect(&settings, &Settings::unreadableFound, this,
            [this, &settings] { noteUnreadableSettings(settings); });
    // The settings may have been found unreadable before this toolbar could listen, so their state
    // is also read once here. The toolbar isn't visible yet, which leaves starting the timer to
    // showEvent.
    noteUnreadableSettings(settings);
    showTitle();
    showDocumentCount();
    showStatus();
    showSelection();
}

// The status line and the appearance control stay in both layouts; the height drops from 48 to 37
// without the titles.
void Toolbar::setDocumentsShown(bool shown)
{
    setFixedHeight(shown ? heightWithTitle : heightWithout);
    m_titles->setVisible(shown);
    m_commands->setVisible(shown);
}

void Toolbar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(0, height() - 1, width(), 1, Brand::hairline());
}

// A timer that is already running is left alone, so hiding and showing the window doesn't prolong
// the notice.
void Toolbar::showEvent(QShowEvent*)
{
    // Its time runs from when it can first be seen.
    if (!m_notice.isEmpty() && !m_noticeEnd.isActive())
        m_noticeEnd.start();
}

QWidget* Toolbar::makeTitles()
{
    m_title = new Label({}, Fonts::headline(), Brand::primary, Label::Overflow::elideEnd);
    m_subtitle = new Label({}, Fonts::subheadline(), Brand::secondary);
    m_titles = grouped(column(0, {m_title, m_subtitle}));
    m_titles->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return m_titles;
}

QWidget* Toolbar::makeStatusLine()
{
    m_status = new Label({}, Fonts::callout(), Brand::secondary, Label::Overflow::elideMiddle);
    m_spinner = new Spinner;
    m_warning = new SymbolView(Symbol::warningFilled, Spinner::smallSide, Brand::orange);
    m_statusLine = grouped(row(6, {m_spinner, m_warning, m_status}));
    m_statusLine->setContentsMargins(8, 0, 8, 0);
    return m_statusLine;
}

QWidget* Toolbar::makeCommands()
{
    auto* print = new Button("Print Highlighted", Button::Style::soft);
    print->setToolTip(Wording::withShortcut("Print or save as PDF with the words highlighted",
                                            Shortcuts::printHighlighted));
    // The member is a plain QWidget, which is enough for showing and hiding; the connection below
    // needs the Button type of the local pointer.
    m_print = print;
    auto* add = makeToolButton("Add Files", Symbol::plus,
                               Wording::withShortcut("Add documents or folders", Shortcuts::addFiles));
    m_export = makeToolButton("Export CSV", Symbol::share,
                              Wording::withShortcut("Export the results table", Shortcuts::exportCSV));
    // It has no tooltip yet, because the text depends on the selection; showSelection sets it
    // before the constructor ends.
    m_remove = makeToolButton("Remove", Symbol::trash);

    connect(print, &Button::clicked, &m_model, &ScanModel::printHighlighted);
    connect(add, &QToolButton::clicked, this, &Toolbar::addFilesRequested);
    connect(m_export, &QToolButton::clicked, &m_model, &ScanModel::exportCSV);
    // showSelection disables the button when nothing is selected, but the check stays because
    // dereferencing an empty optional is undefined.
    connect(m_remove, &QToolButton::clicked, this, [this] {
        if (m_model.selection())
            m_model.remove({*m_model.selection()});
    });

    m_commands = grouped(row(buttonSpacing, {print, fixedSpace(buttonSpacing), add, m_export, m_remove}));
    return m_commands;
}

void Toolbar::showTitle()
{
    m_title->setText(m_model.currentList().name);
}

// With no documents the count is hidden rather than shown as zero, and there is nothing to export.
// One gives "1 document", two give "2 documents".
void Toolbar::showDocumentCount()
{
    const qsizetype count = m_model.files().size();
    m_subtitle->setText(QString(count == 1 ? "%1 document" : "%1 documents").arg(count));
    m_subtitle->setVisible(count > 0);
    m_export->setEnabled(count > 0);
}

// The spinner and the warning symbol exclude each other, as both follow from whether there is a
// notice. The text must be set before the last step, which hides the line, spinner included, when
// that text is empty.
void Toolbar::showStatus()
{
    m_status->setText(m_notice.isEmpty() ? statusText(m_model) : m_notice);
    m_status->setToolTip(m_notice.isEmpty() ? QString() : m_noticeToolTip);
    m_spinner->setVisible(m_notice.isEmpty());
    m_warning->setVisible(!m_notice.isEmpty());
    m_statusLine->setVisible(!m_status->text().isEmpty());
}

void Toolbar::noteUnreadableSettings(const Settings& settings)
{
    // With nothing unreadable the method returns early, so a notice already on display and its
    // timer are left as they are.
    switch (settings.unreadable()) {
    case Settings::Unreadable::none:
        return;
    case Settings::Unreadable::keptAside:
        m_notice = "Some settings couldn’t be read. The file is kept as “"
            + QFileInfo(settings.keptCopy()).fileName() + "”.";
        // The notice gives just the file name; the tooltip adds the full path, written the way the
        // platform does.
        m_noticeToolTip = QDir::toNativeSeparators(settings.keptCopy());
        break;
    case Settings::Unreadable::notSaved:
        m_notice = "Some settings couldn’t be read. To leave the file as it is, changes aren’t saved.";
        // The label may elide a text this long, so the tooltip repeats it whole.
        m_noticeToolTip = m_notice;
        break;
    }
    // Starting a running timer begins its interval again, so a newer notice gets its full 30
    // seconds.
    if (isVisible())
        m_noticeEnd.start();
    showStatus();
}

void Toolbar::showSelection()
{
    // Without a selected file the print button disappears, while the remove button stays in place,
    // greyed out, with a tooltip that says what to do.
    m_print->setVisible(m_model.selectedFile());
    m_remove->setEnabled(m_model.selection().has_value());
    m_remove->setToolTip(removalToolTip(m_model.selectedFile()));
}

} // namespace quorvel
