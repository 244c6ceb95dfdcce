/*
 * Builds the JavaScript that reshapes a page inside the browser so that its print matches the
 * screen. Three of the four scripts carry the same helpers, whose forced styles are marked
 * important to beat the page's. concealment() turns the browser's beforeprint into a private
 * event, qv-print. unrolling() and plainText() change the page at once, while oneSheet() merely
 * leaves a listener for qv-print, so its changes come during printing and depend on concealment()
 * having run in the same page.
 */
#include "platform/web/PrintLayout.h"

namespace quorvel::PrintLayout {
namespace {

// Registered first and for the capture phase, this listener runs ahead of the page's own
// beforeprint listeners, and stopImmediatePropagation() keeps the event from them. Otherwise they
// could alter the page just before it is laid out for print. dispatchEvent() returns only after
// its listeners have run, so the work hung on qv-print is finished while the browser is still at
// beforeprint.
constexpr auto concealmentScript = R"js(
addEventListener('beforeprint', event => {
    event.stopImmediatePropagation();
    dispatchEvent(new Event('qv-print'));
}, true);
)js";

// Styles are set through the object model, which a Content-Security-Policy does not restrict.
constexpr auto helpers = R"js(
const root = document.documentElement;
const body = document.body;

function force(element, styles) {
    for (const [name, value] of Object.entries(styles))
        element.style?.setProperty(name, value, 'important');
}

// Important rules in a layer outrank the page's, however specific those are.
function addRules(tree, rules) {
    const sheet = new (tree.ownerDocument ?? tree).defaultView.CSSStyleSheet();
    sheet.replaceSync(`@layer { ${rules} }`);
    tree.adoptedStyleSheets = [...tree.adoptedStyleSheets, sheet];
}

const isClear = color => /^rgba\(.*, 0\)$/.test(color);
)js";

// Looks for a pane only when the root fits the window, and takes the first match in document
// order, so an outer pane wins over one nested in it. In a window of 1280 by 800 a scrolling pane
// of 1000 by 700 qualifies, as 700000 exceeds half of 1024000; a side bar of 280 by 800 does not.
// The children are measured before the pane and its ancestors are freed, since afterwards their
// old heights are gone. A child that shrinks from 700 pixels to 300 gets its former computed
// height back as min-height.
constexpr auto unrollingScript = R"js(
const fillsWindow = element => element.clientWidth * element.clientHeight > innerWidth * innerHeight / 2;
const scrolls = element => element.scrollHeight > element.clientHeight
    && ['auto', 'scroll'].includes(getComputedStyle(element).overflowY);

const pane = root.scrollHeight <= innerHeight
    && [...root.querySelectorAll('*')].find(element => scrolls(element) && fillsWindow(element));
if (!pane)
    return;

const heights = [...pane.children].map(child => [child, child.offsetHeight, getComputedStyle(child).height]);
for (let element = pane; element; element = element.parentElement) {
    const position = getComputedStyle(element).position;
    if (position === 'fixed' || position === 'absolute')
        force(element, {'position': 'absolute', 'top': getComputedStyle(element).top, 'bottom': 'auto'});
    force(element, {'height': 'max-content', 'max-height': 'none', 'min-height': 'auto', 'min-width': '0',
                    'overflow': 'visible'});
}
// A height that was a percentage of the pane's has lost what it referred to.
for (const [child, , height] of heights.filter(([child, before]) => child.offsetHeight < before))
    force(child, {'min-height': height});
)js";

// plainerStyles() only computes; makePlain() writes, tree by tree, and calls itself for shadow
// roots and for frames whose document it can reach. A pseudo-element has no style attribute, so
// its host is marked with the index of the change: the initial of the first element, at index 1,
// gives the rule [qv-1]::first-letter. Transparent text over a clipped gradient takes the
// gradient's first matching colour, or it would vanish with the background. At a font size of 16px
// a letter spacing of 2px becomes 0.64px. will-change keeps the stacking context that the removed
// filter had created.
constexpr auto plainTextScript = R"js(
function plainerStyles(style, holdsText) {
    const styles = {};
    // Laid out only while it is near the window.
    if (style.contentVisibility === 'auto')
        Object.assign(styles, {'content-visibility': 'visible', 'contain': 'content'});

    // A filter, or a background clipped to the text, turns the text into a picture.
    if (style.filter !== 'none' && holdsText())
        Object.assign(styles, {'filter': 'none', 'will-change': 'filter'});
    const isFilled = !isClear(style.webkitTextFillColor);
    if (style.backgroundClip.includes('text')) {
        styles['background'] = 'none';
        if (!isFilled) {
            styles['-webkit-text-fill-color'] = style.backgroundImage.match(/\b(rgb|oklch|oklab|color)\(.*?\)/)?.[0]
                ?? (isClear(style.backgroundColor) ? 'gray' : style.backgroundColor);
        }
    }

    // An outline, like a shadow, prints its text twice.
    if (parseFloat(style.webkitTextStrokeWidth) > 0) {
        styles['-webkit-text-stroke-width'] = '0';
        if (!isFilled)
            styles['-webkit-text-fill-color'] = style.webkitTextStrokeColor;
    }

    // Readers of PDF take a tenth of the font size for a space between words.
    const widestSpacing = 0.04 * parseFloat(style.fontSize);
    if (parseFloat(style.letterSpacing) > widestSpacing)
        styles['letter-spacing'] = `${widestSpacing}px`;
    return styles;
}

