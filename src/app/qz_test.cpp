/*
 * Holds the values the windows share for the whole run and the helpers they call: where the item
 * bank and the progress file live, interface texts in the working language, and the handling of
 * bank errors. A failure is caught as qz::Error, worded through i18n with DbPath named in native
 * separators, and shown in a message box; leaveForLauncher, openBankOrLeave and, for a deleted or
 * changed row, endOnErrorSayingWhy also unload the window and queue the launcher. The progress
 * store is built on the first progress() call and registered as a quiz listener; resetGlobals
 * undoes both and returns every value to its start state.
 */
#include "app/qz_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include "app/tasks.h"
#include "core/error.h"
#include "history/store.h"
#include "i18n/captions.h"
#include "i18n/texts.h"
#include "itembank/database.h"
#include "quiz/item.h"
#include "toolkit/dialogs.h"
#include "toolkit/form.h"

namespace qz_test {

std::int16_t LangBase = 0;
QString DbPath;
std::int16_t SplashDone = 0;
int SentenceCount = 0;
int DelayMs = 0;
int ItemNo = 0;
int RightCount = 0;
int ShownNo = 0;
std::int16_t ScorePct = 0;
std::vector<int> MistakeSerials;

// Braced in the order quiz::Values takes its members; reordering the names here would swap the
// counters a run writes.
quiz::Values runValues() { return {ItemNo, RightCount, ShownNo, ScorePct, SentenceCount, DelayMs}; }
void setWorkingLanguage(std::int16_t base) {
    LangBase = base;
    // Any base other than Hungarian or Spanish, including 0 before a language is chosen, selects
    // "en".
    tk::useQtTranslation(base == i18n::kHungarian ? QStringLiteral("hu")
                         : base == i18n::kSpanish ? QStringLiteral("es")
                                                  : QStringLiteral("en"));
}

QString AppDir(const QString& directory) {
    // "/opt/qz" becomes "/opt/qz/", "/opt/qz/" and "/" stay as they are, and an empty directory
    // answers "/".
    if (directory.endsWith(QLatin1Char('/'))) return directory;
    return directory + QLatin1Char('/');
}

namespace {
QString appDirForTests;
}

QString AppDir() {
    // A non-empty test folder replaces the program's own directory; either way the result gets the
    // single trailing "/".
    return AppDir(appDirForTests.isEmpty() ? QCoreApplication::applicationDirPath() : appDirForTests);
}

void setAppDirForTests(const QString& directory) { appDirForTests = directory; }

namespace {
QString bankFile;
const QString kBankName = QStringLiteral("qz_data.mdb");

// A folder the program may create its bank in: one the user may write and
// whose mode lets someone write (the engine honours a read-only mode for
// every user, the administrator included).
bool folderWritable(const QString& folder) {
    const QFileInfo info(folder);
    const QFile::Permissions p = info.permissions();
    // All three must hold: a directory, writable by this process, and at least one write bit set
    // in its mode.
    return info.isDir() && info.isWritable() && (p & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}
}  // namespace

QString chooseBankPath(const QString& programFolder, const QString& dataFolder) {
    const QString beside = AppDir(programFolder) + kBankName;
    // A bank already beside the program is used even when that folder cannot be written; only a
    // missing bank in an unwritable folder moves to the data folder.
    if (QFileInfo::exists(beside) || folderWritable(programFolder)) return beside;
    // The data folder and any missing parents are made before its path is answered.
    QDir().mkpath(dataFolder);
    return AppDir(dataFolder) + kBankName;
}

QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString progressPath() { return AppDir(dataFolder()) + QStringLiteral("progress.sqlite"); }

QString bankPath() {
    // A bank named on the command line overrides the search; it was made absolute when it was set.
    if (!bankFile.isEmpty()) return bankFile;
    return chooseBankPath(AppDir(), dataFolder());
}

// Resolved against the current directory at the time of the call, so a later change of working
// directory does not move the bank.
void setBankFile(const QString& path) { bankFile = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath(); }

QString text(int k) { return i18n::text(k, LangBase); }
QString text_id(int id) { return i18n::text_id(id); }

QString optionLetter(int index) { return quiz::letter(index); }

QString bankErrorText(const qz::Error& e) {
    // bankCause picks the cause text by error number; its %1 takes DbPath, and the engine's own
    // message follows after a blank line.
    return i18n::extraText(i18n::bankCause(e.number()), LangBase).arg(QDir::toNativeSeparators(DbPath)) +
           QStringLiteral("\n\n") + e.message();
}

void reportBankError(const qz::Error& e, const QString& title) {
    // The cause line names the file, wherever the bank lives.
    tk::MsgBox(i18n::extraText(i18n::Extra::BankCannotBeOpened, LangBase) + QStringLiteral("\n\n") + bankErrorText(e),
               tk::vbCritical, title);
}

namespace {
void backToLauncher(tk::Form& window) {
    window.Unload();
    // The launcher comes back once the event that opened this window is
    // over: that event may still close the window it came from.
    QTimer::singleShot(0, qApp, [] { tasks::show(tasks::Launcher); });
}
}  // namespace

void endOnErrorSayingWhy(tk::Form& window, const QString& title, const std::function<void()>& body,
                         bool sayInUse) {
    try {
        body();
    } catch (const qz::Error& e) {
        // A lock with sayInUse false, or any other qz::Error, ends the handler silently and the
        // window stays; exceptions of other types pass on.
        if (e.number() == qz::ErrLocked && sayInUse) {
            tk::MsgBox(bankErrorText(e), tk::vbExclamation, title);
        } else if (e.number() == qz::ErrDeletedRow || e.number() == qz::ErrItemsChanged) {
            tk::MsgBox(i18n::extraText(i18n::Extra::BankChangedUnder, LangBase).arg(QDir::toNativeSeparators(DbPath)),
                       tk::vbExclamation, title);
            // Only a deleted row or changed items send the window back to the launcher.
            backToLauncher(window);
        }
    }
}

void leaveForLauncher(tk::Form& window, const qz::Error& e) {
    // A window that is not loaded is titled with its object name rather than its caption.
    reportBankError(e, window.Loaded() ? window.Caption() : window.Name());
    backToLauncher(window);
}

std::shared_ptr<db::Database> openBankOrLeave(tk::Form& window) {
    try {
        return db::DBEngine::OpenDatabase(DbPath);
    } catch (const qz::Error& e) {
        leaveForLauncher(window, e);
        // The caller must test for nullptr and stop loading: the window has already been unloaded.
        return nullptr;
    }
}

namespace {
std::unique_ptr<history::Store> progressStore;
bool progressTold = false;

void tellProgressTrouble() {
    // Told at most once per run, and not at all while no store exists.
    if (progressTold || !progressStore) return;
    const history::Store& s = *progressStore;
    const QString file = QDir::toNativeSeparators(s.path());
    const QString title = i18n::extraText(i18n::Extra::ProgressTitle, LangBase);
    if (s.status() == history::Status::KeptAside) {
        const QString aside = QDir::toNativeSeparators(s.asidePath());
        tk::MsgBox(i18n::extraText(i18n::Extra::ProgressKeptAside, LangBase).arg(file, aside), tk::vbExclamation, title);
    } else if (s.status() == history::Status::Off) {
        tk::MsgBox(i18n::extraText(i18n::Extra::ProgressOff, LangBase).arg(file, s.detail()), tk::vbExclamation, title);
    } else {
        // Any other status says nothing and leaves progressTold false, so a later trouble can
        // still be told.
        return;
    }
    progressTold = true;
}
}  // namespace

history::Store& progress() {
    if (!progressStore) {
        // The file is checked on the store's own thread; what it found is
        // said on this one once the check has answered, and a write that
        // fails during a run once that event is over.
        const auto tellLater = [] {
            // Queued on the application object, the box appears on the main thread after the
            // current event; with no application nothing is queued.
            if (auto* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, [] { tellProgressTrouble(); }, Qt::QueuedConnection);
        };
        progressStore = std::make_unique<history::Store>(progressPath(), tellLater);
        // The lambda reads LangBase and DbPath each time it is called, so a later change of
        // language or bank is seen.
        progressStore->setContext([] { return history::RunContext{LangBase, DbPath}; });
        progressStore->setTroubleHandler(tellLater);
        // The quiz layer keeps this raw pointer; resetGlobals removes it before destroying the
        // store.
        quiz::addListener(progressStore.get());
    }
    return *progressStore;
}

void resetGlobals() {
    // Removal comes first so the quiz layer never calls a store that has been freed.
    if (progressStore) quiz::removeListener(progressStore.get());
    progressStore.reset();
    progressTold = false;
    MistakeSerials.clear();
    LangBase = 0;
    tk::useQtTranslation(QString());
    DbPath.clear();
    bankFile.clear();
    SplashDone = 0;
    SentenceCount = 0;
    DelayMs = 0;
    ItemNo = RightCount = ShownNo = 0;
    ScorePct = 0;
}

}  // namespace qz_test
