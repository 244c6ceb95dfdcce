/*
 * Keeps a picture for each wanted strip and renders those that are absent or outdated. setWanted()
 * replaces the list and starts the renderWanted() coroutine unless one is running; that one picks
 * up the new list at its next turn. Drawing happens on m_threads, while the bookkeeping stays with
 * the caller's thread.
 */
#include "ui/detail/PagePictures.h"

#include "platform/Background.h"

#include <algorithm>

namespace quorvel {
PreviewDocument::PreviewDocument(const QByteArray& data)
    : pages(ReaderPool::shared().openPages(data))
    , pageSizes(pages->pageSizes())
{
}

PagePictures::~PagePictures()
{
    // The coroutine has its own token, so it can notice the stop without reading members of a
    // destroyed object.
    m_task.request_stop();
}

void PagePictures::setDocument(std::shared_ptr<const PreviewDocument> document)
{
    // A slow page of the earlier document must not hold up this one.
    std::exchange(m_task, {}).request_stop();
    // A stopped coroutine returns without clearing this flag; left set, it would keep setWanted()
    // from starting a new one.
    m_rendering = false;
    m_document = std::move(document);
    m_wanted.clear();
    for (auto& [key, picture] : m_pictures)
        picture.standsIn = true;
}

void PagePictures::setWanted(const QList<Strip>& strips)
{
    m_wanted = strips;
    std::erase_if(m_pictures, [this](const auto& entry) { return !isWanted(entry.first); });
    if (!m_rendering)
        renderWanted(m_task.get_token());
}

QImage PagePictures::picture(const Strip& strip) const
{
    const auto found = m_pictures.find(keyOf(strip));
    return found == m_pictures.end() ? QImage() : found->second.image;
}

bool PagePictures::isWanted(Key key) const
{
    return std::ranges::any_of(m_wanted, [key](const Strip& strip) { return keyOf(strip) == key; });
}

std::optional<PagePictures::Strip> PagePictures::nextToRender() const
{
    for (const Strip& strip : m_wanted) {
        const auto found = m_pictures.find(keyOf(strip));
        // A strip at a new scale has the same key but compares unequal, so it is rendered again.
        if (found == m_pictures.end() || found->second.strip != strip || found->second.standsIn)
            return strip;
    }
    return std::nullopt;
}

QCoro::Task<> PagePictures::renderWanted(std::stop_token stop)
{
    m_rendering = true;
    while (const std::optional<Strip> next = nextToRender()) {
        // The copied pointer keeps the document alive while a worker draws it, even if it is
        // replaced meanwhile.
        const auto render = [document = m_document, strip = *next] {
            return document->pages->draw(strip.page, strip.pixelsPerPoint, strip.pixels);
        };
        const QImage image = co_await inBackground(render, &m_threads);
        if (stop.stop_requested())
            co_return;
        // The list may have changed during the wait, so a picture whose key has gone is dropped.
        if (isWanted(keyOf(*next))) {
            m_pictures[keyOf(*next)] = {image, *next};
            Q_EMIT pictureReady();
        }
    }
    m_rendering = false;
}

} // namespace quorvel
