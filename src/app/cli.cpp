/*
 * Turns the program's arguments into one request and answers the requests that need no window:
 * help, version, checking a bank, exporting it to tab-separated text and importing such text into
 * it. read() registers a fresh Options on a QCommandLineParser, parses, and sorts the outcome into
 * a Request kind. wantsWindows, bankOption and run each parse the arguments again through read(),
 * so they judge a command line the same way. run dispatches on the kind to check, exportItems or
 * importItems, which call the itembank functions and turn a qz::Error into a line on err and exit
 * status 2. unkeptArgument, with bytesAsText, reports an argument whose bytes do not survive
 * decoding and re-encoding in the local encoding.
 */
#include "app/cli.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/qz_test.h"
#include "core/error.h"
#include "core/excerpt.h"
#include "i18n/captions.h"
#include "i18n/texts.h"
#include "itembank/exchange.h"
#include "toolkit/caption.h"
#include "toolkit/random.h"

#ifndef QZ_VERSION
// Fallback when the build defines no version; setNames puts this string on the application, where
// --version reads it.
#define QZ_VERSION "0"
#endif

namespace cli {

namespace {

// Prefix of every error line written on err, and the name in the "Try quizmora --help." hint.
const QString kProgram = QStringLiteral("quizmora");

// The full option set; read() builds one for each parse and asks isSet and value about these same
// objects.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and end.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's version and end.")};
    // Takes a value; read() copies it into Request::bank, where --check FILE can also put a bank.
    QCommandLineOption bank{QStringLiteral("bank"),
                            QStringLiteral("Use the item bank FILE instead of qz_data.mdb (created with the default "
                                           "items when missing). Alone, it opens the program's windows on it; with "
                                           "--export or --import, they work on it."),
                            QStringLiteral("FILE")};
    // Takes no value: the bank to check comes as the positional FILE, or from --bank.
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Check an item bank (FILE, or the one the program uses) and print each "
                                            "problem with the item's serial number, then each warning (the same or "
                                            "nearly the same sentence as another item's, a sentence that may give "
                                            "away another item's answer). Exit status 0 when there is no problem "
                                            "(warnings or not), 1 when there is, 2 when the file cannot be read.")};
    // Only the option's name and help are set here; the behaviour the help promises is carried out
    // by itembank::exportBank.
    QCommandLineOption exportTo{QStringLiteral("export"),
                                QStringLiteral("Write every item, by serial number, to FILE.tsv: tab-separated "
                                               "UTF-8 text with one header row, as a spreadsheet opens it; the column "
                                               "topic names each item's topic in English. A cell "
                                               "that begins with =, +, -, @, a tab, a carriage return or an "
                                               "apostrophe gets an apostrophe before it, so that no spreadsheet "
                                               "runs it as a formula; --import takes it off. Never writes over an "
                                               "item bank, a read-only file or anything that is not a regular "
                                               "file; the file is replaced whole or not at all. Exit status 0 when "
                                               "written, 2 when a file cannot be read or written."),
                                QStringLiteral("FILE.tsv")};
    // %1 is the byte limit shifted right by 20, whole megabytes rounded down: a limit of 16777216
    // bytes would show as 16.
    QCommandLineOption importFrom{QStringLiteral("import"),
                                  QStringLiteral("Replace the bank's items with the rows of FILE.tsv (as written by "
                                                 "--export, or saved back by a spreadsheet). Every row is checked "
                                                 "first and every problem listed at once (the first 100 shown, then "
                                                 "their count); any problem refuses the "
                                                 "whole file and changes nothing (exit status 1). Warnings (the same "
                                                 "or nearly the same sentence as another row's, a possible giveaway) "
                                                 "are printed and the rows imported (exit status 0). A blank sorrend2 "
                                                 "gets an order key drawn as for a new item; the topic column is not "
                                                 "read. The previous bank is kept beside it as <bank>.bak. The failed "
                                                 "items of past tests are left as they are. Files over %1 MB are "
                                                 "refused. Exit status 2 when a file cannot be read or written.")
                                      .arg(itembank::kImportSizeLimit >> 20),
                                  QStringLiteral("FILE.tsv")};
    // Qt's own window options pass through to the windows.
    std::vector<QCommandLineOption> qtWindowOptions;

    // Registers Qt's window options so that parse() does not reject them as unknown; a command
    // line that carries them still reads as Windows. The first loop's options take a value, the
    // second loop's are plain switches, and all are hidden from --help.
    Options() {
        for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                 "qwindowtitle", "qwindowicon", "style", "stylesheet", "display", "geometry"}) {
            qtWindowOptions.emplace_back(QString::fromLatin1(name), QString(), QStringLiteral("value"));
            qtWindowOptions.back().setFlags(QCommandLineOption::HiddenFromHelp);
        }
        for (const char* name : {"reverse", "nograb", "dograb", "sync"}) {
            qtWindowOptions.emplace_back(QString::fromLatin1(name));
            qtWindowOptions.back().setFlags(QCommandLineOption::HiddenFromHelp);
        }
    }

    // ParseAsLongOptions makes a single-dash word such as -platform or -style one long option, as
    // Qt's own options are written, instead of a cluster of one-letter options.
    void addTo(QCommandLineParser& p) const {
        p.setApplicationDescription(QStringLiteral(
            "Quizmora Hungarian: a trainer of Hungarian grammar and vocabulary.\n"
            "Without options it opens its windows. The item bank is qz_data.mdb beside the program; when that "
            "folder cannot be written and holds no bank, it is qz_data.mdb in the user's data folder."));
        p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        p.addOption(help);
        p.addOption(version);
        p.addOption(bank);
        p.addOption(check);
        p.addOption(exportTo);
        p.addOption(importFrom);
        for (const auto& o : qtWindowOptions) p.addOption(o);
        // Accepted by the parser for any kind; read() then refuses it for every request but
        // --check.
        p.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("With --check: the item bank to check."),
                                QStringLiteral("[FILE]"));
    }
};

