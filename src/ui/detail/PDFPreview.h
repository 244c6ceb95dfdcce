#pragma once

#include "ui/detail/PageColumn.h"
#include "ui/detail/PagePictures.h"
#include "ui/documents/ScrollView.h"

namespace quorvel {

/// Shows the pages of a PDF one below the other, fitted to its width.
class PDFPreview : public ScrollView {
    Q_OBJECT

public:
    explicit PDFPreview(QWidget* parent = nullptr);

    /// The reader keeps their place in the new document. Null empties the view.
    void setDocument(std::shared_ptr<const PreviewDocument> document);
    bool hasDocument() const { return m_document != nullptr; }

    int pageCount() const { return m_column.pageCount(); }
    /// The page at the top of the view, from 0.
    int currentPage() const { return m_place.page; }
    bool isRendering() const { return m_pictures.isRendering(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int, int) override;

private:
    using Strip = PagePictures::Strip;

    void layOut();
    QList<Strip> stripsIn(const QRect& area) const;
    QRectF rectOf(const Strip& strip) const;
    QRect areaInView() const;
    void requestPictures();

    std::shared_ptr<const PreviewDocument> m_document;
    PageColumn m_column;
    PageColumn::Place m_place;
    PagePictures m_pictures;
};

} // namespace quorvel
