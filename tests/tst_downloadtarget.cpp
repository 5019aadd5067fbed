/*
 * Tests DownloadTarget's two duties: reducing a proposed name to a plain file name, and handling
 * the partial file a download is written to. plainFileName is checked against fixed expected
 * results, then against every entry of nameProperties on fixed hostile names, then against each
 * entry on names built by property::Run from the pieces below. partialPath, replaceTarget and
 * discard are checked in temporary folders by writing files and listing what is left, hidden
 * entries included, so a stray partial file shows up as a failure.
 */
#include "PropertyRun.h"
#include "browser/DownloadTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>

// Where a download is written while it runs, and what name it may have.
class tst_DownloadTarget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainFileName_data();
    void plainFileName();
    void nastyNamesKeepEveryProperty_data();
    void nastyNamesKeepEveryProperty();
    void reducedNamesKeepTheProperty_data();
    void reducedNamesKeepTheProperty();
    void completeDownloadReplacesTheOldFile();
    void unfinishedDownloadLeavesNothing();
    void pathsNoFileSystemTakesFailWithTheirReason_data();
    void pathsNoFileSystemTakesFailWithTheirReason();

private:
    static void write(const QString& path, const QByteArray& content);
    static QByteArray read(const QString& path);
};

namespace {

// What every reduced name is; true when the reduced name has the property.
using NameProperty = std::function<bool(const QString& reduced)>;

// Judges only the stem before the first dot, with trailing blanks dropped and upper-cased. For
// example, "nul .txt" gives "nul " then "NUL", a device; "COM10.txt" gives a five-letter stem, so
// it is not one.
bool isDeviceName(const QString& name)
{
    QString stem = name.section(u'.', 0, 0);
    while (!stem.isEmpty() && stem.back() == u' ')
        stem.chop(1);
    stem = stem.toUpper();
    if (QStringList{u"CON"_qs, u"PRN"_qs, u"AUX"_qs, u"NUL"_qs}.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(u"COM") || stem.startsWith(u"LPT")) &&
           QStringView(u"0123456789¹²³").contains(stem.at(3));
}

// reducedNamesKeepTheProperty_data makes one row per entry by index, so an entry added here is
// also run on 1500 generated names.
const std::pair<const char*, NameProperty> nameProperties[] = {
    {"never empty", [](const QString& reduced) { return !reduced.isEmpty(); }},
    {"never a path",
     [](const QString& reduced) {
         // A leading dot is refused too, which covers "." and hidden names.
         return !reduced.contains(u'/') && !reduced.contains(u'\\') && reduced != u".." &&
                !reduced.startsWith(u'.');
     }},
    {"nothing invisible",
     [](const QString& reduced) {
         // Code points rather than code units, so an emoji's surrogate pair is judged as one
         // character.
         const QList<uint> codes = reduced.toUcs4();
         return std::none_of(codes.begin(), codes.end(), [](uint code) {
             const auto category = QChar::category(char32_t(code));
             return category == QChar::Other_Control || category == QChar::Other_Format ||
                    category == QChar::Other_Surrogate || category == QChar::Separator_Line ||
                    category == QChar::Separator_Paragraph;
         });
     }},
    {"a name Windows takes",
     [](const QString& reduced) {
         // Trailing dots and blanks count because Windows drops them, so a name like "报表.csv. "
         // would be saved under another name.
         return !isDeviceName(reduced) && !reduced.endsWith(u'.') && !reduced.endsWith(u' ') &&
                std::none_of(reduced.begin(), reduced.end(), [](QChar c) {
                    return QStringView(u"<>:\"|?*").contains(c) || c.unicode() < 0x20;
                });
     }},
    {"at most 255 bytes of valid text",
     [](const QString& reduced) {
         // Both limits are checked because emoji take four UTF-8 bytes but only two code units. A
         // lone surrogate half does not survive the UTF-8 round trip, so this also catches broken
         // text.
         const QByteArray utf8 = reduced.toUtf8();
         return utf8.size() <= 255 && reduced.size() <= 255 && QString::fromUtf8(utf8) == reduced;
     }},
    {"the same when reduced again",
     [](const QString& reduced) { return DownloadTarget::plainFileName(reduced) == reduced; }},
};

// Pieces of names as servers and pages propose them, hostile ones above all.
QString namePiece(property::Run& run)
{
    // Hostile pieces: dots and separators, device names, misleading extensions, multi-unit emoji
    // sequences, invisible and direction marks, percent-encoded forms and the characters Windows
    // refuses.
    static const QString pieces[] = {
        u"."_qs,      u".."_qs,       u"/"_qs,        u"\\"_qs,         u" "_qs,
        u"\u3000"_qs, u"CON"_qs,      u"lpt1"_qs,     u"com\u00b9"_qs,  u".txt"_qs,
        u".pdf"_qs,   u".desktop"_qs, u"客户资料"_qs, u"😀"_qs,          u"👨\u200d👩\u200d👧"_qs,
        u"🇨🇳"_qs,     u"👍🏽"_qs, u"e\u0301"_qs,  u"\u202e"_qs,     u"\u2066"_qs,
        u"\u200b"_qs, u"\u061c"_qs,   u"\ufeff"_qs,   u"\U000e0041"_qs, u"%F0%9F%98%80"_qs,
        u"%2F"_qs,    u"%00"_qs,      u"<>:\"|?*"_qs};
    // Six kinds of piece, each equally likely: case 5 falls to default.
    switch (run.below(6)) {
    case 0:
        return pieces[run.below(std::size(pieces))];
    case 1: {
        // Any code point of any plane, surrogates as single code units included.
        const auto code = char32_t(run.below(0x110000));
        // Below 0x10000 a single code unit is built, so values from 0xD800 to 0xDFFF give lone
        // surrogate halves.
        return code > 0xFFFF ? QString::fromUcs4(&code, 1) : QString(QChar(char16_t(code)));
    }
    case 2:
        // Combining marks, many on one letter.
        return QString(qsizetype(1 + run.below(39)), QChar(char16_t(0x300 + run.below(0x70))));
    case 3:
        // One printable ASCII character, 0x20 to 0x7E.
        return QString(QChar(char16_t(0x20 + run.below(0x7F - 0x20))));
    case 4:
        // One CJK ideograph from 0x4E00 up to, but not including, 0x9FA5.
        return QString(QChar(char16_t(0x4E00 + run.below(0x9FA5 - 0x4E00))));
    default: {
        // A long run of one piece.
        const QString piece = pieces[run.below(std::size(pieces))];
        // Between 1 and 119 repeats; for example, "CON" repeated 119 times is 357 code units, past
        // every length limit.
        return piece.repeated(qsizetype(1 + run.below(119)));
    }
    }
}

QString generatedName(property::Run& run)
{
    QString name;
    // Between 1 and 29 pieces, and in about one name in eight the result is decoded once from
    // percent-encoding.
    for (std::size_t count = 1 + run.below(29); count > 0; --count)
        name += namePiece(run);
    // Now and then as a server would send it percent-encoded, decoded once.
    if (run.below(8) == 0)
        name = QUrl::fromPercentEncoding(name.toUtf8());
    return name;
}

// The text's code units in hexadecimal, the first hundred of them.
QString codeUnits(const QString& text)
{
    // Hexadecimal makes invisible and lone-surrogate units visible in failure messages.
    QStringList units;
    for (QChar c : QStringView(text).left(100))
        units << QString::number(c.unicode(), 16);
    if (text.size() > 100)
        units << u"… (%1 in all)"_qs.arg(text.size());
    return units.join(u' ');
}

} // namespace

