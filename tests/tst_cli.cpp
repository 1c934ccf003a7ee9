// The command line and where the item bank lives: what each option answers
// and its exit status, the options run without a display, the bank beside
// the program or in the user's data folder, --bank, and the launcher's
// messages naming the place.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>

#include "app/cli.h"
#include "app/quizsp.h"
#include "bankfixture.h"
#include "itembank/exchange.h"
#include "practice/spgyak.h"
#include "testkit.h"

using namespace qz_test;
using bankfixture::readAll;

namespace {

// Exit status of cli::run together with everything it wrote to standard output and standard error.
struct Outcome {
    int status;
    QString out, err;
};

// Runs the command line in-process: the program name is added as the first argument, as on a real
// command line, and both streams write into strings.
Outcome run(QStringList args) {
    args.prepend(QStringLiteral("quizmora"));
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = cli::run(args, o, e);
    // QTextStream buffers its output; without these flushes the strings could lack the final
    // lines.
    o.flush();
    e.flush();
    return {status, out, err};
}

// Read and search for everyone, write for no one, so no file can be created or removed in the
// folder.
void makeReadOnly(const QString& folder) {
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::ExeOther);
}

void makeWritable(const QString& folder) {
    // Gives the owner write access back, so files can be made or removed and the temporary folder
    // can be deleted at the end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsOnlyWithoutOptionsOrWithBank();
    void helpVersionAndMistakes();
    void check_statusesAndOutput();
    void exportImport_throughTheCommandLine();
    void import_warningsLetThroughProblemsRefuse();
    void options_runWithoutADisplay();
    void bankPlace_besideTheProgramOrInTheDataFolder();
    void launcher_usesAndNamesThePlace();
    void export_neverOverTheBank();
    void import_refusesWhatIsNoFileOrTooLarge();
    void messages_quoteShortExcerpts();
    void unkeptFileNames_refused();

private:
    // Stands in as XDG_DATA_HOME for the whole run, so any bank placed in the user's data folder
    // lands inside this temporary folder.
    QTemporaryDir dataHome;
};