// A large initial stands apart from the rest of its word.
function plainerInitial(element, style) {
    const initial = style.display === 'block' && getComputedStyle(element, '::first-letter');
    if (!initial || (initial.fontSize === style.fontSize && initial.initialLetter === 'normal'))
        return {};
    return {'font-size': 'inherit', 'initial-letter': 'normal', 'float': 'none', 'margin': '0', 'padding': '0'};
}

function makePlain(tree) {
    // All reading comes before any writing, or the styles would be computed anew for every element.
    const changes = [];
    const innerTrees = [];
    for (const element of tree.querySelectorAll('*')) {
        const style = getComputedStyle(element);
        const holdsText = () => element.shadowRoot || element.localName === 'iframe' || /\S/.test(element.textContent);
        changes.push([element, '', plainerStyles(style, holdsText)]);
        changes.push([element, '::first-letter', plainerInitial(element, style)]);
        for (const pseudo of ['::before', '::after']) {
            const added = getComputedStyle(element, pseudo);
            if (/"\s*[^"\s]/.test(added.content))
                changes.push([element, pseudo, plainerStyles(added, () => true)]);
        }
        innerTrees.push(element.shadowRoot ?? element.contentDocument);
    }

    let rules = `*, ::before, ::after {
        text-shadow: none !important; hyphens: none !important; transition: none !important;
    }`;
    for (const [index, [element, pseudo, styles]] of changes.entries()) {
        const declarations = Object.entries(styles).map(([name, value]) => `${name}: ${value} !important;`);
        if (!pseudo) {
            force(element, styles);
        } else if (declarations.length > 0) {
            element.setAttribute(`qv-${index}`, '');
            rules += `[qv-${index}]${pseudo} { ${declarations.join('')} }`;
        }
    }
    addRules(tree, rules);
    innerTrees.filter(Boolean).forEach(makePlain);
}

makePlain(document);
)js";

// Nothing moves until qv-print arrives, and then only once. With a window of 1280 by 800 and a
// height of 5000, the first sheet is 1280 by 800 and the second 1280 by 5000. The root becomes
// 1600 high, of which 800 are a border that fills the blank sheet, so the page starts at the top
// of the second. Order matters: makeBackdrop() reads the root's size and background before
// makeRootAWindow() alters the root. A sticky element that sits at 50 and falls back to 20 when
// made relative is pushed down by 30.
constexpr auto sheetScript = R"js(
function sizeSheets() {
    const marginBoxes = ['top', 'bottom']
        .flatMap(edge => ['left-corner', 'left', 'center', 'right', 'right-corner'].map(at => `${edge}-${at}`))
        .concat(['left', 'right'].flatMap(edge => ['top', 'middle', 'bottom'].map(at => `${edge}-${at}`)));
    addRules(document, `
        @page {
            size: ${windowWidth}px ${height}px !important;
            margin: 0 !important; padding: 0 !important; border: none !important;
            ${marginBoxes.map(box => `@${box} { content: none !important; }`).join('')}
        }
        *, ::before, ::after { page: auto !important; break-before: auto !important; break-after: auto !important; }
        @page :first { size: ${windowWidth}px ${windowHeight}px !important; }`);
}

// They would cling to the edges of the blank sheet. Each keeps the distance that it is pushed down now.
function releaseStickyElements() {
    const topOf = element => element.getBoundingClientRect().top;
    const elements = [...root.querySelectorAll('*')].filter(element => getComputedStyle(element).position === 'sticky');
    const stuckAt = elements.map(topOf);
    elements.forEach(element => force(element, {'position': 'relative', 'inset': 'auto'}));
    const pushes = elements.map((element, index) => Math.max(0, stuckAt[index] - topOf(element)));
    elements.forEach((element, index) => force(element, {'top': `${pushes[index]}px`}));
}

