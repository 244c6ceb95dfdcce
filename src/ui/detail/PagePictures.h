#pragma once

#include "workers/ReaderPool.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QThreadPool>

#include <map>
#include <memory>
#include <stop_token>

namespace quorvel {

/// A PDF that is ready to be shown, held by a reader that draws its pages.
struct PreviewDocument {
    /// Starts the reader and has it read every page's size, so it belongs on a background thread. Throws an
    /// Error.
    explicit PreviewDocument(const QByteArray& data);

    std::shared_ptr<ReaderPages> pages;
    QList<QSizeF> pageSizes; ///< in points; never empty ones
};

/// Renders the parts of a document that a view asks for, one by one and off the main thread, and keeps no
/// others.
class PagePictures : public QObject {
    Q_OBJECT

public:
    /// A page is one strip, or several when it is very tall, so that no picture is much larger than the view.
    struct Strip {
        int page = 0;
        int index = 0;
        double pixelsPerPoint = 1;
        QRect pixels; ///< within the whole page at that scale

        bool operator==(const Strip&) const = default;
    };

    ~PagePictures() override;

    /// The pictures of the earlier document stand in until the new ones are ready.
    void setDocument(std::shared_ptr<const PreviewDocument> document);
    /// The most urgent come first.
    void setWanted(const QList<Strip>& strips);

    /// The latest picture of that part of the page, perhaps at another scale; null when there is none yet.
    QImage picture(const Strip& strip) const;
    bool isRendering() const { return m_rendering; }

Q_SIGNALS:
    void pictureReady();

private:
    using Key = std::pair<int, int>;

    struct Picture {
        QImage image;
        Strip strip;
        bool standsIn = false; ///< it shows an earlier document
    };

    static Key keyOf(const Strip& strip) { return {strip.page, strip.index}; }
    bool isWanted(Key key) const;
    std::optional<Strip> nextToRender() const;
    QCoro::Task<> renderWanted(std::stop_token stop);

    std::shared_ptr<const PreviewDocument> m_document;
    QList<Strip> m_wanted;
    std::map<Key, Picture> m_pictures;
    bool m_rendering = false;
    std::stop_source m_task;
    /// Not the shared pool: each of its threads in turn would keep the memory of a few pictures.
    QThreadPool m_threads;
};

} // namespace quorvel