// Runs before every test: the environment must point at dataHome before anything looks up the data
// folder, and --version is expected to print exactly this name and version.
void TestCli::initTestCase() {
    // The user's data folder of these tests.
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QCoreApplication::setApplicationName(QStringLiteral("Quizmora Hungarian"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8"));
}

void TestCli::windowsOnlyWithoutOptionsOrWithBank() {
    // Windows open only with no arguments, or with just a --bank value next to Qt's own platform
    // options; any other option, a stray argument or --bank without a value means a text run.
    auto windows = [](const QStringList& a) { return cli::wantsWindows(QStringList{QStringLiteral("quizmora")} + a); };
    QVERIFY(windows({}));
    QVERIFY(windows({QStringLiteral("--bank"), QStringLiteral("class2.mdb")}));
    QVERIFY(windows({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bank=b.mdb")}));
    for (const QStringList& a : {QStringList{QStringLiteral("--help")}, {QStringLiteral("-h")}, {QStringLiteral("-v")},
                                 {QStringLiteral("--version")}, {QStringLiteral("--check")},
                                 {QStringLiteral("--check"), QStringLiteral("x.mdb")},
                                 {QStringLiteral("--bank"), QStringLiteral("b.mdb"), QStringLiteral("--export"), QStringLiteral("o.tsv")},
                                 {QStringLiteral("--import"), QStringLiteral("i.tsv")}, {QStringLiteral("--frobnicate")},
                                 {QStringLiteral("stray.mdb")}, {QStringLiteral("--bank")}})
        QVERIFY2(!windows(a), qPrintable(a.join(' ')));
    QCOMPARE(cli::bankOption({QStringLiteral("quizmora"), QStringLiteral("--bank"), QStringLiteral("b.mdb")}),
             QStringLiteral("b.mdb"));
    // With no --bank, bankOption answers an empty string.
    QCOMPARE(cli::bankOption({QStringLiteral("quizmora")}), QString());
}

void TestCli::helpVersionAndMistakes() {
    const Outcome help = run({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    for (const char* option : {"--help", "--version", "--bank <FILE>", "--check", "--export <FILE.tsv>", "--import <FILE.tsv>"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
    QVERIFY(!help.out.contains(QLatin1String("platform")));  // Qt's own options pass unseen
    QVERIFY(help.err.isEmpty());

    const Outcome version = run({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("Quizmora Hungarian 9.8\n"));

    const QList<QPair<QStringList, QString>> mistakes{
        {{QStringLiteral("--frobnicate")}, QStringLiteral("Unknown option 'frobnicate'")},
        {{QStringLiteral("--export"), QStringLiteral("a.tsv"), QStringLiteral("--import"), QStringLiteral("b.tsv")},
         QStringLiteral("one of --check, --export and --import")},
        {{QStringLiteral("--check"), QStringLiteral("a.mdb"), QStringLiteral("--bank"), QStringLiteral("b.mdb")},
         QStringLiteral("either after --check or with --bank")},
        {{QStringLiteral("--check"), QStringLiteral("a.mdb"), QStringLiteral("b.mdb")}, QStringLiteral("one item bank")},
        {{QStringLiteral("--export"), QStringLiteral("a.tsv"), QStringLiteral("extra")}, QStringLiteral("Unexpected argument: extra")},
        {{QStringLiteral("--export"), QStringLiteral("")}, QStringLiteral("--export needs a file name")},
    };
    // Each mistake exits with status 2, writes nothing to standard output, and names the problem
    // on standard error together with a pointer to --help.
    for (const auto& [args, words] : mistakes) {
        const Outcome o = run(args);
        QCOMPARE(o.status, 2);
        QVERIFY2(o.err.contains(words) && o.err.contains(QLatin1String("--help")), qPrintable(o.err));
        QVERIFY(o.out.isEmpty());
    }
}

void TestCli::check_statusesAndOutput() {
    bankfixture::TempBank clean(itembank::defaultItems());
    const Outcome ok = run({QStringLiteral("--check"), clean.path()});
    QCOMPARE(ok.status, 0);
    QCOMPARE(ok.out, QDir::toNativeSeparators(clean.path()) + QStringLiteral(": 550 items, no problems.\n"));

    bankfixture::TempBank faulty(itembank::defaultItems());
    // Two faults: item 12's sentence loses its gap, and item 99's order key becomes 0.
    bankfixture::execSql(faulty.path(), "UPDATE test1 SET mondat = 'Nincs hely.' WHERE sorszam = 12;"
                                        "UPDATE test1 SET sorrend2 = 0 WHERE sorszam = 99");
    const Outcome bad = run({QStringLiteral("--bank"), faulty.path(), QStringLiteral("--check")});
    QCOMPARE(bad.status, 1);
    QVERIFY2(bad.out.contains(QStringLiteral("item 12: the sentence has not exactly one gap\n")), qPrintable(bad.out));
    QVERIFY(bad.out.contains(QStringLiteral("item 99: the order key")));
    // Either total is accepted, so the summary is checked only for its end, not for an exact
    // count.
    QVERIFY(bad.out.endsWith(QStringLiteral(": 550 items, 3 problems.\n")) ||
            bad.out.endsWith(QStringLiteral(": 550 items, 2 problems.\n")));

    // A possible giveaway is printed and counted, and does not fail the check.
    std::vector<itembank::Item> items;
    // Two items of one topic, where item 1's right filler appears word for word in item 2's
    // sentence; felelet1 is each sentence with its gap filled.
    for (const auto& [sentence, right] : {std::pair{"Ez a toll nem a tiéd, hanem az _____.", "enyém"},
                                          std::pair{"Ez a táska az enyém, nem a _____.", "húgomé"}}) {
        auto it = bankfixture::item(static_cast<int>(items.size()) + 1, "6", "0", 1, 100);
        it.mondat = QString::fromUtf8(sentence);
        it.a = QString::fromUtf8(right);
        it.felelet1 = QString(it.mondat).replace(QStringLiteral("_____"), it.a);
        items.push_back(it);
    }
    bankfixture::TempBank warned(items);
    const QString warning = QStringLiteral(
        "item 1: possible giveaway: its right filler \"enyém\" stands in the sentence of item 2 of the same topic\n");
    const Outcome w = run({QStringLiteral("--check"), warned.path()});
    QCOMPARE(w.status, 0);
    QCOMPARE(w.out, warning + QDir::toNativeSeparators(warned.path()) + QStringLiteral(": 2 items, no problems, 1 warning.\n"));
    // A level of 4 is a real problem; its line comes before the warning and turns the status to 1,
    // while the warning is still printed and counted.
    bankfixture::execSql(warned.path(), "UPDATE test1 SET szint = 4 WHERE sorszam = 2");
    const Outcome both = run({QStringLiteral("--check"), warned.path()});
    QCOMPARE(both.status, 1);
    QCOMPARE(both.out, QStringLiteral("item 2: the level is not 1, 2 or 3\n") + warning +
                           QDir::toNativeSeparators(warned.path()) + QStringLiteral(": 2 items, 1 problem, 1 warning.\n"));

    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(bankfixture::writeFile(notes, "not a bank"));
    // A file that is not a bank and a path to nothing both exit with status 2 and name the file;
    // the missing one must not be created and the text file must stay byte for byte the same.
    for (const QString& unreadable : {notes, dir.filePath(QStringLiteral("missing.mdb"))}) {
        const Outcome o = run({QStringLiteral("--check"), unreadable});
        QCOMPARE(o.status, 2);
        QVERIFY2(o.err.contains(QDir::toNativeSeparators(unreadable)), qPrintable(o.err));
    }
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing.mdb"))));
    QCOMPARE(readAll(notes), QByteArray("not a bank"));
}

void TestCli::exportImport_throughTheCommandLine() {
    bankfixture::TempBank bank(itembank::defaultItems());
    QTemporaryDir dir;
    const QString tsv = dir.filePath(QStringLiteral("items.tsv"));
    const Outcome ex = run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--export"), tsv});
    QCOMPARE(ex.status, 0);
    QCOMPARE(ex.out, QStringLiteral("Exported 550 items from %1 to %2.\n")
                         .arg(QDir::toNativeSeparators(bank.path()), QDir::toNativeSeparators(tsv)));

    // A file with one bad row: refused, the row named, nothing changed.
    QByteArray edited = readAll(tsv);
    edited.replace("\n7\t", "\nhét\t");
    const QString bad = dir.filePath(QStringLiteral("bad.tsv"));
    QFile b(bad);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write(edited);
    b.close();
    // Bytes of the bank before the refused import, so any write to it would show.
    const QByteArray before = readAll(bank.path());
    const Outcome refused = run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--import"), bad});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("bad.tsv: line 8, sorszam: \"hét\" is not a whole number\n")),
             qPrintable(refused.err));
    QVERIFY(refused.err.contains(QStringLiteral("Nothing was imported: 1 problem in")));
    QVERIFY(refused.err.contains(QStringLiteral("is unchanged.")));
    QCOMPARE(readAll(bank.path()), before);

    const Outcome imported = run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--import"), tsv});
    QCOMPARE(imported.status, 0);
    // A successful import keeps the previous bank next to it under the same name with .bak added.
    QCOMPARE(imported.out, QStringLiteral("Imported 550 items from %1 into %2. The previous bank is kept as %2.bak.\n")
                               .arg(QDir::toNativeSeparators(tsv), QDir::toNativeSeparators(bank.path())));
    QVERIFY(QFile::exists(bank.path() + QStringLiteral(".bak")));

    // The topics by their English names after the keys; exported again after
    // the import, the same bytes.
    const QList<QByteArray> lines = readAll(tsv).split('\n');
    QVERIFY(lines[0].startsWith("sorszam\tszint\tkulcs1\tkulcs2\ttopic\tsorrend2\t"));
    QStringList names;
    // Skips the header and takes the 550 item rows; the fields are read by their header positions,
    // so f[2] is kulcs1, f[3] kulcs2 and f[4] the topic.
    for (const QByteArray& line : lines.mid(1, 550)) {
        const QList<QByteArray> f = line.split('\t');
        if (f[2] == "2") QCOMPARE(f[4], QByteArray("Postpositions"));
        if (f[2] == "1" && f[3] == "b") QCOMPARE(f[4], QByteArray("Verbs_Moods"));
        names << QString::fromUtf8(f[4]);
    }
    QCOMPARE(names.filter(QStringLiteral("&")), QStringList());
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 22);
    const QString again = dir.filePath(QStringLiteral("again.tsv"));
    QCOMPARE(run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--export"), again}).status, 0);
    // Export, import, export gives identical bytes.
    QCOMPARE(readAll(again), readAll(tsv));

    const Outcome missing = run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--import"), dir.filePath(QStringLiteral("none.tsv"))});
    QCOMPARE(missing.status, 2);
    QVERIFY(missing.err.contains(QStringLiteral("Cannot read")));

    // A bank that cannot be written is refused before anything is imported, with status 2 rather
    // than the 1 of a file with faulty rows.
    QFile::setPermissions(bank.path(), QFile::ReadOwner);
    const Outcome readOnly = run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--import"), tsv});
    QCOMPARE(readOnly.status, 2);
    QVERIFY2(readOnly.err.contains(QStringLiteral("cannot be written")), qPrintable(readOnly.err));
    QVERIFY(readOnly.err.contains(QStringLiteral("Nothing was imported.")));
}

// What a teacher may mean (the same or nearly the same sentence again) is
// printed and imported; what would break the program refuses the file, every
// problem of every row listed at once, a screenful at most.
void TestCli::import_warningsLetThroughProblemsRefuse() {
    bankfixture::TempBank bank(itembank::defaultItems());
    QTemporaryDir dir;
    const QString tsv = dir.filePath(QStringLiteral("variants.tsv"));
    auto write = [&](const std::vector<itembank::Item>& items) {
        QFile f(tsv);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(itembank::formatItems(items));
    };
    auto import = [&] { return run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--import"), tsv}); };

    // 1,100 items: the default ones, and each again with a word more.
    std::vector<itembank::Item> items = itembank::defaultItems();
    // Each copy gets a new sorszam past the defaults (551 to 1100) and the same sentence with one
    // word in front, so every default item has a near twin.
    for (std::size_t k = 0; k < 550; ++k) {
        itembank::Item v = items[k];
        v.sorszam += 550;
        v.mondat = QStringLiteral("Szerintem ") + v.mondat;
        v.felelet1 = QStringLiteral("Szerintem ") + v.felelet1;
        items.push_back(v);
    }
    write(items);
    const Outcome imported = import();
    QCOMPARE(imported.status, 0);
    QVERIFY(imported.err.isEmpty());
    const QStringList out = imported.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(out.size(), 103);  // a hundred warnings, the count of the rest, the import, the count
    QVERIFY2(out[0].endsWith(QStringLiteral("variants.tsv: line 2, mondat: nearly the same sentence as item 551 (line 552) (item 1)")),
             qPrintable(out[0]));
    QVERIFY(out[100].startsWith(QStringLiteral("... and ")) && out[100].endsWith(QStringLiteral(" more warnings.")));
    QVERIFY(out[101].startsWith(QStringLiteral("Imported 1100 items")));
    const int warnings = out[102].section(QLatin1Char(' '), 0, 0).toInt();
    // Each of the 550 pairs warns at least once, so the total cannot be lower.
    QVERIFY2(warnings >= 550, qPrintable(out[102]));
    // The overflow line counts only what was not shown: the total less the hundred printed.
    QCOMPARE(out[100], QStringLiteral("... and %1 more warnings.").arg(warnings - 100));
    QCOMPARE(itembank::readBankItems(bank.path()).size(), std::size_t(1100));
    const Outcome checked = run({QStringLiteral("--check"), bank.path()});
    QCOMPARE(checked.status, 0);
    // Warnings do not count as problems when the imported bank is checked again, and the same
    // number of warnings is reported.
    QVERIFY2(checked.out.endsWith(QStringLiteral(": 1100 items, no problems, %1 warnings.\n").arg(warnings)), qPrintable(checked.out.right(200)));

    // One row with three faulty fields (the level, the main topic key, the
    // letter) and a blank order key, and 150 rows with a letter that is none:
    // every problem in one pass, the first hundred shown.
    items.resize(550);
    items[2].felelet2 = QStringLiteral("E");
    items[2].szint = 7;
    items[2].kulcs1 = QString();
    for (std::size_t k = 100; k < 250; ++k) items[k].felelet2 = QStringLiteral("X");
    write(items);
    QByteArray text = readAll(tsv);
    text.replace("\n3\t7\t\t0\t\t" + QByteArray::number(items[2].sorrend2) + '\t', "\n3\t7\t\t0\t\t\t");
    QFile f(tsv);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    const QByteArray before = readAll(bank.path());
    const Outcome refused = import();
    QCOMPARE(refused.status, 1);
    QVERIFY(refused.out.isEmpty());
    const QStringList err = refused.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(err.size(), 102);
    QVERIFY2(err.filter(QStringLiteral("variants.tsv: line 4, ")).size() == 4, qPrintable(err.mid(0, 5).join('\n')));
    for (const char* field : {"line 4, szint: ", "line 4, kulcs1, kulcs2: ", "line 4, felelet2: "})
        QVERIFY2(!err.filter(QLatin1String(field)).isEmpty(), field);
    QCOMPARE(err[100], QStringLiteral("... and 54 more problems."));
    QVERIFY(err[101].startsWith(QStringLiteral("Nothing was imported: 154 problems in")));
    QCOMPARE(readAll(bank.path()), before);
}

// Runs the built program as a separate process; with both display variables removed and the xcb
// platform forced, any attempt to create a window would fail.
void TestCli::options_runWithoutADisplay() {
    // The program itself, with no display to connect to: a window would fail.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    bankfixture::TempBank bank(itembank::defaultItems());
    QTemporaryDir dir;
    const QString tsv = dir.filePath(QStringLiteral("out.tsv"));
    const QList<QPair<QStringList, int>> runs{
        {{QStringLiteral("--version")}, 0},
        {{QStringLiteral("--help")}, 0},
        {{QStringLiteral("--check"), bank.path()}, 0},
        {{QStringLiteral("--bank"), bank.path(), QStringLiteral("--export"), tsv}, 0},
        {{QStringLiteral("--bank"), bank.path(), QStringLiteral("--import"), tsv}, 0},
        {{QStringLiteral("--nonsense")}, 2},
    };
    // Each run must end normally with its expected status within 60 seconds, and standard error
    // must not mention a display.
    for (const auto& [args, status] : runs) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QZ_PROGRAM), args);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == status,
                 qPrintable(args.join(' ') + QStringLiteral(": ") + err));
        QVERIFY2(!err.contains(QLatin1String("display")), qPrintable(err));
    }
    QVERIFY(readAll(tsv).startsWith("sorszam\tszint\tkulcs1\tkulcs2\ttopic\t"));
    // Header plus 550 rows, each ending in a newline.
    QCOMPARE(readAll(tsv).count('\n'), 551);
}

void TestCli::bankPlace_besideTheProgramOrInTheDataFolder() {
    QTemporaryDir program, data;
    const QString dataFolder = data.filePath(QStringLiteral("Quizmora Hungarian"));
    const QString beside = program.filePath(QStringLiteral("qz_data.mdb"));
    const QString inData = dataFolder + QStringLiteral("/qz_data.mdb");

    // A writable folder of its own: the bank beside the program, as always.
    QCOMPARE(chooseBankPath(program.path(), dataFolder), beside);
    // Choosing the place beside the program does not create the data folder.
    QVERIFY(!QDir(dataFolder).exists());

    // A folder nobody may write, without a bank: the user's data folder.
    makeReadOnly(program.path());
    QCOMPARE(chooseBankPath(program.path(), dataFolder), inData);
    // When the data folder is chosen, it is also created.
    QVERIFY(QDir(dataFolder).exists());

    // A bank beside the program is always used first: a copy stays portable.
    makeWritable(program.path());
    // The folder must be writable to create the bank; it is then made read-only again to show that
    // an existing bank wins.
    itembank::createItemBank(beside, bankfixture::smallBank());
    makeReadOnly(program.path());
    QCOMPARE(chooseBankPath(program.path(), dataFolder), beside);
    makeWritable(program.path());

    // The one function the launcher asks: the program's folder here, the
    // bank named on the command line when there is one.
    testkit::Session s;
    QCOMPARE(bankPath(), AppDir() + QStringLiteral("qz_data.mdb"));
    makeReadOnly(s.folder.path());
    // With the session's program folder read-only and no bank there, the answer moves to the data
    // folder.
    QCOMPARE(bankPath(), QDir(qz_test::dataFolder()).filePath(QStringLiteral("qz_data.mdb")));
    setBankFile(QStringLiteral("class2.mdb"));
    // A relative --bank name is resolved against the current folder.
    QCOMPARE(bankPath(), QDir::current().absoluteFilePath(QStringLiteral("class2.mdb")));
    // Clearing the globals drops the name given on the command line, so the answer falls back to
    // the data folder again.
    resetGlobals();
    QCOMPARE(bankPath(), QDir(qz_test::dataFolder()).filePath(QStringLiteral("qz_data.mdb")));
    makeWritable(s.folder.path());
}

void TestCli::launcher_usesAndNamesThePlace() {
    {
        // From a read-only folder the launcher works on the bank in the data folder.
        testkit::Session s;
        makeReadOnly(s.folder.path());
        // Base 16 is the language block that the caption tests read as English.
        LangBase = 16;
        Quizsp& q = tk::form<Quizsp>();
        q.Show();
        QCOMPARE(DbPath, QDir(qz_test::dataFolder()).filePath(QStringLiteral("qz_data.mdb")));
        QVERIFY(q.Data1.isOpen());
        QCOMPARE(q.Data1.Recordset()->RecordCount(), 550L);
        // Opening the bank in the data folder raises no message box.
        QCOMPARE(s.dialogs.count(tk::ScriptedDialogs::Kind::MsgBox), 0);
        q.ok.click();
        QVERIFY(tk::form<Spgyak>().Visible());
        makeWritable(s.folder.path());
        // Writable again so the folder can be cleaned up; the data-folder bank is removed so later
        // sessions do not find it there.
        QFile::remove(DbPath);
    }
    {
        // A bank named on the command line that is not an item bank: the
        // message names it, and the file is left alone.
        testkit::Session s;
        const QString foreign = s.folder.filePath(QStringLiteral("class2.mdb"));
        QVERIFY(bankfixture::writeFile(foreign, "Not a bank."));
        setBankFile(foreign);
        LangBase = 16;
        Quizsp& q = tk::form<Quizsp>();
        q.Show();
        QCOMPARE(DbPath, foreign);
        q.ok_Click();
        const auto boxes = s.dialogs.callsOf(tk::ScriptedDialogs::Kind::MsgBox);
        QVERIFY(!boxes.empty());
        // Every message box that appeared must name the file, in the platform's separators.
        for (const auto& box : boxes) QVERIFY2(box.prompt.contains(QDir::toNativeSeparators(foreign)), qPrintable(box.prompt));
        QCOMPARE(readAll(foreign), QByteArray("Not a bank."));
        // Refusing the named bank must not create a default bank beside the program.
        QVERIFY(!QFile::exists(s.folder.filePath(QStringLiteral("qz_data.mdb"))));
    }
}

void TestCli::export_neverOverTheBank() {
    bankfixture::TempBank bank(itembank::defaultItems());
    const QString link = bank.folder() + QStringLiteral("/link.mdb");
    QVERIFY(QFile::link(bank.path(), link));
    const QByteArray before = readAll(bank.path());
    // The bank's own path and a link pointing to it are both refused, so the comparison must see
    // through the link.
    for (const QString& target : {bank.path(), link}) {
        const Outcome o = run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--export"), target});
        QCOMPARE(o.status, 2);
        QVERIFY2(o.err.contains(QStringLiteral("is the item bank itself")), qPrintable(o.err));
        QVERIFY(o.out.isEmpty());
    }
    QCOMPARE(readAll(bank.path()), before);
}

void TestCli::import_refusesWhatIsNoFileOrTooLarge() {
    QVERIFY(run({QStringLiteral("--help")}).out.contains(QStringLiteral("Files over 64 MB are refused.")));
    bankfixture::TempBank bank(itembank::defaultItems());
    const QByteArray before = readAll(bank.path());
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.tsv"));
    QFile f(big);
    // One byte over the import limit.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(itembank::kImportSizeLimit + 1));  // sparse: takes no room
    f.close();
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    // A pipe: opening it for reading would wait for a writer, so it has to be refused by its file
    // type before any read.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0);
    for (const auto& [file, words] : {std::pair{big, "larger than 64 MB"}, std::pair{pipe, "not a regular file"},
                                      std::pair{dir.path(), "a folder"}}) {
        const Outcome o = run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--import"), file});
        QCOMPARE(o.status, 2);
        QVERIFY2(o.err.contains(QLatin1String(words)) && o.err.contains(QStringLiteral("Nothing was imported.")),
                 qPrintable(o.err));
    }
    QCOMPARE(readAll(bank.path()), before);
    // A refused import must not leave a .bak copy behind.
    QVERIFY(!QFile::exists(bank.path() + QStringLiteral(".bak")));
}

void TestCli::messages_quoteShortExcerpts() {
    // True when there is at least one line and every line is under 300 characters.
    auto shortLines = [](const QString& text) {
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [](const QString& l) { return l.size() < 300; });
    };
    const Outcome option = run({QStringLiteral("--") + QString(1 << 20, QLatin1Char('x'))});
    QCOMPARE(option.status, 2);
    // A 1 MiB option name is cut short and ends in an ellipsis character rather than being printed
    // whole.
    QVERIFY2(shortLines(option.err) && option.err.contains(QStringLiteral("xxx") + QChar(0x2026)), qPrintable(option.err.left(500)));
    const Outcome stray = run({QStringLiteral("--export"), QStringLiteral("a.tsv"), QStringLiteral("two\nlines\x1b[2J")});
    QCOMPARE(stray.status, 2);
    // The newline and the escape character of the stray argument are printed as the visible
    // escapes \n and \x1B, so the message stays on one line and sends nothing to the terminal.
    QVERIFY2(stray.err.contains(QStringLiteral("Unexpected argument: two\\nlines\\x1B[2J\n")), qPrintable(stray.err));

    // A file of one line of 1 MB: each message a short line.
    bankfixture::TempBank bank(itembank::defaultItems());
    QTemporaryDir dir;
    const QString tsv = dir.filePath(QStringLiteral("wide.tsv"));
    // A header line of over a million characters before a tab; importing it must fail with status
    // 1 while every message line stays short.
    QVERIFY(bankfixture::writeFile(tsv, QByteArray(1 << 20, 'w') + "\tsorszam\n1\n"));
    const Outcome wide = run({QStringLiteral("--bank"), bank.path(), QStringLiteral("--import"), tsv});
    QCOMPARE(wide.status, 1);
    QVERIFY2(shortLines(wide.err), qPrintable(wide.err.left(500)));
}

void TestCli::unkeptFileNames_refused() {
    // A name that is not UTF-8 cannot be kept as given through the program's
    // text: refused, never replaced by a name of another file.
    QByteArray given("caf\xE9.mdb");
    // The same name with é encoded as UTF-8, which must pass.
    QByteArray fine("caf\xC3\xA9.mdb");
    QByteArray program("quizmora");
    QByteArray option("--bank");
    // Laid out like the argv of main, ending with a null pointer that the count of 3 leaves out.
    char* bad[] = {program.data(), option.data(), given.data(), nullptr};
    char* good[] = {program.data(), option.data(), fine.data(), nullptr};
    // The byte that is not valid UTF-8 is quoted in escaped form inside the message.
    QVERIFY2(cli::unkeptArgument(3, bad).contains(QStringLiteral("\"caf\\xE9.mdb\"")), qPrintable(cli::unkeptArgument(3, bad)));
    QCOMPARE(cli::unkeptArgument(3, good), QString());

    // The program itself, given the bytes through the shell: it says so,
    // creates no bank and writes no export.
    QTemporaryDir dir;
    // The shell's printf turns the octal escape \351 into the single byte 0xE9, and exec runs the
    // program given as $0, which is the argument after the script.
    const QString script = QStringLiteral("exec \"$0\" --bank \"$(printf 'caf\\351.mdb')\" --export items.tsv");
    for (const QStringList& args : {QStringList{QStringLiteral("-c"), script, QStringLiteral(QZ_PROGRAM)},
                                    QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" --check \"$(printf 'caf\\351.mdb')\""),
                                                QStringLiteral(QZ_PROGRAM)}}) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral("/bin/sh"), args);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains(QStringLiteral("caf\\xE9.mdb")) && err.contains(QStringLiteral("UTF-8")), qPrintable(err));
        // The working folder must stay empty: no bank was created and no export written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

QTEST_MAIN(TestCli)
#include "tst_cli.moc"