// The background of the root, or else of the body, fills the window. Once the root has changed its shape,
// an element of the root's former size has to stand in.
function makeBackdrop() {
    const paints = style => style.backgroundImage !== 'none' || !isClear(style.backgroundColor);
    const owner = body && !paints(getComputedStyle(root)) ? body : root;
    const style = getComputedStyle(owner);
    const pictureHeight = style.backgroundAttachment.includes('fixed') ? height : root.offsetHeight;

    const backdrop = document.createElement('qv-backdrop');
    force(backdrop, {
        'all': 'initial', 'position': 'absolute', 'z-index': '-2147483648', 'left': '0', 'top': '0',
        'width': `${windowWidth}px`, 'height': `${pictureHeight}px`,
        'border-bottom': `${Math.max(0, height - pictureHeight)}px solid transparent`,
        'color-scheme': getComputedStyle(root).colorScheme,
        'background-color': isClear(style.backgroundColor) ? 'Canvas' : style.backgroundColor,
    });
    for (const name of ['background-image', 'background-position', 'background-size', 'background-repeat'])
        force(backdrop, {[name]: style.getPropertyValue(name)});
    force(owner, {'background': 'none'});
    return backdrop;
}

// The root takes the window's place: a box of its size that holds the fixed elements, is never broken
// across sheets, and lets the rest overflow. Its border pushes all of that past the blank sheet.
function makeRootAWindow() {
    const style = getComputedStyle(root);
    const inset = side => ['margin-@', 'border-@-width', 'padding-@']
        .reduce((sum, name) => sum + parseFloat(style.getPropertyValue(name.replace('@', side))), 0);
    const left = root.getBoundingClientRect().left + scrollX + root.clientLeft + parseFloat(style.paddingLeft);
    const contentWidth = root.offsetWidth - ['Left', 'Right'].reduce(
        (sum, side) => sum + parseFloat(style[`padding${side}`]) + parseFloat(style[`border${side}Width`]), 0);
    const right = Math.max(0, windowWidth - left - contentWidth);

    const bodyHeight = body?.offsetHeight;
    if (body && (style.overflow === 'visible' || body.scrollHeight > body.clientHeight))
        force(body, {'overflow': 'visible'});
    force(root, {
        'margin': '0', 'padding': `${inset('top')}px ${right}px 0 ${left}px`,
        'border': 'none', 'border-top': `${windowHeight}px solid transparent`, 'box-sizing': 'border-box',
        'width': `${windowWidth}px`, 'min-width': '0', 'max-width': 'none',
        'height': `${2 * windowHeight}px`, 'min-height': '0', 'max-height': 'none',
        'contain': 'size layout', 'transform': 'translate(0)', 'overflow': 'visible',
    });
    // A percentage that had nothing to refer to now has the root's height.
    if (body && body.offsetHeight !== bodyHeight)
        force(body, {'height': 'auto', 'min-height': '0', 'flex-shrink': '0'});
}

// At the last moment, so that none of the page's scripts sees its content move and reacts.
addEventListener('qv-print', () => {
    sizeSheets();
    releaseStickyElements();
    const backdrop = makeBackdrop();
    makeRootAWindow();
    root.append(backdrop);
}, {once: true});
)js";

} // namespace

// This script does not go through WebPage::run(), so no function encloses it. With the helpers in
// front, names such as root and body would become globals of the page. It touches nothing but the
// window, so it can run before the document has any content.
QString concealment()
{
    return concealmentScript;
}

QString unrolling()
{
    // The script leaves early by a return when there is no pane, which is legal only because
    // WebPage::run() wraps it in a function. The same wrapping keeps the helpers' constants local;
    // otherwise plainText(), run later on the same page, would declare them a second time and
    // fail.
    return QString(helpers) + unrollingScript;
}

// Most effects are judged element by element at the time of the call, so content that the page
// adds later keeps them. Only shadows, hyphens and transitions are switched off by a rule that
// covers later elements of the same tree too.
QString plainText()
{
    return QString(helpers) + plainTextScript;
}

// The window has to be the size that the tab emulates, because the blank sheet takes this size and
// the root is made to imitate it. The height is that of the second sheet alone and does not
// include the blank one.
QString oneSheet(QSize window, int height)
{
    // The constants stand in front because the script reads them by name. The listener holds on to
    // them after the script has returned, until the page is printed.
    const QString sizes = QString("const windowWidth = %1, windowHeight = %2, height = %3;")
                              .arg(window.width())
                              .arg(window.height())
                              .arg(height);
    return sizes + helpers + sheetScript;
}

} // namespace quorvel::PrintLayout
