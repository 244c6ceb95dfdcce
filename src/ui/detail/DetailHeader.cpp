/*
 * Lays out a document's name and summary beside a row of commands, and paints its icon in the
 * margin. The commands appear with titles or as symbols only, decided anew whenever the width or a
 * title changes. setFile stores the URL used by the icon and by the commands that open or reveal
 * the document, while exporting and printing are left to the model, which gets no file from here.
 */
#include "ui/detail/DetailHeader.h"

#include "model/ScanModel.h"
#include "platform/Wording.h"
#include "platform/desktop/FileIcon.h"
#include "platform/desktop/Workspace.h"
#include "theme/Button.h"
#include "theme/Fonts.h"
#include "theme/Label.h"
#include "theme/Stacks.h"
#include "ui/detail/CopyOptions.h"
#include "ui/documents/DocumentTexts.h"

#include <QMenu>
#include <QPainter>

namespace quorvel {
namespace {

constexpr int iconSide = 36;
constexpr int spacing = 12;
/// The commands give up their titles rather than leave the name and the summary less than this.
constexpr int leastNameWidth = 170;

// QPushButton::setMenu doesn't take ownership, so it is the parent given here that frees the menu.
QMenu* copyOptionsMenu(ScanModel& model, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->addSection("Highlight Style");
    CopyOptions::addHighlightStyles(*menu, model);
    menu->addSection("Numbers");
    CopyOptions::addNumberings(*menu, model);
    return menu;
}

} // namespace

DetailHeader::DetailHeader(ScanModel& model, QWidget* parent)
    : QWidget(parent)
    , m_name(new Label({}, Fonts::headline(), Brand::primary, Label::Overflow::elideMiddle))
    , m_summary(new Label({}, Fonts::callout(), Brand::secondary, Label::Overflow::elideEnd))
{
    // It fits itself to whatever width it is given.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    QBoxLayout* line = row(spacing, {column(2, {m_name, m_summary})});
    line->setStretch(0, 1);
    // The left margin of 36 + 12 = 48 keeps the labels clear of the icon, which is painted and so
    // unknown to the layout. The strut below likewise keeps the line at least 36 high, or the icon
    // could be cut off.
    line->setContentsMargins(iconSide + spacing, 0, 0, 0);
    line->addStrut(iconSide);
    // The layout has to be set before the first addCommand, which adds its button through
    // layout().
    setLayout(line);

    m_reveal = addCommand(Wording::showInFolder, Symbol::folder, {});
    connect(m_reveal, &QPushButton::clicked, this, [this] { Workspace::reveal(m_url); });

    QPushButton* options = addCommand(CopyOptions::title(model.highlightStyle()), Symbol::highlighter,
                                      "Highlight style and count numbers for exported and printed copies");
    options->setMenu(copyOptionsMenu(model, options));
    // The style's title is also the button's title, so a new style can change the width needed,
    // and the commands are fitted again.
    connect(&model, &ScanModel::highlightStyleChanged, this, [this, options, &model] {
        options->setAccessibleName(CopyOptions::title(model.highlightStyle()));
        fitCommands();
    });

    connect(addCommand("Export PDF", Symbol::documentArrowDown,
                       Wording::withShortcut("Save a PDF copy with the words highlighted",
                                             Shortcuts::exportHighlighted)),
            &QPushButton::clicked, &model, &ScanModel::exportHighlighted);
    connect(addCommand("Print", Symbol::printer,
                       Wording::withShortcut("Print or save as PDF with the words highlighted",
                                             Shortcuts::printHighlighted)),
            &QPushButton::clicked, &model, &ScanModel::printHighlighted);

    // This button isn't in m_commands, so it keeps its title even when the others are reduced to
    // symbols.
    auto* open = new Button("Open", Button::Style::primary);
    connect(open, &Button::clicked, this, [this] { Workspace::open(m_url); });
    open->setFixedHeight(m_reveal->sizeHint().height());
    line->addWidget(open);
    showCommands(Commands::titled);
}

void DetailHeader::setFile(const FileItem& file)
{
    m_url = file.url;
    m_name->setText(file.name());
    m_summary->setText(DocumentTexts::summary(file));
    // The labels repaint themselves, but the icon is drawn by paintEvent and needs this to follow
    // the new URL.
    update();
}

/// The title is kept as the button's accessible name, whether or not there is room to show it.
QPushButton* DetailHeader::addCommand(const QString& title, Symbol symbol, const QString& help)
{
    auto* button = new QPushButton(symbolIcon(symbol), {});
    button->setAccessibleName(title);
    button->setToolTip(help);
    button->setFont(Fonts::callout());
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->addWidget(button);
    m_commands.append(button);
    return button;
}

// The reveal button shows either its title or its folder symbol, never both, while the other
// commands keep their symbol throughout. Its tooltip gives the title just when the title itself
// isn't visible.
void DetailHeader::showCommands(Commands commands)
{
    const bool titled = commands == Commands::titled;
    for (QPushButton* button : std::as_const(m_commands))
        button->setText(titled ? button->accessibleName() : QString());
    m_reveal->setIcon(titled ? QIcon() : symbolIcon(Symbol::folder));
    m_reveal->setToolTip(titled ? QString() : m_reveal->accessibleName());
}

// The titles must be shown before measuring, or a header once reduced to symbols would never get
// them back. The minimum width less that of the name is what everything else takes. If that is
// 480, a header 640 wide leaves 160, below 170, and switches to symbols; at 660 it leaves 180 and
// keeps the titles.
void DetailHeader::fitCommands()
{
    showCommands(Commands::titled);
    const int allButName = layout()->minimumSize().width() - m_name->minimumSizeHint().width();
    if (width() - allButName < leastNameWidth)
        showCommands(Commands::symbolsOnly);
}

void DetailHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Centres the icon vertically: in a header 40 high it starts at 2.
    fileIcon(m_url.fileName()).paint(&painter, 0, (height() - iconSide) / 2, iconSide, iconSide);
}

void DetailHeader::resizeEvent(QResizeEvent*)
{
    fitCommands();
}

} // namespace quorvel