// What the command line asks for, once read.
struct Request {
    // The default Windows is what remains when parsing finds no mistake, no help or version and no
    // action; --bank alone keeps it.
    enum Kind { Windows, Help, Version, Check, Export, Import, Mistake } kind = Windows;
    QString bank;   // --bank, or the file after --check
    QString file;   // the file of --export / --import
    QString error;  // for a mistake
};

// The order of the tests decides which request wins: parse errors first, then --help, then
// --version, so "--help --check --export" gives Help and not a mistake. Only after those come the
// one-action rule, repeated options and positional arguments.
Request read(QCommandLineParser& p, const QStringList& arguments) {
    const Options o;
    o.addTo(p);
    Request r;
    // Sets the kind and message on r and returns a copy of it, so each refusal below is a single
    // return statement.
    auto mistake = [&](const QString& why) {
        r.kind = Request::Mistake;
        r.error = why;
        return r;
    };
    // An unknown option is named by its first unknown name, shortened by qz::excerpt; any other
    // parse error, such as a missing value, uses the parser's own text with control characters
    // escaped.
    if (!p.parse(arguments)) {
        const QStringList unknown = p.unknownOptionNames();
        return mistake(unknown.isEmpty() ? qz::escapedControls(p.errorText())
                                         : QStringLiteral("Unknown option '%1'.").arg(qz::excerpt(unknown.first())));
    }
    if (p.isSet(o.help)) {
        r.kind = Request::Help;
        return r;
    }
    if (p.isSet(o.version)) {
        r.kind = Request::Version;
        return r;
    }
    // Counts the action options given: 0 is no action, 2 or 3 is a mistake.
    const int actions = int(p.isSet(o.check)) + int(p.isSet(o.exportTo)) + int(p.isSet(o.importFrom));
    if (actions > 1) return mistake(QStringLiteral("Give one of --check, --export and --import at a time."));
    // Catches an option given twice, such as "--bank a --bank b", where value() would otherwise
    // quietly take the last one. Each of these three has a single name, so names().constLast() is
    // that name.
    for (const QCommandLineOption* once : {&o.bank, &o.exportTo, &o.importFrom})
        if (p.values(*once).size() > 1)
            return mistake(QStringLiteral("--%1 is given more than once.").arg(once->names().constLast()));
    r.bank = p.value(o.bank);
    const QStringList files = p.positionalArguments();
    // With --check, the bank comes from the positional FILE or from --bank, never both; with
    // neither, r.bank stays empty and bankOf falls back to the windows' bank.
    if (p.isSet(o.check)) {
        r.kind = Request::Check;
        if (files.size() > 1) return mistake(QStringLiteral("--check takes one item bank."));
        if (files.size() == 1) {
            if (!r.bank.isEmpty()) return mistake(QStringLiteral("Name the bank to check either after --check or with --bank."));
            r.bank = files.first();
        }
        return r;
    }
    // Any positional argument outside --check is refused, so "quizmora somefile" is a Mistake and
    // never opens the windows.
    if (!files.isEmpty()) return mistake(QStringLiteral("Unexpected argument: %1").arg(qz::excerpt(files.first())));
    if (p.isSet(o.exportTo)) {
        r.kind = Request::Export;
        r.file = p.value(o.exportTo);
    } else if (p.isSet(o.importFrom)) {
        r.kind = Request::Import;
        r.file = p.value(o.importFrom);
    }
    // Catches a value given but empty, as in --export "".
    if ((r.kind == Request::Export || r.kind == Request::Import) && r.file.isEmpty())
        return mistake(QStringLiteral("--%1 needs a file name.").arg(r.kind == Request::Export ? "export" : "import"));
    return r;
}

