#include "ui/ContentView.h"

#include "model/ScanModel.h"
#include "platform/desktop/Dialogs.h"
#include "theme/Stacks.h"
#include "ui/Toolbar.h"
#include "ui/documents/DocumentsColumn.h"
#include "ui/sidebar/TermsSidebar.h"
#include "ui/sidebar/WordEditor.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QScopedValueRollback>
#include <QSplitter>

namespace quorvel {

namespace {

constexpr int idealSidebar = 300;
constexpr int widestSidebar = 420;
constexpr int idealHeight = 820;

} // namespace

ContentView::ContentView(ScanModel& model, ScreenOverlay& overlay, PageCapture& pageCapture,
                         ScrollCapture& scrollCapture, Settings& settings, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_dialogs(dialogs)
    , m_pane(settings, *this)
    , m_toolbar(new Toolbar(model, settings))
{
    auto* sidebar = new TermsSidebar(model, overlay, pageCapture, scrollCapture, dialogs, m_pane);
    m_wordsSide = grouped(column(0, {sidebar}));
    auto* documents = new DocumentsColumn(model, settings);
    m_documentsSide = grouped(column(0, {documents}));

    auto* split = new QSplitter;
    split->setChildrenCollapsible(false);
    split->setHandleWidth(1);
    split->addWidget(m_wordsSide);
    split->addWidget(m_documentsSide);
    split->setStretchFactor(1, 1);
    split->setSizes({idealSidebar, DocumentsPane::narrowestWithDocuments - widestSidebar});
    setLayout(column(0, {split}));
    showLayout();

    connect(&m_pane, &DocumentsPane::shownChanged, this, &ContentView::showLayout);
    connect(m_toolbar, &Toolbar::addFilesRequested, this, &ContentView::addFiles);
    connect(documents, &DocumentsColumn::addFilesRequested, this, &ContentView::addFiles);
    connect(&model, &ScanModel::listsChanged, this, &ContentView::showWindowTitle);
    connect(&model, &ScanModel::selectionChanged, this, [this] {
        if (m_model.selection())
            m_pane.show();
    });

    // Once the engine has answered anything it has finished loading, and asking for its error no longer
    // waits. A watcher tells through the event loop, even of an answer that is already there, so the alert
    // comes within the loop that its button has to end. Not QFuture::then(): in Qt 6.4 a continuation that is
    // attached just as the answer comes may run twice, and the second time crashes.
    auto* loading = new QFutureWatcher<QStringList>(this);
    connect(loading, &QFutureWatcherBase::finished, this, [this, loading] {
        loading->deleteLater();
        reportMissingEngine();
    });
    loading->setFuture(model.engine().parseTerms({}));
}

void ContentView::addFiles()
{
    m_pane.show();
    if (m_importing)
        return;
    const QScopedValueRollback importing(m_importing, true);
    if (const QList<QUrl> chosen = m_dialogs.chooseFiles(); !chosen.isEmpty())
        m_model.add(chosen);
}

QSize ContentView::sizeHint() const
{
    return {m_pane.isShown() ? DocumentsPane::idealWithDocuments : DocumentsPane::idealWithout, idealHeight};
}

void ContentView::showEvent(QShowEvent*)
{
    // Not before: a focus given earlier is lost when the view is put into its window.
    if (!window()->focusWidget())
        focusWordEditor();
    showWindowTitle();
}

void ContentView::focusWordEditor()
{
    m_wordsSide->findChild<WordEditor*>()->setFocus();
}

void ContentView::showLayout()
{
    const bool shown = m_pane.isShown();
    m_toolbar->setDocumentsShown(shown);
    static_cast<QBoxLayout*>((shown ? m_documentsSide : m_wordsSide)->layout())->insertWidget(0, m_toolbar);
    // Else the focus would pass to whichever control is next, as if Tab had been pressed.
    if (!shown && m_documentsSide->isAncestorOf(window()->focusWidget()))
        focusWordEditor();
    m_documentsSide->setVisible(shown);
    m_wordsSide->setMaximumWidth(shown ? widestSidebar : QWIDGETSIZE_MAX);
    setMinimumWidth(shown ? DocumentsPane::narrowestWithDocuments : DocumentsPane::narrowestWithout);
    showWindowTitle();
}

void ContentView::showWindowTitle()
{
    QString title = m_pane.isShown() ? m_model.currentList().name : "Quorvel";
    // Qt takes a single "[*]" for the place of the mark of unsaved changes.
    window()->setWindowTitle(title.replace("[*]", "[*][*]"));
}

void ContentView::reportMissingEngine()
{
    if (const std::optional<QString>& error = m_model.engine().loadError()) {
        m_dialogs.alert({.message = "Engine missing", .informativeText = *error, .buttons = {"Quit"}});
        QCoreApplication::exit();
    }
}

} // namespace quorvel
