/*
 * Builds every data file the program needs from Unihan dictionary data, an essay and fonts.
 * `generate` reads two bzip2 Unihan files and the essay, then builds a CodeScheme from the
 * four-corner codes and from the essay's words mapped through the simplified variants. From that
 * scheme it chooses code books, draws pictures and adds the bundled articles to form the lessons.
 * It then writes the lesson database and a teacher word list into the program folder, the input
 * method's code and user-word files into the system folder, and a registry hive value naming the
 * input method. The first failing step stops the chain with `*error` set.
 */
#include "data/generator.h"

#include "data/codefiles.h"
#include "data/codescheme.h"
#include "data/lessondb.h"
#include "data/lessons.h"
#include "data/pictures.h"
#include "data/sources.h"
#include "platform/atomicfile.h"
#include "platform/codefile.h"
#include "platform/imelookup.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>

namespace datagen {

namespace {

// The first 200 remaining words go to the user-word files and teacherWordList starts after them,
// so the two lists never share a position of the list.
constexpr int kUserWords = 200;
constexpr int kTeacherWords = 100;
// Counted in QString units, so a word of four BMP characters has size 4 and qualifies.
constexpr int kTeacherWordMinLength = 4;

// The keyboard-layouts key with this layout's fixed id appended, under which the display name is
// stored.
const QByteArray kLayoutKey = QByteArray(platform::kKeyboardLayoutsKey) + "E0200804";

// `error` must point to a string, since it is written without a check. Follows links, so a linked
// file is replaced at the end of its chain.
bool writeFile(const QString& path, const QByteArray& contents, QString* error)
{
    QString why;
    if (platform::writeFileAtomically(path, contents, platform::Links::Follow, &why))
        return true;
    *error = QStringLiteral("cannot write %1: %2").arg(path, why);
    return false;
}

// Each entry gives one GBK text under its code, and a second with the same bytes under its short
// code when it has one.
QList<CodedText> codeFileEntries(const QList<CodedEntry>& entries)
{
    QList<CodedText> texts;
    for (const CodedEntry& entry : entries) {
        const QByteArray gbk = toGbk(entry.text);
        texts.append({entry.code, gbk});
        if (!entry.shortCode.isEmpty())
            texts.append({entry.shortCode, gbk});
    }
    return texts;
}

bool writeInputMethodFiles(const CodeScheme& scheme, const QString& systemFolder, QString* error)
{
    const QByteArray codeFile =
        buildCodeFile(codeFileEntries(scheme.characters()), codeFileEntries(scheme.words()),
                      toGbk(platform::imeDisplayName()));
    QList<platform::codefile::UserWordContents> userWords;
    // `first()` is given at most the list's size, because QList does not allow asking for more
    // than it holds. With 150 remaining words, all 150 become user words.
    for (const CodedEntry& word :
         scheme.remainingWords().first(std::min<qsizetype>(kUserWords, scheme.remainingWords().size())))
        userWords.append({platform::codefile::asciiCodeField(word.code.toLatin1()), toGbk(word.text)});
    const QByteArray userWordFile = platform::codefile::writeUserWordFile(userWords);
    // Both user-word names get the same bytes, as both code-file names do.
    const QDir dir(systemFolder);
    // Both editions of the input method read the same codes here.
    return writeFile(dir.filePath(QStringLiteral("orvesk.mb")), codeFile, error) &&
           writeFile(dir.filePath(QStringLiteral("orveske.mb")), codeFile, error) &&
           writeFile(dir.filePath(QStringLiteral("ZDY.TXT")), userWordFile, error) &&
           writeFile(dir.filePath(QStringLiteral("ZDYgbk.TXT")), userWordFile, error);
}

// Long words the code file lacks: what a teacher adds for the segmentation.
QByteArray teacherWordList(const CodeScheme& scheme)
{
    QList<QByteArray> words;
    // `mid(200)` on a list of 200 or fewer words is empty, giving an empty word list. Short words
    // are skipped without counting, and the loop stops at 100 accepted.
    for (const CodedEntry& word : scheme.remainingWords().mid(kUserWords)) {
        if (words.size() == kTeacherWords)
            break;
        if (word.text.size() >= kTeacherWordMinLength)
            words.append(toGbk(word.text));
    }
    return platform::codefile::writeWordList(words);
}

bool registerInputMethod(const QString& systemFolder, QString* error)
{
    qputenv("TALVOREN_SYSTEM_DIR", QFile::encodeName(systemFolder));
    platform::RegistryHive hive;
    // REG_SZ as Windows stores it: the text's bytes and the terminating NUL.
    hive.setValue(kLayoutKey, platform::kLayoutTextValue,
                  {platform::REG_SZ, toGbk(platform::imeDisplayName()) + '\0'});
    // Saved to the file that stands for HKEY_LOCAL_MACHINE. A failed save leaves its reason in
    // `*error`.
    return hive.save(platform::hiveFilePath(platform::HKEY_LOCAL_MACHINE), error);
}

bool readArticles(QList<Article>* articles, QString* error)
{
    // A Qt resource path, so the articles are read from inside the executable rather than from
    // disk.
    QFile file(QStringLiteral(":/datagen/articles.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the articles are missing from the tool");
        return false;
    }
    *articles = parseArticles(QString::fromUtf8(file.readAll()));
    return true;
}

} // namespace

bool generate(const GeneratorOptions& options, QString* error)
{
    // mkpath also creates missing parents and succeeds for a folder that already exists.
    if (!QDir().mkpath(options.programFolder) || !QDir().mkpath(options.systemFolder)) {
        *error = QStringLiteral("cannot create %1 or %2").arg(options.programFolder, options.systemFolder);
        return false;
    }
    const QDir unihanFolder(options.unihanFolder);
    QByteArray fourCorner;
    QByteArray variants;
    QByteArray essayText;
    // Short-circuit order: the first file that cannot be read ends the run, with its reader having
    // set `*error`.
    if (!readBzip2File(unihanFolder.filePath(QStringLiteral("Unihan_DictionaryLikeData.txt.bz2")),
                       &fourCorner, error) ||
        !readBzip2File(unihanFolder.filePath(QStringLiteral("Unihan_Variants.txt.bz2")), &variants, error) ||
        !readFile(options.essayFile, &essayText, error))
        return false;
    const CodeScheme scheme(parseFourCornerCodes(fourCorner),
                            parseEssay(essayText, parseSimplifiedVariants(variants)));

    // The font must load before any picture is drawn.
    PictureMaker maker;
    if (!maker.loadFont(options.fontFiles, error))
        return false;
    // Code books are chosen first, then pictures are drawn into those lessons, then articles are
    // added.
    Lessons lessons = chooseCodeBooks(scheme);
    drawPictures(scheme, maker, &lessons);
    if (!readArticles(&lessons.articles, error))
        return false;

    const QDir program(options.programFolder);
    // Files are written in this order and not rolled back, so a failure partway leaves the earlier
    // files already written.
    return writeLessonDatabase(program.filePath(QStringLiteral("talvorendb.dat")), lessons, error) &&
           writeFile(program.filePath(QStringLiteral("usercibiao.TXT")), teacherWordList(scheme), error) &&
           writeInputMethodFiles(scheme, options.systemFolder, error) &&
           registerInputMethod(options.systemFolder, error);
}

} // namespace datagen