void tst_DownloadTarget::plainFileName_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << u"客户资料.csv"_qs << u"客户资料.csv"_qs;
    // Only the last path part is kept, and its leading dots go: ".bashrc" becomes "bashrc".
    QTest::newRow("folders") << u"../../.bashrc"_qs << u"bashrc"_qs;
    QTest::newRow("absolute") << u"/etc/cron.d/job"_qs << u"job"_qs;
    QTest::newRow("windows folders") << u"..\\..\\Startup\\run.bat"_qs << u"run.bat"_qs;
    QTest::newRow("leading dots") << u"...profile"_qs << u"profile"_qs;
    QTest::newRow("trailing dots and blanks") << u"报表.csv. . "_qs << u"报表.csv"_qs;
    // The seven refused characters become '_', while the control character before ".txt" is
    // dropped rather than replaced.
    QTest::newRow("refused characters")
        << u"a<b>c:d\"e|f?g*h\x01.txt"_qs << u"a_b_c_d_e_f_g_h.txt"_qs;
    // A device name is kept, but made harmless by a leading '_'.
    QTest::newRow("device name") << u"CON.txt"_qs << u"_CON.txt"_qs;
    QTest::newRow("device name in lower case") << u"lpt1"_qs << u"_lpt1"_qs;
    QTest::newRow("not a device") << u"COM10.txt"_qs << u"COM10.txt"_qs;
    // When nothing is left, a fixed fallback name is used, the same as for an empty name.
    QTest::newRow("nothing left") << u"../.."_qs << u"下载"_qs;
    QTest::newRow("empty") << QString() << u"下载"_qs;
}