// For callers that need only the Request and not the parser's help text.
Request read(const QStringList& arguments) {
    QCommandLineParser p;
    return read(p, arguments);
}

// A file name as a message shows it: a line break or another control
// character in it is written as an escape.
QString native(const QString& path) { return qz::escapedControls(QDir::toNativeSeparators(path)); }

// The bank a request works on: the one named, or the one the windows use.
QString bankOf(const Request& r) {
    // Made absolute so messages and the itembank functions see the full path, whatever the working
    // folder.
    if (!r.bank.isEmpty()) return QFileInfo(r.bank).absoluteFilePath();
    return qz_test::bankPath();
}

// Exit status 2 when checkBank throws; otherwise the problems, then the warnings, go to out,
// followed by a summary line. For 120 items with no problems and 2 warnings the line reads "…: 120
// items, no problems, 2 warnings.". The warnings part is left out when there are none.
int check(const Request& r, QTextStream& out, QTextStream& err) {
    const QString bank = bankOf(r);
    itembank::BankCheck result;
    try {
        result = itembank::checkBank(bank);
    } catch (const qz::Error& e) {
        err << kProgram << ": " << qz::escapedControls(e.message()) << Qt::endl;
        return 2;
    }
    for (const QString& p : result.problems) out << p << '\n';
    for (const QString& w : result.warnings) out << w << '\n';
    // Wording of a count: 0 gives "no problems", 1 gives "1 problem", 3 gives "3 problems".
    auto count = [](qsizetype n, const char* one, const char* many) {
        return n == 0 ? QStringLiteral("no ") + QLatin1String(many)
                      : QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    out << native(bank) << ": " << result.items << " items, " << count(result.problems.size(), "problem", "problems");
    if (!result.warnings.isEmpty()) out << ", " << count(result.warnings.size(), "warning", "warnings");
    out << '.' << Qt::endl;
    // Warnings never change the status; only problems give 1.
    return result.problems.isEmpty() ? 0 : 1;
}

// The English name of a topic position, as its menu shows it.
QString topicName(int topic) {
    // Handed to exportBank for the topic column; it always uses the English caption, whatever the
    // working language.
    return tk::plainCaption(i18n::text(i18n::kTopicCaptions[static_cast<std::size_t>(topic)].offset, i18n::kEnglish));
}

// Prints the lines, each after the prefix, up to a screenful's worth; then
// how many more there are.
void printSome(QTextStream& stream, const QString& prefix, const QStringList& lines, const char* many) {
    // With 130 lines, the first 100 are printed, then "... and 30 more problems.".
    constexpr qsizetype kShown = 100;
    for (qsizetype i = 0; i < lines.size() && i < kShown; ++i) stream << prefix << lines[i] << '\n';
    if (lines.size() > kShown) stream << "... and " << lines.size() - kShown << " more " << many << ".\n";
}

// exportBank returns how many items it wrote; any qz::Error it throws gives exit status 2 and no
// success line.
int exportItems(const Request& r, QTextStream& out, QTextStream& err) {
    const QString bank = bankOf(r);
    try {
        const int n = itembank::exportBank(bank, r.file, topicName);
        out << "Exported " << n << " items from " << native(bank) << " to " << native(r.file) << '.' << Qt::endl;
        return 0;
    } catch (const qz::Error& e) {
        err << kProgram << ": " << qz::escapedControls(e.message()) << Qt::endl;
        return 2;
    }
}

// Runs in three stages, each of which can stop the run: reading the file's bytes (status 2),
// reading and checking every row (status 1 on any problem, with the bank not touched), and
// replacing the bank's items (status 2). Problems go to err; warnings go to out, and only once the
// replacement has succeeded.
int importItems(const Request& r, QTextStream& out, QTextStream& err) {
    const QString bank = bankOf(r);
    QByteArray bytes;
    try {
        bytes = itembank::readImportFile(r.file);
    } catch (const qz::Error& e) {
        err << kProgram << ": " << qz::escapedControls(e.message()) << Qt::endl;
        err << "Nothing was imported." << Qt::endl;
        return 2;
    }
    // A blank order key is drawn as the editor draws a new item's.
    const itembank::ImportReading reading = itembank::readImport(bytes, [] {
        // Randomize is called before each draw, the same way Quizsp::change_Click draws its keys.
        tk::Randomize();
        return tk::Rnd();
    });
    // Each listed problem or warning line starts with the import file's name.
    const QString where = native(r.file) + QStringLiteral(": ");
    if (!reading.problems.isEmpty()) {
        printSome(err, where, reading.problems, "problems");
        err << "Nothing was imported: " << reading.problems.size()
            << (reading.problems.size() == 1 ? " problem in " : " problems in ") << native(r.file)
            << ". The item bank " << native(bank) << " is unchanged." << Qt::endl;
        return 1;
    }
    try {
        itembank::replaceItems(bank, reading.rows);
    } catch (const qz::Error& e) {
        err << kProgram << ": " << qz::escapedControls(e.message()) << Qt::endl;
        err << "Nothing was imported." << Qt::endl;
        return 2;
    }
    // Printed only after replaceItems has succeeded, so warnings never appear for an import that
    // failed.
    printSome(out, where, reading.warnings, "warnings");
    out << "Imported " << reading.rows.size() << " items from " << native(r.file) << " into " << native(bank)
        << ". The previous bank is kept as " << native(bank + QStringLiteral(".bak")) << '.' << Qt::endl;
    // The count line appears only when there were warnings.
    if (!reading.warnings.isEmpty())
        out << reading.warnings.size() << (reading.warnings.size() == 1 ? " warning" : " warnings")
            << "; quizmora --check lists the bank's warnings." << Qt::endl;
    return 0;
}

// Bytes that are partly no text, with each such byte written as \xE9 and
// the text between as it is.
QString bytesAsText(const QByteArray& bytes) {
    // The lead byte sets the expected UTF-8 length: below 0x80 one byte, 0xC0 and up two, 0xE0 and
    // up three, 0xF0 and up four. A byte from 0x80 to 0xBF gives 0 and is always escaped. A
    // sequence is kept only when it is complete and encodes back to the same bytes; otherwise only
    // its lead byte is escaped and the scan moves on one byte. For example, the bytes a, 0xE9, b
    // come out as a\xE9b.
    QString out;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = uchar(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        const QByteArray one = bytes.mid(i, length);
        const QString decoded = QString::fromUtf8(one);
        if (length > 0 && one.size() == length && decoded.toUtf8() == one) {
            out += decoded;
            i += length;
        } else {
            out += QStringLiteral("\\x") + QString::number(lead, 16).toUpper();
            ++i;
        }
    }
    return out;
}

}  // namespace

