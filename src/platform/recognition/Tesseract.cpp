/*
 * Finds the Tesseract library at run time and reads pictures through its C interface. library()
 * resolves the calls once for the whole process, and each Tesseract object sets up an instance of
 * its own with the language packs. read() hands over a picture, has it recognised and lets
 * rowsOf() walk the result word by word, copying everything into Qt types before the library's
 * memory is released.
 */
#include "platform/recognition/Tesseract.h"

#include "platform/Error.h"

#include <QLibrary>
#include <QScopeGuard>

#include <tesseract/capi.h>

#include <mutex>

namespace quorvel::recognition {
namespace {

constexpr int libraryVersion = 5;
constexpr int leptonicaSilence = 6;
constexpr int assumedDotsPerInch = 200;
const QString english = "eng";

/// The calls of the library's C interface, under their own names.
struct Library {
    // Has to stay the first member: the initialisers below run in order of declaration and look
    // their functions up in it.
    QLibrary file{"tesseract", libraryVersion};

    template <typename Function>
    Function* resolve(const char* name)
    {
        const QFunctionPointer function = file.resolve(name);
        if (!function)
            throw Error("Text recognition isn't installed (package libtesseract5)");
        return reinterpret_cast<Function*>(function);
    }

// The type comes from the C header, but decltype doesn't evaluate the function, so the program
// needn't link to the library. A missing function throws, so no half-filled Library is ever used.
#define QUORVEL_RESOLVE(name) decltype(::name)* const name = resolve<decltype(::name)>(#name)
    QUORVEL_RESOLVE(TessBaseAPIClear);
    QUORVEL_RESOLVE(TessBaseAPICreate);
    QUORVEL_RESOLVE(TessBaseAPIDelete);
    QUORVEL_RESOLVE(TessBaseAPIGetIterator);
    QUORVEL_RESOLVE(TessBaseAPIGetLoadedLanguagesAsVector);
    QUORVEL_RESOLVE(TessBaseAPIInit2);
    QUORVEL_RESOLVE(TessBaseAPIRecognize);
    QUORVEL_RESOLVE(TessBaseAPISetImage);
    QUORVEL_RESOLVE(TessBaseAPISetPageSegMode);
    QUORVEL_RESOLVE(TessBaseAPISetSourceResolution);
    QUORVEL_RESOLVE(TessBaseAPISetVariable);
    QUORVEL_RESOLVE(TessDeleteText);
    QUORVEL_RESOLVE(TessDeleteTextArray);
    QUORVEL_RESOLVE(TessPageIteratorBaseline);
    QUORVEL_RESOLVE(TessPageIteratorBoundingBox);
    QUORVEL_RESOLVE(TessPageIteratorIsAtBeginningOf);
    QUORVEL_RESOLVE(TessResultIteratorDelete);
    QUORVEL_RESOLVE(TessResultIteratorGetPageIteratorConst);
    QUORVEL_RESOLVE(TessResultIteratorGetUTF8Text);
    QUORVEL_RESOLVE(TessResultIteratorNext);
#undef QUORVEL_RESOLVE