void tst_DownloadTarget::plainFileName()
{
    QFETCH(QString, proposed);
    QFETCH(QString, name);
    QCOMPARE(DownloadTarget::plainFileName(proposed), name);
}

void tst_DownloadTarget::nastyNamesKeepEveryProperty_data()
{
    QTest::addColumn<QString>("proposed");
    const QString emoji = u"a"_qs + u"😀"_qs.repeated(50) + u".txt"_qs;
    QTest::newRow("emoji past the length limit") << emoji;
    QTest::newRow("emoji past the limit, percent-encoded")
        << QUrl::fromPercentEncoding("a" + QByteArray("%F0%9F%98%80").repeated(50) + ".txt");
    QTest::newRow("direction override") << u"report\u202Efdp.desktop"_qs;
    QTest::newRow("isolates and zero widths") << u"\u2066inv\u200Boice\u2069\u200F.exe\u061C"_qs;
    QTest::newRow("byte order mark and tags") << u"\uFEFF\U000E0041bill.pdf"_qs;
    // A paired emoji, then a lone low half, 'a' and a lone high half.
    QTest::newRow("halves of surrogate pairs") << u"\xD83D\xDE00\xDE00"
                                                  u"a\xD83D"_qs;
    QTest::newRow("family emoji past the limit") << u"👨\u200d👩\u200d👧"_qs.repeated(40);
    // One visible character of 1001 code units, so any length cut must not split it.
    QTest::newRow("one letter, a thousand marks") << u"e"_qs + QString(1000, QChar(0x301));
    QTest::newRow("device behind a long character")
        << u"CON"_qs + QString(300, QChar(0x301)) + u".txt"_qs;
    // Trailing blanks on the stem still make it a device name.
    QTest::newRow("device with blanks") << u"nul .txt"_qs;
    QTest::newRow("long extension") << u"a."_qs + QString(300, u'x');
    QTest::newRow("only formatting") << u"\u202E\u200B\uFEFF"_qs;
    QTest::newRow("line breaks") << u"a\nb\u2028c\u2029d\r.txt"_qs;
    QTest::newRow("cut among emoji with modifiers")
        << u"o\u7cbe\U000D8F9A\u09CE"_qs + QString(115, u'.') + u"👍🏽"_qs.repeated(48) +
               u"\U000F61B8\U000D5762"_qs;
}

// The fixed names known to have broken names, each with every property.
void tst_DownloadTarget::nastyNamesKeepEveryProperty()
{
    QFETCH(QString, proposed);
    // Each property is checked on the same reduced name; the message gives the property and both
    // names as code units.
    const QString reduced = DownloadTarget::plainFileName(proposed);
    for (const auto& [property, holds] : nameProperties) {
        QVERIFY2(holds(reduced),
                 qPrintable(u"%1: %2 from %3"_qs.arg(QString::fromLatin1(property),
                                                     codeUnits(reduced), codeUnits(proposed))));
    }
}

void tst_DownloadTarget::reducedNamesKeepTheProperty_data()
{
    QTest::addColumn<int>("property");
    for (int i = 0; i < int(std::size(nameProperties)); ++i)
        QTest::newRow(nameProperties[i].first) << i;
}