// Decodes every entry, the program's name at index 0 included, with the local 8-bit encoding.
QStringList arguments(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

// Starts at 1 so the program's own name is not tested. An argument is kept when decoding and
// re-encoding gives back its exact bytes; the first one that does not is reported, shortened by
// qz::excerpt.
QString unkeptArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        if (QString::fromLocal8Bit(given).toLocal8Bit() == given) continue;
        return QStringLiteral("the argument \"%1\" is not text in the system's encoding (UTF-8): a file of that "
                              "name cannot be used as it is. Rename the file and try again.")
            .arg(qz::excerpt(bytesAsText(given)));
    }
    return {};
}

// A mistake counts as not wanting the windows, so main hands it to run(), which prints it.
bool wantsWindows(const QStringList& arguments) { return read(arguments).kind == Request::Windows; }

// The value as given, not made absolute; with --check FILE it would be that FILE, but main calls
// this only when wantsWindows holds.
QString bankOption(const QStringList& arguments) { return read(arguments).bank; }

// A Windows request falls through to the final message and status 2; main calls run only when
// wantsWindows is false.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser p;
    const Request r = read(p, arguments);
    switch (r.kind) {
    // The help text carries its own line breaks, so it is flushed explicitly instead of ending
    // with Qt::endl.
    case Request::Help: out << p.helpText(); out.flush(); return 0;
    case Request::Version:
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << Qt::endl;
        return 0;
    case Request::Check: return check(r, out, err);
    case Request::Export: return exportItems(r, out, err);
    case Request::Import: return importItems(r, out, err);
    case Request::Mistake:
        // A wrong command line also ends with status 2, after the message and the hint.
        err << kProgram << ": " << r.error << '\n' << "Try " << kProgram << " --help." << Qt::endl;
        return 2;
    case Request::Windows: break;
    }
    err << kProgram << ": this command line opens the program's windows." << Qt::endl;
    return 2;
}

// Must run before run(), since the Version request prints the name and version set here.
void setNames() {
    QCoreApplication::setApplicationName(QStringLiteral("Quizmora Hungarian"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));
}

}  // namespace cli
