#pragma once

#include "support/OpenedUrls.h"
#include "ui/WindowTest.h"

#include <QApplication>

namespace quorvel::test {

/// The main window, for tests of its documents column.
class DocumentsTest : public WindowTest {
protected:
    /// Those of a type that are showing, once the layout has come to rest.
    template <typename View>
    QList<View*> shown() const
    {
        // Each round reaches one more of the nested lists.
        for (int round = 0; round < 4; ++round)
            QCoreApplication::sendPostedEvents();
        QList<View*> views = window->findChildren<View*>();
        views.removeIf([](const View* view) { return !view->isVisible(); });
        return views;
    }

    /// The one of its type that is showing. Throws when there is none, or more.
    template <typename View>
    View& the() const
    {
        const QList<View*> views = shown<View>();
        if (views.size() != 1)
            throw Error(QString("%1 views of %2").arg(views.size()).arg(View::staticMetaObject.className()));
        return *views.first();
    }

    /// Writes, adds and selects a document.
    void select(const QString& name, const QByteArray& contents)
    {
        add({write(name, contents)});
        model->setSelection(url(name));
    }

    QString selected() const { return model->selection().value_or(QUrl()).fileName(); }

    /// Drags a handle from its middle, with the events of a real pointer.
    void drag(QWidget& handle, int distance)
    {
        const QPoint start = handle.mapTo(window, handle.rect().center());
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
        for (const int travelled : {distance / 2, distance})
            QTest::mouseMove(window->windowHandle(), start + QPoint(0, travelled));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, start + QPoint(0, distance));
    }

    OpenedUrls opened;
};

} // namespace quorvel::test
