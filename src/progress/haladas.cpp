/*
 * Fills the progress window from the history store. `refresh` reads whether the store records,
 * then `showTests`, `showTopics` and `showItems` turn the store's records into plot points, grid
 * rows and button captions, all formatted with the working language's locale. `design` lays out
 * the controls and wires each button to its handler. `Form_Load` sets the captions through
 * `language` before `refresh`, so the column headings exist before any rows arrive. The two
 * mistakes buttons hand the gathered serials over in `MistakeSerials` before opening the practice
 * or test window and unloading this one; clearing the store calls `refresh` again so every control
 * shows the empty state.
 */
#include "progress/haladas.h"

#include <QDir>
#include <QLocale>
#include <algorithm>

#include "app/qz_test.h"
#include "app/tasks.h"
#include "i18n/captions.h"
#include "i18n/texts.h"
#include "itembank/condition.h"
#include "itembank/selection.h"
#include "toolkit/caption.h"
#include "toolkit/winapi.h"

using namespace qz_test;
using i18n::Extra;

namespace {

// The most rows asked of `weakestItems` for the items grid.
constexpr int kWeakestShown = 12;
// The recent window counts today as its first day: `showTopics` reads pairs from today minus 29
// days, so 30 days in all.
constexpr int kRecentDays = 30;

QString extra(Extra id) { return i18n::extraText(id, LangBase); }

// Column headings are one text split at '|', so "A|B|C" gives three headings.
QStringList columns(Extra id) { return extra(id).split(QLatin1Char('|')); }

// The working language's conventions for dates and numbers.
QLocale locale() {
    // Any working language other than Hungarian or Spanish falls back to United Kingdom English.
    if (LangBase == i18n::kHungarian) return QLocale(QLocale::Hungarian, QLocale::Hungary);
    if (LangBase == i18n::kSpanish) return QLocale(QLocale::Spanish, QLocale::Spain);
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

QString percent(const QLocale& l, int part, int whole) {
    // A zero or negative whole shows a dash instead of dividing by zero. Otherwise 7 of 9 gives
    // 77.8, rounded to 78, shown as "78%".
    if (whole <= 0) return QStringLiteral("–");
    return l.toString(qRound(100.0 * part / whole)) + QLatin1Char('%');
}

// The mode's enum value indexes the '|' list (Sequential 0, Random 1, Timed 2); `value()` gives an
// empty string if the list is shorter.
QString modeName(quiz::Mode m) { return columns(Extra::ProgressModes).value(static_cast<int>(m)); }

// What a test ran over, as the learner chose it: the whole bank, from a
// starting point, "my mistakes", or the condition itself.
QString selectionName(const QString& criterion) {
    // An empty criterion is the whole bank.
    if (criterion.isEmpty()) return extra(Extra::ProgressAllItems);
    // A criterion equal to a starting point's test criterion is named by that point's caption,
    // stripped of markup.
    for (const itembank::StartPoint& p : itembank::kStartPoints)
        if (criterion == QLatin1String(p.testCriterion))
            return extra(Extra::ProgressFrom).arg(tk::plainCaption(QString::fromUtf8(p.testCaption)));
    // Any other criterion with this prefix is taken as the "my mistakes" selection; whatever is
    // left is shown as its raw condition text.
    if (criterion.startsWith(QLatin1String("sorszam = "))) return extra(Extra::ProgressMistakes);
    return criterion;
}

// A topic key pair as the topics' conditions read it.
class PairRow : public db::RowAccess {
public:
    // Only a reference is kept, so the record must outlive the row. In `showTopics` each `PairRow`
    // is a temporary used within a single `matches` call.
    explicit PairRow(const history::PairRecord& p) : p_(p) {}
    // Index 0 reads key1 and any other index reads key2, matching the field list order kulcs1,
    // kulcs2 that the topic conditions are compiled against.
    db::Value field(int index) const override { return db::Value(index == 0 ? p_.key1 : p_.key2); }

private:
    const history::PairRecord& p_;
};

}  // namespace

void Haladas::design() {
    setClientSize(12000, 8520);
    setMinButton(false);
    setMaxButton(false);
    const tk::Font heading{QStringLiteral("MS Sans Serif"), 9.75, true};
    const tk::Font textFont{QStringLiteral("MS Sans Serif"), 8.25, false};

    // The tests across the top (plot and table), the topics down the left,
    // the weakest items and "my mistakes" down the right, the buttons below.
    lblTests.create(*this, 240, 120, 6360, 300).setFont(heading);
    plot.create(*this, 240, 420, 5160, 2460).setFont(textFont);
    gridTests.create(*this, 5640, 420, 6120, 2460).setFont(textFont).setStretchColumn(2);
    lblTopics.create(*this, 240, 3000, 6360, 300).setFont(heading);
    gridTopics.create(*this, 240, 3300, 6360, 4200).setFont(textFont).setStretchColumn(0);
    lblWeakest.create(*this, 6840, 3000, 4920, 300).setFont(heading);
    gridItems.create(*this, 6840, 3300, 4920, 2280).setFont(textFont).setStretchColumn(1);
    fraMistakes.create(*this, 6840, 5700, 4920, 1800).setFont(heading);
    lblMistakes.create(fraMistakes, 120, 300, 4680, 720).setFont(textFont).setWordWrap(true);
    // Both mistakes buttons sit inside `fraMistakes`, so their coordinates are relative to the
    // frame. Their captions are left empty here because `showItems` sets them with the current
    // count.
    cmdPractise.create(fraMistakes, 120, 1140, 2280, 495, QString()).setFont(textFont).onClick([this] {
        cmdPractise_Click();
    });
    cmdTest.create(fraMistakes, 2520, 1140, 2280, 495, QString()).setFont(textFont).onClick([this] {
        cmdTest_Click();
    });
    // Hidden at first; `refresh` shows it only while the store is not recording.
    lblNoHistory.create(*this, 240, 7560, 11520, 300)
        .setFont(textFont)
        .setWordWrap(true)
        .setForeColor(tk::RGB(160, 0, 0))
        .setVisible(false);
    cmdExport.create(*this, 240, 7920, 2880, 495, QString()).setFont(textFont).onClick([this] { cmdExport_Click(); });
    cmdClear.create(*this, 3240, 7920, 2880, 495, QString()).setFont(textFont).onClick([this] { cmdClear_Click(); });
    cmdClose.create(*this, 9960, 7920, 1800, 495, QString()).setFont(textFont).onClick([this] { cmdClose_Click(); });
}

void Haladas::Form_Load() {
    centreOnScreen();
    // Keeps the window above the others. `SWP_NOMOVE` and `SWP_NOSIZE` make the zero position and
    // size arguments ignored.
    tk::SetWindowPos(hWnd(), tk::HWND_TOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
    language();
    refresh();
}

void Haladas::language() {
    // `MsgTitle` is kept because the export and clear handlers reuse it as the title of their
    // input and message boxes.
    MsgTitle = extra(Extra::ProgressTitle);
    applyCaptions({{QString(), i18n::composedTitle(MsgTitle)},
                   {QStringLiteral("lblTests"), extra(Extra::ProgressPlot)},
                   {QStringLiteral("plot"), extra(Extra::ProgressPlot)},
                   {QStringLiteral("gridTests"), extra(Extra::ProgressPlot)},
                   {QStringLiteral("lblTopics"), extra(Extra::ProgressTopics)},
                   {QStringLiteral("gridTopics"), extra(Extra::ProgressTopics)},
                   {QStringLiteral("lblWeakest"), extra(Extra::ProgressWeakest)},
                   {QStringLiteral("gridItems"), extra(Extra::ProgressWeakest)},
                   {QStringLiteral("fraMistakes"), extra(Extra::ProgressMistakes)},
                   {QStringLiteral("cmdExport"), extra(Extra::ProgressExport)},
                   {QStringLiteral("cmdClear"), extra(Extra::ProgressClear)},
                   {QStringLiteral("cmdClose"), extra(Extra::ProgressClose)}});
    plot.setEmptyText(extra(Extra::ProgressPlotEmpty));
    gridTests.setColumns(columns(Extra::ProgressTestColumns));
    gridTopics.setColumns(columns(Extra::ProgressTopicColumns));
    gridItems.setColumns(columns(Extra::ProgressItemColumns));
}

void Haladas::refresh() {
    const history::Store& store = progress();
    // The store's path goes into the notice with the platform's own separators.
    lblNoHistory.setCaption(extra(Extra::ProgressNoHistory).arg(QDir::toNativeSeparators(store.path())));
    lblNoHistory.setVisible(!store.recording());
    // Export and clear are enabled only while the store records.
    for (tk::CommandButton* b : {&cmdExport, &cmdClear}) b->setEnabled(store.recording());
    showTests(store.tests());
    showTopics();
    showItems();
}

void Haladas::showTests(const std::vector<history::TestRecord>& tests) {
    const QLocale l = locale();
    std::vector<tk::PlotPoint> points;
    std::vector<QStringList> rows;
    points.reserve(tests.size());
    rows.reserve(tests.size());
    for (const history::TestRecord& t : tests) {
        // The date is formatted once and used in both the tooltip and the table row.
        const QString when = l.toString(t.finished, QLocale::ShortFormat);
        const QString score = l.toString(t.score) + QLatin1Char('%');
        const QString mode = modeName(t.mode);
        const QString selection = selectionName(t.criterion);
        // The tooltip's placeholders take right before items, while the table row below puts items
        // before right.
        points.push_back({t.finished, double(t.score),
                          extra(Extra::ProgressPointTip)
                              .arg(when, mode, selection, l.toString(t.right), l.toString(t.items), score)});
        rows.push_back({when, mode, selection, l.toString(t.items), l.toString(t.right), score});
    }
    // The plot takes the tests in the store's order; only the table rows are reversed.
    plot.setPoints(std::move(points), l);
    // The newest test first in the table.
    std::reverse(rows.begin(), rows.end());
    gridTests.setRows(rows);
}

void Haladas::showTopics() {
    const QLocale l = locale();
    const QDate today = quiz::now().date();
    const auto pairs = progress().pairs(today.addDays(-(kRecentDays - 1)));
    // The field order here must stay kulcs1 then kulcs2, because `PairRow` answers index 0 with
    // key1 and index 1 with key2.
    const db::FieldList fields{{QStringLiteral("kulcs1"), db::FieldType::Text},
                               {QStringLiteral("kulcs2"), db::FieldType::Text}};
    struct Topic {
        int position;
        history::PairRecord sum;
    };
    std::vector<Topic> topics;
    // Each topic's condition is compiled once and tested against every pair. A pair counts in
    // every topic whose condition it matches, and a pair matching none appears in no row.
    for (int i = 0; i < static_cast<int>(itembank::kTopics.size()); ++i) {
        const auto condition =
            db::Condition::compile(QString::fromUtf8(itembank::kTopics[static_cast<std::size_t>(i)].criterion), fields);
        Topic t{i, {}};
        for (const history::PairRecord& p : pairs) {
            if (!condition.matches(PairRow(p))) continue;
            t.sum.answers += p.answers;
            t.sum.right += p.right;
            t.sum.recentAnswers += p.recentAnswers;
            t.sum.recentRight += p.recentRight;
            // The latest time among the matched pairs; it stays invalid when nothing matched and
            // is then shown as a dash.
            if (!t.sum.last.isValid() || p.last > t.sum.last) t.sum.last = p.last;
        }
        topics.push_back(t);
    }
    // Weakest first: the lowest share right among the topics answered; the
    // topics never answered after them, in menu order.
    auto share = [](const Topic& t) { return t.sum.answers ? double(t.sum.right) / t.sum.answers : 2.0; };
    // An unanswered topic gets a share of 2.0, above any real share (at most 1.0), so it sorts
    // last. `stable_sort` keeps menu order among equals: two topics at 0.5 stay in index order.
    std::stable_sort(topics.begin(), topics.end(), [&](const Topic& a, const Topic& b) { return share(a) < share(b); });
    std::vector<QStringList> rows;
    for (const Topic& t : topics) {
        // `position` survives the sort, so the caption is looked up by the topic's original index
        // into `kTopicCaptions`.
        const int offset = i18n::kTopicCaptions[static_cast<std::size_t>(t.position)].offset;
        rows.push_back(
            {tk::plainCaption(text(offset)), l.toString(t.sum.answers), percent(l, t.sum.right, t.sum.answers),
             percent(l, t.sum.recentRight, t.sum.recentAnswers),
             t.sum.last.isValid() ? l.toString(t.sum.last.date(), QLocale::ShortFormat) : QStringLiteral("–")});
    }
    gridTopics.setRows(rows);
}

void Haladas::showItems() {
    const QLocale l = locale();
    std::vector<QStringList> rows;
    for (const history::ItemRecord& i : progress().weakestItems(kWeakestShown))
        rows.push_back({l.toString(i.serial), i.sentence, l.toString(i.failures),
                        l.toString(i.lastFailed.date(), QLocale::ShortFormat)});
    gridItems.setRows(rows, false);
    mistakes_.clear();
    // The store's list may repeat a serial; only the first occurrence is kept, in the store's
    // order.
    for (const history::ItemRecord& i : progress().mistakes())
        if (std::find(mistakes_.begin(), mistakes_.end(), i.serial) == mistakes_.end()) mistakes_.push_back(i.serial);
    // One formatted count feeds the label and both button captions; the buttons are disabled when
    // there are none.
    const QString n = l.toString(static_cast<int>(mistakes_.size()));
    lblMistakes.setCaption(extra(Extra::ProgressMistakesCount).arg(n));
    cmdPractise.setCaption(extra(Extra::ProgressPractise).arg(n));
    cmdTest.setCaption(extra(Extra::ProgressTest).arg(n));
    cmdPractise.setEnabled(!mistakes_.empty());
    cmdTest.setEnabled(!mistakes_.empty());
}

void Haladas::leaveFor(int window) {
    // The serials are handed over before the target window opens so that it can read them, and
    // then this window unloads.
    MistakeSerials = mistakes_;
    tasks::show(static_cast<tasks::Window>(window));
    Unload();
}

void Haladas::cmdPractise_Click() { leaveFor(tasks::Practice); }

void Haladas::cmdTest_Click() { leaveFor(tasks::Test); }

void Haladas::cmdExport_Click() {
    const QString suggested = QDir::home().filePath(QStringLiteral("quizmora-history.csv"));
    const QString file =
        tk::InputBox(extra(Extra::ProgressExportPrompt), MsgTitle, QDir::toNativeSeparators(suggested));
    // Blank or whitespace-only input counts as cancelling.
    if (file.trimmed().isEmpty()) return;  // cancelled
    // The trimmed path is converted back to forward slashes before it is written to.
    const QString path = QDir::fromNativeSeparators(file.trimmed());
    // An empty error string means the export succeeded.
    const QString error = history::writeTestsCsv(progress().tests(), path);
    if (error.isEmpty())
        tk::MsgBox(extra(Extra::ProgressExported).arg(QDir::toNativeSeparators(path)), tk::vbInformation, MsgTitle);
    else
        tk::MsgBox(extra(Extra::ProgressExportFailed).arg(QDir::toNativeSeparators(path), error), tk::vbExclamation,
                   MsgTitle);
}

void Haladas::cmdClear_Click() {
    // `vbDefaultButton2` makes No the default button; anything but Yes leaves the history as it
    // is.
    if (tk::MsgBox(extra(Extra::ProgressClearConfirm), tk::vbYesNo | tk::vbQuestion | tk::vbDefaultButton2, MsgTitle) !=
        tk::vbYes)
        return;
    progress().clear();
    // The store is read again so the grids, the plot and the buttons show the cleared state.
    refresh();
}

void Haladas::cmdClose_Click() {
    // Closing returns to the launcher before this window unloads.
    tasks::show(tasks::Launcher);
    Unload();
}
