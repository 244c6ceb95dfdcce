/*
 * Gives assistive tools a tree of list, rows and remove buttons for a table that paints its rows
 * instead of holding widgets. The installed factory answers for a ResultsList with a List, which
 * makes a Row per document on demand and keeps its id by URL; a Row in turn makes its
 * RemoveButton. Elements hold a URL, not an index, and look up place, text and state at each
 * query. Model signals make the List drop rows whose document has gone and announce new names and
 * focus.
 */
#include "ui/documents/AccessibleResultsList.h"

#include "model/ScanModel.h"
#include "platform/desktop/Workspace.h"
#include "ui/documents/DocumentTexts.h"
#include "ui/documents/ResultsList.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

namespace quorvel {
namespace {

constexpr auto openAction = "Open";

/// Something painted in the row of one document. It follows that document when the table is sorted anew.
class RowElement : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowElement(ResultsList& list, const QUrl& url, QAccessibleInterface& parent)
        : m_list(&list)
        , m_url(url)
        , m_parent(parent)
    {
    }

    const QUrl& url() const { return m_url; }

    // False once the list widget is destroyed or the document has left the model. Methods that
    // read either must check this first.
    bool isValid() const override { return m_list && m_list->model().file(m_url); }
    // No QObject stands behind an element, so the id from its registration is the handle by which
    // it is found and deleted.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &m_parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    // This and childAt go through the virtual child(0), so a subclass with a single child
    // overrides just child and childCount.
    int indexOfChild(const QAccessibleInterface* element) const override
    {
        return element == child(0) ? 0 : -1;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(0) && child(0)->rect().contains(x, y) ? child(0) : nullptr;
    }

    // Qt finds the actions through this method; the inherited one returns null. The cast has to
    // come before the conversion to void*, as it moves the pointer to the second base class.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

protected:
    // Becomes null by itself when the list is destroyed, which isValid relies on.
    const QPointer<ResultsList> m_list;
    const QUrl m_url;

private:
    // A plain reference is enough because the parent deletes its children: Row its button, List
    // its rows.
    QAccessibleInterface& m_parent;
};

class RemoveButton : public RowElement {
public:
    using RowElement::RowElement;

    QAccessible::Role role() const override { return QAccessible::Button; }
    // Row::rect is in screen coordinates already, so the button derived from it is too.
    QRect rect() const override { return DocumentRow::removeButton(parent()->rect()); }
    QStringList actionNames() const override { return {pressAction()}; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? "Remove " + m_url.fileName() + " from the list" : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = parent()->state().invisible;
        state.offscreen = parent()->state().offscreen;
        return state;
    }

    // The list is the timer's context, so nothing runs if it is destroyed first. The lambda takes
    // copies of the pointer and the URL, as this object may be gone by then.
    void doAction(const QString&) override
    {
        // Later, since the removal destroys this object.
        if (isValid())
            QTimer::singleShot(0, m_list, [list = m_list, url = m_url] { list->model().remove({url}); });
    }
};

class Row : public RowElement {
public:
    Row(ResultsList& list, const QUrl& url, QAccessibleInterface& parent)
        : RowElement(list, url, parent)
        , m_removeButton(QAccessible::registerAccessibleInterface(new RemoveButton(list, url, *this)))
    {
    }

    // Deleting by id takes the button out of Qt's cache as well as freeing it.
    ~Row() override { QAccessible::deleteAccessibleInterface(m_removeButton); }

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    int childCount() const override { return 1; }
    QStringList actionNames() const override { return {pressAction(), openAction}; }

    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::accessibleInterface(m_removeButton) : nullptr;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The index is looked up at each call because sorting changes it. Accessible rectangles
        // are in screen coordinates, hence the shift by the viewport's global origin.
        const QRect inViewport = m_list->rowRect(m_list->rows().indexOf(m_url));
        return inViewport.translated(m_list->viewport()->mapToGlobal(QPoint()));
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const FileItem& file = *m_list->model().file(m_url);
        const QStringList& terms = m_list->model().terms();
        if (kind == QAccessible::Name)
            return DocumentTexts::spokenRow(file, terms);
        if (kind != QAccessible::Description)
            return {};
        // A ready row has its figures in its name already, so the description tells which words
        // are missing. For the other states coverage gives the progress or the failure;
        // coverageHelp would be empty during reading.
        return DocumentTexts::shownStatus(file, terms) == FileItem::Status::ready
            ? DocumentTexts::coverageHelp(file, terms)
            : DocumentTexts::coverage(file, terms);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Returns early for an invalid row, since the lines below read the list and its model.
        state.invalid = !isValid();
        if (state.invalid)
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = m_list->model().selection() == m_url;
        // Keyboard focus stays with the list widget; the selected row counts as focused for as
        // long as the list has it.
        state.focused = state.selected && m_list->hasFocus();
        state.invisible = !m_list->isVisible();
        state.offscreen = !rect().intersects(parent()->rect());
        return state;
    }

