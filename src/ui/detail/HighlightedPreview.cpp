/*
 * Shows a highlighted copy that is made asynchronously and replaced whenever one of its inputs
 * changes. refresh gathers the inputs into a key, and only a key that differs from the last one
 * stops the running task and starts another. Each task holds its own stop token and checks it
 * after every wait, so a superseded one never touches the widgets.
 */
#include "ui/detail/HighlightedPreview.h"

#include "model/ScanModel.h"
#include "platform/Background.h"
#include "ui/detail/Notice.h"
#include "ui/detail/PDFPreview.h"

#include <QHideEvent>
#include <QStackedLayout>

namespace quorvel {

HighlightedPreview::HighlightedPreview(ScanModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_layers(new QStackedLayout(this))
    , m_notice(new Notice)
    , m_pages(new PDFPreview)
{
    m_layers->addWidget(m_notice);
    m_layers->addWidget(m_pages);
    // These signals cover the fields of Key; a new field needs its signal here, or the preview
    // won't notice the change.
    for (const auto change : {&ScanModel::selectionChanged, &ScanModel::termsChanged,
                              &ScanModel::optionsChanged, &ScanModel::highlightStyleChanged,
                              &ScanModel::copyNumberingChanged, &ScanModel::customColorsChanged})
        connect(&model, change, this, &HighlightedPreview::refresh);
}

// A coroutine may still be suspended at this point. The stop request makes it return on resuming,
// before it uses any member.
HighlightedPreview::~HighlightedPreview()
{
    m_task.request_stop();
}

void HighlightedPreview::showEvent(QShowEvent*)
{
    refresh();
}

void HighlightedPreview::hideEvent(QHideEvent* event)
{
    // A window that is only minimised comes back as it was.
    if (!event->spontaneous())
        discardCopy();
}

// Changes made while hidden are ignored here, and showEvent catches up on them.
void HighlightedPreview::refresh()
{
    const FileItem* file = m_model.selectedFile();
    if (!isVisible() || !file || !file->result)
        return;
    const Key key{file->url,
                  m_model.terms(),
                  m_model.options(),
                  m_model.highlightStyle(),
                  m_model.copyNumbering(),
                  m_model.termColors()};
    if (key == m_key)
        return;

    // Pages of another document must go at once, but those of the same document stay on view until
    // the new copy replaces them.
    if (key.url != m_key.url)
        discardCopy();
    if (!m_pages->hasDocument()) {
        m_notice->showProgress("Making the highlighted copy…");
        m_layers->setCurrentWidget(m_notice);
    }
    m_key = key;
    // A stop source can't be reset once stopped, so the old one is swapped for a fresh one before
    // the next token is taken.
    std::exchange(m_task, {}).request_stop();
    makeCopy(key.url, m_task.get_token());
}

void HighlightedPreview::discardCopy()
{
    m_task.request_stop();
    // With the key emptied, the next refresh makes the copy again even if no input has changed.
    m_key = {};
    m_pages->setDocument(nullptr);
}

// The parameters are taken by value because they must live in the coroutine's frame: the key they
// come from is a local of refresh.
QCoro::Task<> HighlightedPreview::makeCopy(QUrl url, std::stop_token stop)
{
    try {
        const std::optional<QByteArray> copy = co_await m_model.previewCopy(url, stop);
        if (stop.stop_requested() || !copy)
            co_return;
        auto document
            = co_await inBackground([data = *copy] { return std::make_shared<PreviewDocument>(data); });
        if (stop.stop_requested())
            co_return;
        m_layers->setCurrentWidget(m_pages);
        m_pages->setDocument(std::move(document));
    } catch (const Error& error) {
        if (stop.stop_requested())
            co_return;
        // m_key is kept after a failure, so the same copy isn't tried again until an input changes
        // or the preview is hidden and shown.
        m_pages->setDocument(nullptr);
        m_notice->showText("Couldn't show " + url.fileName() + ": " + error.description());
        m_layers->setCurrentWidget(m_notice);
    }
}

} // namespace quorvel
