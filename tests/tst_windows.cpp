// Every window of the program, loaded, shown and unloaded in every working
// language: the captions of its table are on its controls, its title is set,
// nothing is reported, and it comes back the same after unloading. Every
// solution of the default bank fits the boxes that show it.

#include <QAbstractScrollArea>
#include <QLabel>
#include <QTest>
#include <map>

#include "app/qz_test.h"
#include "app/tasks.h"
#include "i18n/captions.h"
#include "itembank/itembank.h"
#include "testkit.h"
#include "toolkit/controls.h"

using namespace qz_test;

namespace {

// One window to exercise: its name labels the test rows, and captions, when set, is the table
// whose captions must show on it.
struct WindowCase {
    const char* name;
    tasks::Window window;
    const i18n::WindowCaptions* captions;  // nullptr: captions as designed
};

// Nine windows; with three language bases each, the first test runs 27 rows, e.g. "about 116".
const WindowCase kWindows[] = {
    {"language", tasks::Language, nullptr},  {"background", tasks::Background, nullptr},
    {"about", tasks::About, &i18n::kSobreCaptions}, {"launcher", tasks::Launcher, &i18n::kQuizspCaptions},
    {"how-to", tasks::HowTo, nullptr},       {"practice", tasks::Practice, &i18n::kSpgyakCaptions},
    {"test", tasks::Test, &i18n::kSptestCaptions},
    {"review", tasks::Review, &i18n::kHibatstCaptions}, {"editor", tasks::Editor, &i18n::kForm1Captions},
};

}  // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void everyWindow_everyLanguage_data();
    void everyWindow_everyLanguage();
    void solutions_fitTheirBoxes_data();
    void solutions_fitTheirBoxes();
};

// Builds one row per window and language base; which indexes kWindows.
void TestWindows::everyWindow_everyLanguage_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("base");
    for (int i = 0; i < int(std::size(kWindows)); ++i)
        for (int base : {16, 116, 216})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(kWindows[i].name)).arg(base)))
                << i << base;
}

// Sets the language base, skips the splash and points at the data file before the window is first
// shown, so it loads in that language.
void TestWindows::everyWindow_everyLanguage() {
    QFETCH(int, which);
    QFETCH(int, base);
    const WindowCase& wc = kWindows[which];
    testkit::Session s;
    LangBase = static_cast<std::int16_t>(base);
    SplashDone = 1;
    DbPath = AppDir() + QStringLiteral("qz_data.mdb");

    // The second round shows the same window again after unloading it, so it must load as it did
    // the first time.
    for (int round = 0; round < 2; ++round) {
        tk::Form& f = tasks::form(wc.window);
        f.Show();
        QVERIFY(f.Loaded());
        QVERIFY(f.Visible());
        QVERIFY(!f.Caption().isEmpty());
        if (wc.captions) {
            QString title;
            std::map<QString, QString> last;  // a later caption (a Hungarian literal) wins
            // captionsFor may give one control several captions; the map keeps the last, and
            // compares controls in name order.
            for (const auto& [control, caption] : i18n::captionsFor(*wc.captions, base, title)) last[control] = caption;
            for (const auto& [control, caption] : last) {
                // An empty control name stands for the window's own title.
                if (control.isEmpty()) {
                    QCOMPARE(f.Caption(), caption);
                    continue;
                }
                tk::Control* c = f.findControl(control);
                // A control named in the table but missing from the window fails the row, naming
                // that control.
                QVERIFY2(c, qPrintable(control));
                QCOMPARE(c->Caption(), caption);
            }
        }
        // Every widget a reader can reach has a name to read.
        for (tk::Control* c : f.controls()) {
            auto* w = c->widget();
            // Skips controls without a widget, hidden in this window, or with no focus policy,
            // since a reader cannot reach them.
            if (!w || !w->isVisibleTo(f.window()) || !w->focusPolicy()) continue;
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(c->Name()));
        }
        // Loading and showing must not have raised a message box.
        QCOMPARE(s.dialogs.count(tk::ScriptedDialogs::Kind::MsgBox), 0);
        f.Unload();
        QVERIFY(!f.Loaded());
        testkit::settle();
    }
}

// Each row gives a window, the control that shows a solution, and the controls it must not
// overlap.
void TestWindows::solutions_fitTheirBoxes_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("box");
    // The box of each window that shows an item's solution, and what stands
    // near it while it shows.
    QTest::addColumn<QStringList>("neighbours");
    QTest::newRow("practice") << int(tasks::Practice) << QStringLiteral("Label17")
                              << QStringList{"Command1", "Label18", "Label24", "Label25", "Label26", "Label23",
                                             "Command5", "Command7", "Command8", "Command9", "Command6",
                                             "Frame3D1", "Command2", "Command10"};
    QTest::newRow("review") << int(tasks::Review) << QStringLiteral("Label20")
                            << QStringList{"Command8", "Label19", "Label21", "Label23", "Command6", "Frame3D1"};
    QTest::newRow("editor") << int(tasks::Editor) << QStringLiteral("Text8")
                            << QStringList{"Text10", "Label5", "Command1", "Command6", "Command3", "Command7",
                                           "Command8", "Text6", "Text7"};
}

// Runs only with base 16, then fills the box with each default item's solution in turn.
void TestWindows::solutions_fitTheirBoxes() {
    QFETCH(int, window);
    QFETCH(QString, box);
    QFETCH(QStringList, neighbours);
    testkit::Session s;
    LangBase = 16;
    DbPath = AppDir() + QStringLiteral("qz_data.mdb");
    tk::Form& f = tasks::form(static_cast<tasks::Window>(window));
    f.Show();
    tk::Control* control = f.findControl(box);
    QVERIFY(control);
    QWidget* w = control->widget();
    for (const QString& n : neighbours) {
        tk::Control* other = f.findControl(n);
        QVERIFY2(other, qPrintable(n));
        // QRect::intersects is false for boxes that only touch, so edge-to-edge neighbours pass.
        QVERIFY2(!w->geometry().intersects(other->widget()->geometry()), qPrintable(n));
    }
    // bottom() is y + height - 1, so this holds only when the box ends inside the window's height.
    QVERIFY(w->geometry().bottom() < f.window()->height());
    QStringList cut;
    for (const itembank::Item& item : itembank::defaultItems()) {
        // A label must fit each solution; any other box must be a scroll area that can scroll.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            control->setCaption(item.felelet1);
            // heightForWidth gives the height the wrapped text needs at the label's width; an item
            // needing 40 in a 30-high label is noted as "sorszam (40 > 30)".
            if (label->heightForWidth(label->width()) > label->height()) cut << QStringLiteral("%1 (%2 > %3)").arg(item.sorszam).arg(label->heightForWidth(label->width())).arg(label->height());
        } else {
            // A text box shows what does not fit by scrolling.
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            QVERIFY(area);
            QVERIFY(area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
        }
    }
    // Cut items are gathered first, so one failure lists all of them.
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("solutions cut off: ") + cut.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