    // These two belong to libraries that Tesseract brings along; it may be built without the second.
    int (*const setMessageSeverity)(int) = resolve<int(int)>("setMsgSeverity");
    // Looked up without resolve(), which would throw where it is missing. It may be null, so test
    // it before a call.
    void (*const setParallelLevels)(int)
        = reinterpret_cast<void (*)(int)>(file.resolve("omp_set_max_active_levels"));
};

// A static local is initialised once even if several threads arrive together. If that throws, the
// next call tries again.
const Library& library()
{
    static const Library loaded;
    return loaded;
}

// The array ends with a null pointer. It and its strings belong to the library's allocator, so the
// names are copied before it is freed.
QStringList loadedLanguages(const TessBaseAPI* instance)
{
    QStringList languages;
    char** const names = library().TessBaseAPIGetLoadedLanguagesAsVector(instance);
    for (char** name = names; *name; ++name)
        languages += QString::fromUtf8(*name);
    library().TessDeleteTextArray(names);
    return languages;
}

Word wordAt(const TessResultIterator* result, const TessPageIterator* place)
{
    char* const text = library().TessResultIteratorGetUTF8Text(result, tesseract::RIL_WORD);
    Word word;
    word.text = QString::fromUtf8(text).trimmed();
    library().TessDeleteText(text);

    int left = 0, top = 0, right = 0, bottom = 0;
    library().TessPageIteratorBoundingBox(place, tesseract::RIL_WORD, &left, &top, &right, &bottom);
    word.box = QRectF(QPointF(left, top), QPointF(right, bottom));

    int startY = bottom, endY = bottom;
    // This overwrites `left` and `right` with the ends of the baseline, so the box must be built
    // before. A slanting baseline from 40 to 42 is stored as 41.
    library().TessPageIteratorBaseline(place, tesseract::RIL_WORD, &left, &startY, &right, &endY);
    word.baseline = (startY + endY) / 2.0;
    return word;
}

QList<Row> rowsOf(TessResultIterator* result)
{
    // The first row is there before any line begins, so last() is valid for every word. Rows left
    // empty are removed at the end.
    QList<Row> rows(1);
    // A view of the same iterator: it moves along with `result` and must not be deleted
    // separately.
    const TessPageIterator* const place = library().TessResultIteratorGetPageIteratorConst(result);
    do {
        if (library().TessPageIteratorIsAtBeginningOf(place, tesseract::RIL_TEXTLINE))
            rows.emplace_back();
        if (const Word word = wordAt(result, place); !word.text.isEmpty() && !word.box.isEmpty())
            rows.last() += word;
    } while (library().TessResultIteratorNext(result, tesseract::RIL_WORD));
    rows.removeIf([](const Row& row) { return row.isEmpty(); });
    return rows;
}

} // namespace

Tesseract::Tesseract()
    : m_instance(library().TessBaseAPICreate(), library().TessBaseAPIDelete)
{
    TessBaseAPI* const instance = m_instance.get();

    // Its own threads would fight with ours, and make it five times slower.
    if (library().setParallelLevels)
        library().setParallelLevels(0);

    // Both settings hold for the whole process, so the first instance makes them for all, before
    // loading packs can print anything.
    static std::once_flag silenced;
    std::call_once(silenced, [instance] {
        library().setMessageSeverity(leptonicaSilence);
        library().TessBaseAPISetVariable(instance, "debug_file", "/dev/null");
    });

    // Packs that are not installed are passed over.
    const QByteArray languages = wantedLanguages(QLocale::system()).join('+').toUtf8();
    // Initialising can succeed with another pack alone, so English is checked separately. If this
    // throws, m_instance is already complete and deletes the instance.
    if (library().TessBaseAPIInit2(instance, nullptr, languages, tesseract::OEM_LSTM_ONLY) != 0
        || !loadedLanguages(instance).contains(english))
        throw Error("Text recognition isn't installed (package tesseract-ocr-eng)");

    library().TessBaseAPISetVariable(instance, "tessedit_do_invert", "0");
}

QList<Row> Tesseract::read(const QImage& picture, Layout layout)
{
    TessBaseAPI* const instance = m_instance.get();
    // Made before the picture is set, so that it also runs when recognition throws. `result` is
    // declared later and so destroyed earlier, while the data it points into still exists.
    const auto forgetPicture = qScopeGuard([instance] { library().TessBaseAPIClear(instance); });

    library().TessBaseAPISetPageSegMode(
        instance, layout == Layout::plain ? tesseract::PSM_SINGLE_BLOCK : tesseract::PSM_AUTO);
    // One byte per pixel. QImage pads its lines to multiples of four bytes, so a width of 101 has
    // a stride of 104.
    library().TessBaseAPISetImage(instance, picture.constBits(), picture.width(), picture.height(), 1,
                                  int(picture.bytesPerLine()));
    library().TessBaseAPISetSourceResolution(instance, assumedDotsPerInch);
    if (library().TessBaseAPIRecognize(instance, nullptr) != 0)
        throw Error("Text recognition failed");

    const std::unique_ptr<TessResultIterator, void (*)(TessResultIterator*)> result(
        library().TessBaseAPIGetIterator(instance), library().TessResultIteratorDelete);
    return result ? rowsOf(result.get()) : QList<Row>();
}

QStringList Tesseract::wantedLanguages(const QLocale& locale)
{
    // The packs mostly go by the terminological codes, such as "deu" rather than "ger". Chinese
    // and Norwegian are named differently and are set by hand below.
    QString own = QLocale::languageToCode(locale.language(), QLocale::ISO639Part2T);
    if (locale.language() == QLocale::Chinese)
        own = locale.script() == QLocale::TraditionalHanScript ? "chi_tra" : "chi_sim";
    else if (locale.language() == QLocale::NorwegianBokmal || locale.language() == QLocale::NorwegianNynorsk)
        own = "nor";
    else if (locale.language() == QLocale::C)
        own = english;

    QStringList languages{own, english, "fra", "deu"};
    // Keeps the first of equal entries, so the order of preference survives: a French locale gives
    // fra, eng, deu and an English one eng, fra, deu.
    languages.removeDuplicates();
    return languages;
}

} // namespace quorvel::recognition
