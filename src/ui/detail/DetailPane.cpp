/*
 * Stacks three pages, an invitation, a notice and the document itself, and lets refresh choose
 * among them from the model's selected file. Signals about the selection and the files lead to
 * refresh, so nothing else switches pages. The document page has its own inner stack of matches
 * and preview, whose current tab is kept in the settings.
 */
#include "ui/detail/DetailPane.h"

#include "model/ScanModel.h"
#include "platform/settings/Settings.h"
#include "theme/Stacks.h"
#include "ui/detail/DetailHeader.h"
#include "ui/detail/HighlightedPreview.h"
#include "ui/detail/Invitation.h"
#include "ui/detail/MatchesList.h"
#include "ui/detail/Notice.h"
#include "ui/detail/TabPicker.h"

#include <QStackedLayout>

namespace quorvel {
namespace {

constexpr auto tabKey = "detailTab";

// A missing or unknown value gives the matches tab, as only "preview" is recognised.
DetailPane::Tab storedTab(const Settings& settings)
{
    return settings.value<QString>(tabKey) == "preview" ? DetailPane::Tab::preview : DetailPane::Tab::matches;
}

void storeTab(Settings& settings, DetailPane::Tab tab)
{
    settings.set(tabKey, QString(tab == DetailPane::Tab::preview ? "preview" : "matches"));
}

} // namespace

// The document view is made last in the initialiser list because makeDocumentView already uses
// m_model and m_header. Members are initialised in the order they are declared, so that order
// matters too.
DetailPane::DetailPane(ScanModel& model, Settings& settings, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_states(new QStackedLayout(this))
    , m_invitation(new Invitation)
    , m_notice(new Notice)
    , m_header(new DetailHeader(model))
    , m_document(makeDocumentView(settings))
{
    m_states->addWidget(m_invitation);
    m_states->addWidget(m_notice);
    m_states->addWidget(m_document);

    connect(m_invitation, &Invitation::clicked, this, &DetailPane::openSomething);
    connect(&model, &ScanModel::selectionChanged, this, &DetailPane::refresh);
    connect(&model, &ScanModel::filesChanged, this, &DetailPane::refresh);
    // Other files may report changes while this one is on display; they don't affect the pane. An
    // empty selection equals no URL.
    connect(&model, &ScanModel::fileChanged, this, [this](const QUrl& url) {
        if (m_model.selection() == url)
            refresh();
    });
    refresh();
}

QWidget* DetailPane::makeDocumentView(Settings& settings)
{
    // The enumerator doubles as an index: matches is 0 and preview is 1. The picker's titles and
    // the pages added to the stack must keep that same order.
    const auto tab = static_cast<int>(storedTab(settings));
    auto* picker = new TabPicker({"Matches", "Highlighted Preview"}, tab);
    picker->setAccessibleName("Show");

    QLayout* top = column(12, {m_header, picker});
    top->setContentsMargins(16, 14, 16, 10);

    auto* tabs = new QStackedLayout;
    QWidget* view = grouped(column(0, {top, tabs}));
    tabs->addWidget(new MatchesList(m_model));
    tabs->addWidget(new HighlightedPreview(m_model));
    tabs->setCurrentIndex(tab);
    connect(picker, &TabPicker::picked, tabs, [tabs, &settings](int index) {
        storeTab(settings, static_cast<Tab>(index));
        tabs->setCurrentIndex(index);
    });
    return view;
}

// The result is tested before the status, so a file that has one shows its document whatever its
// status says. Without a result, failure gets its reason, and any other status counts as progress.
void DetailPane::refresh()
{
    const FileItem* file = m_model.selectedFile();
    if (!file) {
        m_invitation->setPurpose(m_model.files().isEmpty() ? Invitation::Purpose::addFiles
                                                           : Invitation::Purpose::selectDocument);
        m_states->setCurrentWidget(m_invitation);
    } else if (file->result) {
        m_header->setFile(*file);
        m_states->setCurrentWidget(m_document);
    } else {
        if (file->status == FileItem::Status::failed)
            m_notice->showFailure("Couldn’t read " + file->name(), file->failure);
        else
            m_notice->showProgress(file->progress.value_or("Reading " + file->name() + "…"));
        m_states->setCurrentWidget(m_notice);
    }
}

void DetailPane::openSomething()
{
    const QList<FileItem>& files = m_model.files();
    if (files.isEmpty()) {
        Q_EMIT addFilesRequested();
        return;
    }
    // Prefers the first file that already has a result, so that there is something to see at once.
    // If only the second of three has one, the second is selected; if none has, the first is. The
    // new selection comes back to refresh through selectionChanged.
    const auto scanned
        = std::ranges::find_if(files, [](const FileItem& file) { return file.result.has_value(); });
    m_model.setSelection(scanned == files.end() ? files.first().url : scanned->url);
}

} // namespace quorvel