    // Only the open action opens the file; every other name, the press action among them, selects
    // the row.
    void doAction(const QString& action) override
    {
        if (action == openAction)
            Workspace::open(m_url);
        else if (isValid())
            m_list->select(m_url);
    }

private:
    const QAccessible::Id m_removeButton;
};

/// Makes the element of a row when it is first asked for.
class List : public QAccessibleWidget {
public:
    explicit List(ResultsList* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
        const ScanModel* model = &list->model();
        QObject::connect(model, &ScanModel::filesChanged, &m_connections, [this] { forgetInvalidRows(); });
        QObject::connect(model, &ScanModel::fileChanged, &m_connections,
                         [this](const QUrl& url) { announceName(url); });
        QObject::connect(model, &ScanModel::selectionChanged, &m_connections, [this] { announceFocus(); });
        // Queued, to come after Qt has announced the list itself.
        QObject::connect(
            qApp, &QApplication::focusChanged, &m_connections, [this] { announceFocus(); },
            Qt::QueuedConnection);
    }

    // The rows are registered with Qt on their own and would outlive the list if they were not
    // deleted here.
    ~List() override
    {
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(list().rows().size()); }

    QAccessibleInterface* child(int index) const override
    {
        // childAt passes on the index from rowAt unchecked and relies on this range test.
        return index >= 0 && index < childCount() ? rowOf(list().rows()[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* element) const override
    {
        // An element that is no Row gives -1, and so does a Row whose document is not among the
        // rows now shown.
        const auto* row = dynamic_cast<const Row*>(element);
        return row ? static_cast<int>(list().rows().indexOf(row->url())) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(static_cast<int>(list().rowAt(list().viewport()->mapFromGlobal(QPoint(x, y)))));
    }

    QAccessibleInterface* focusChild() const override
    {
        const FileItem* selected = widget()->hasFocus() ? list().model().selectedFile() : nullptr;
        return selected ? rowOf(selected->url) : nullptr;
    }

private:
    ResultsList& list() const { return *static_cast<ResultsList*>(widget()); }

    QAccessibleInterface* rowOf(const QUrl& url) const
    {
        // An unknown URL is entered with an id of 0, which no registered interface has, so 0 marks
        // a row still to be made. Later requests return the same element. The reference stays good
        // during registration because making a Row does not touch m_rows.
        QAccessible::Id& id = m_rows[url];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new Row(list(), url, const_cast<List&>(*this)));
        return QAccessible::accessibleInterface(id);
    }

    // Deletes the element before its entry goes, as the entry holds the only copy of the id. A
    // document added again under the same URL then gets a new element.
    void forgetInvalidRows()
    {
        m_rows.removeIf([](const auto& entry) {
            const bool invalid = !QAccessible::accessibleInterface(entry.value())->isValid();
            if (invalid)
                QAccessible::deleteAccessibleInterface(entry.value());
            return invalid;
        });
    }

    void announceName(const QUrl& url) const
    {
        // Tested first because rowOf would create an element that nobody has asked for yet.
        if (m_rows.contains(url))
            announce(rowOf(url), QAccessible::NameChanged);
    }

    // focusChild is null while the list lacks the focus, so a selection made from elsewhere is not
    // announced as focus.
    void announceFocus() const
    {
        if (QAccessibleInterface* row = focusChild())
            announce(row, QAccessible::Focus);
    }

    static void announce(QAccessibleInterface* element, QAccessible::Event type)
    {
        QAccessibleEvent event(element, type);
        QAccessible::updateAccessibility(&event);
    }

    // Mutable because the const queries fill it on demand.
    mutable QHash<QUrl, QAccessible::Id> m_rows;
    // List is no QObject, so this one serves as the context of its connections and cuts them when
    // the List is destroyed.
    QObject m_connections;
};

// Null for any other object lets Qt go on to its other factories.
QAccessibleInterface* accessibleList(const QString&, QObject* object)
{
    auto* list = qobject_cast<ResultsList*>(object);
    return list ? new List(list) : nullptr;
}

} // namespace

void installAccessibleResultsList()
{
    QAccessible::installFactory(accessibleList);
}

} // namespace quorvel
