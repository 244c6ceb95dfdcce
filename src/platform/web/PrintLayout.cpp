#include "platform/web/PrintLayout.h"

namespace quorvel::PrintLayout {
namespace {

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
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(`@layer { ${rules} }`);
    tree.adoptedStyleSheets = [...tree.adoptedStyleSheets, sheet];
}

const isClear = color => /^rgba\(.*, 0\)$/.test(color);
)js";

constexpr auto textRules = R"js(
// A shadow prints its text twice. A filter, or a background clipped to the text, turns it into a picture.
function keepTextReal(tree) {
    addRules(tree, `*, ::before, ::after {
        text-shadow: none !important; transition: none !important;
        page: auto !important; break-before: auto !important; break-after: auto !important;
    }`);

    // All reading comes before any writing, or the styles would be computed anew for every element.
    const changes = [];
    for (const element of tree.querySelectorAll('*')) {
        if (element.shadowRoot)
            keepTextReal(element.shadowRoot);
        const style = getComputedStyle(element);
        if (style.filter !== 'none' && (element.shadowRoot || /\S/.test(element.textContent)))
            changes.push([element, {'filter': 'none', 'will-change': 'filter'}]);
        if (style.backgroundClip.includes('text')) {
            const paint = style.backgroundImage.match(/\b(rgb|oklch|oklab|color)\([^)]*\)/)?.[0]
                ?? (isClear(style.backgroundColor) ? 'gray' : style.backgroundColor);
            const fill = isClear(style.webkitTextFillColor) ? paint : style.webkitTextFillColor;
            changes.push([element, {'background': 'none', '-webkit-text-fill-color': fill}]);
        }
    }
    for (const [element, styles] of changes)
        force(element, styles);
}
)js";

constexpr auto sheetRules = R"js(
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
        @page :first { size: ${windowWidth}px ${windowHeight}px !important; }`);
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
    keepTextReal(document);
    sizeSheets();
    const backdrop = makeBackdrop();
    makeRootAWindow();
    root.append(backdrop);
}, {once: true});
)js";

} // namespace

QString concealment()
{
    return concealmentScript;
}

QString preparation(QSize window, int height)
{
    const QString sizes = QString("const windowWidth = %1, windowHeight = %2, height = %3;")
                              .arg(window.width())
                              .arg(window.height())
                              .arg(height);
    return sizes + helpers + textRules + sheetRules;
}

} // namespace quorvel::PrintLayout