// Each property on names from the generator.
void tst_DownloadTarget::reducedNamesKeepTheProperty()
{
    QFETCH(int, property);
    const auto& [name, holds] = nameProperties[property];
    // The message gives run.seed() with both names, after run.report().
    property::Run run(std::string("reduced download names: ") + name, 1500);
    while (run.next()) {
        const QString proposed = generatedName(run);
        const QString reduced = DownloadTarget::plainFileName(proposed);
        if (!holds(reduced)) {
            run.report();
            QFAIL(qPrintable(u"seed %1: %2 from %3"_qs.arg(
                QString::number(run.seed()), codeUnits(reduced), codeUnits(proposed))));
        }
    }
}

void tst_DownloadTarget::write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failed QVERIFY returns from this helper only, so the calling test goes on and fails at its
    // next check.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray tst_DownloadTarget::read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a comparison fails rather than the test
    // stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DownloadTarget::completeDownloadReplacesTheOldFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"客户资料.csv"_qs);
    write(target, "old");
    const QString partial = DownloadTarget::partialPath(target);
    // The partial file sits in the target's own folder, is not the target, does not yet exist, and
    // is hidden by a leading dot.
    QCOMPARE(QFileInfo(partial).absolutePath(), QFileInfo(target).absolutePath());
    QVERIFY(partial != target && !QFileInfo::exists(partial));
    QVERIFY(QFileInfo(partial).fileName().startsWith(u'.'));
    write(partial, "new");
    QString error;
    QVERIFY2(DownloadTarget::replaceTarget(partial, target, &error), qPrintable(error));
    QCOMPARE(read(target), QByteArray("new"));
    // Only the target is left, so the partial file was moved onto it, not copied.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"客户资料.csv"_qs});
}

void tst_DownloadTarget::unfinishedDownloadLeavesNothing()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"客户资料.csv"_qs);
    write(target, "old");
    const QString partial = DownloadTarget::partialPath(target);
    write(partial, "half");
    // A leftover partial + ".download" is written too; the listing below shows that discard
    // removes it as well.
    write(partial + u".download"_qs, "half");
    DownloadTarget::discard(partial);
    QCOMPARE(read(target), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"客户资料.csv"_qs});
    // A folder in the way: the old file stays, the partial one goes.
    const QString folder = dir.filePath(u"报表"_qs);
    // The child keeps the folder from being empty, so replacing it must fail.
    QVERIFY(QDir().mkpath(QDir(folder).filePath(u"inner"_qs)));
    const QString another = DownloadTarget::partialPath(folder);
    write(another, "new");
    QString error;
    // The failure carries its reason, the partial file is removed, and the folder stays.
    QVERIFY(!DownloadTarget::replaceTarget(another, folder, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(another));
    QVERIFY(QFileInfo(folder).isDir());
}

void tst_DownloadTarget::pathsNoFileSystemTakesFailWithTheirReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("half a surrogate pair") << u"a\xD83D.txt"_qs;
    // 100 emoji make 404 UTF-8 bytes, past the 255 a name may have.
    QTest::newRow("longer than a name may be") << u"😀"_qs.repeated(100) + u".txt"_qs;
}

// A target no file system takes is a failure with its reason, never an exception, and the
// download's partial file goes.
void tst_DownloadTarget::pathsNoFileSystemTakesFailWithTheirReason()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString target = dir.filePath(name);
    const QString partial = DownloadTarget::partialPath(target);
    // partialPath must stay within 255 bytes even when the target's name does not.
    QVERIFY(QFileInfo(partial).fileName().toUtf8().size() <= 255);
    write(partial, "new");
    QVERIFY(QFileInfo::exists(partial));
    QString error;
    const bool replaced = DownloadTarget::replaceTarget(partial, target, &error);
    QVERIFY(replaced || !error.isEmpty());
    const QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // On success only the target is left; on failure nothing is, the partial file included.
    QCOMPARE(left.size(), replaced ? 1 : 0);
}

QTEST_GUILESS_MAIN(tst_DownloadTarget)
#include "tst_downloadtarget.moc"
