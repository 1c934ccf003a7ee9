// The window runtime: lifecycle, option groups, access keys, default button,
// key preview, menus, timers, the keep-on-top call, End, control families,
// twips, captions, the random generator and the handler-error helper.

#include <QAccessible>
#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "toolkit/caption.h"
#include "toolkit/controls.h"
#include "toolkit/handler.h"
#include "toolkit/held.h"
#include "testkit.h"
#include "toolkit/twips.h"
#include "toolkit/winapi.h"

namespace {

// A test window with controls of each kind the runtime builds; every handler appends to log, so
// tests compare the order in which events ran. Controls are members declared with a name, and
// design creates their widgets anew on each load.
class Probe : public tk::Form {
public:
    Probe() : tk::Form(QStringLiteral("Probe")) {}

    tk::Frame Frame1{this, QStringLiteral("Frame1")};
    tk::OptionButton Option1{this, QStringLiteral("Option1")};
    tk::OptionButton Option2{this, QStringLiteral("Option2")};
    tk::OptionButton Option3{this, QStringLiteral("Option3")};  // never visible: clears the choice
    tk::OptionButton Option4{this, QStringLiteral("Option4")};  // another group
    tk::CommandButton Command1{this, QStringLiteral("Command1")};
    tk::CommandButton Command2{this, QStringLiteral("Command2")};
    tk::CommandButton Command3{this, QStringLiteral("Command3")};
    tk::Label Label1{this, QStringLiteral("Label1")};
    tk::TextBox Text1{this, QStringLiteral("Text1")};
    tk::Menu mnuFile{this, QStringLiteral("mnuFile")};
    tk::Menu mnuSub{this, QStringLiteral("mnuSub")};
    tk::ControlArray<tk::Menu> mnuItem{this, QStringLiteral("mnuItem"), 3};
    tk::Timer Timer1{this, QStringLiteral("Timer1")};

    // Plain members such as log and keys are not touched by Unload, so tests clear them by hand
    // between steps.
    QStringList log;
    int kept = 0;  // a window variable: survives unloading
    QList<int> keys;

    void Command1_Click() { log << QStringLiteral("Command1"); }
    void Command2_Click() { log << QStringLiteral("Command2"); }
    void Command3_Click() { log << QStringLiteral("Command3"); }

protected:
    // Runs on every load, before Form_Load; what it sets is design state, which a reload restores
    // over any change made at run time. Sizes and positions are in twips.
    void design() override {
        log << QStringLiteral("design");
        setClientSize(4800, 3600);
        setCaption(QStringLiteral("Probe window"));
        setKeyPreview(true);
        // Option1 to Option3 are created inside Frame1 and Option4 on the window itself, which
        // makes them two separate groups.
        Frame1.create(*this, 120, 120, 2400, 1800, QStringLiteral("&Group"));
        Option1.create(Frame1, 120, 240, 1800, 300, QStringLiteral("&Alpha")).onClick([this] { log << "Option1"; });
        Option2.create(Frame1, 120, 600, 1800, 300, QStringLiteral("&Beta")).onClick([this] { log << "Option2"; });
        Option3.create(Frame1, 120, 960, 1800, 300).setVisible(false);
        Option4.create(*this, 2640, 120, 1800, 300, QStringLiteral("&Other")).onClick([this] { log << "Option4"; });
        Command1.create(*this, 2640, 600, 1335, 375, QStringLiteral("&Run")).onClick([this] { Command1_Click(); });
        // Command2 starts disabled and Command3 hidden, so the access-key test can show that
        // neither Alt+D nor Alt+H fires.
        Command2.create(*this, 2640, 1080, 1335, 375, QStringLiteral("&Disabled"))
            .setEnabled(false)
            .onClick([this] { Command2_Click(); });
        Command3.create(*this, 2640, 1560, 1335, 375, QStringLiteral("&Hidden"))
            .setVisible(false)
            .onClick([this] { Command3_Click(); });
        // && stands for a literal ampersand and &v marks the access key, so the accessible name
        // becomes Save & quit.
        Label1.create(*this, 120, 2040, 2400, 300, QStringLiteral("Sa&ve && quit"));
        Text1.create(*this, 120, 2400, 2400, 300);
        mnuFile.createMenu(*this, QStringLiteral("&File"));
        mnuSub.createMenu(mnuFile, QStringLiteral("&More"));
        // Each item captures its own index, so the log tells which of the three ran; the items get
        // object names such as mnuItem(2).
        for (int i = 0; i < 3; ++i)
            mnuItem(i).createItem(mnuSub, QStringLiteral("Item &%1").arg(i)).onClick([this, i] {
                log << QStringLiteral("mnuItem(%1)").arg(i);
            });
        // Only item 0 starts checked; this mark is design state and comes back after a reload.
        mnuItem(0).setChecked(true);
        // Created enabled but with interval 0, so it does not tick until a test sets an interval.
        Timer1.create(*this, 0, true).onTimer([this] { log << QStringLiteral("tick"); });
    }
    void Form_Load() override { log << QStringLiteral("Form_Load"); }
    void Form_Unload() override { log << QStringLiteral("Form_Unload"); }
    // With key preview on, this sees each typed key before the focused control; setting KeyAscii
    // to 0 swallows it, so typing a, x, b into Text1 leaves ab.
    void Form_KeyPress(int& KeyAscii) override {
        keys << KeyAscii;
        if (KeyAscii == 'x') KeyAscii = 0;
    }
};

// A second window whose button throws an engine error or a standard exception on demand, for the
// End and error tests.
class Other : public tk::Form {
public:
    Other() : tk::Form(QStringLiteral("Other")) {}
    tk::CommandButton Command1{this, QStringLiteral("Command1")};
    bool failNext = false;
    bool bugNext = false;

protected:
    void design() override {
        setClientSize(2000, 1000);
        setCaption(QStringLiteral("Other window"));
        Command1.create(*this, 100, 100, 1335, 375, QStringLiteral("&Go")).onClick([this] {
            if (failNext) throw qz::Error(qz::ErrNoCurrentRow, QStringLiteral("No current row."));
            if (bugNext) throw std::out_of_range("index 7 out of range");
        });
    }
};

// A family of four options chosen by mouse and by the keys a to d, and what
// the window opens while it is loaded.
class Family : public tk::Form {
public:
    Family() : tk::Form(QStringLiteral("Family")) {}
    // Four options sharing one name and one Click handler that receives the index.
    tk::ControlArray<tk::OptionButton> Option3D2{this, QStringLiteral("Option3D2"), 4};
    // Holds a value only while the window is loaded: Form_Load fills it and Unload releases it.
    tk::Held<QString> opened{this, QStringLiteral("opened")};
    QList<int> chosen;

    void Option3D2_Click(int Index) { chosen << Index; }

protected:
    void design() override {
        setClientSize(3000, 2000);
        setKeyPreview(true);
        for (int i = 0; i < 4; ++i)
            Option3D2(i).create(*this, 120, 120 + 360 * i, 1200, 300, QString(QChar('A' + i)));
        // One handler serves the whole array and is told which element was clicked.
        Option3D2.onClick([this](int i) { Option3D2_Click(i); });
    }
    void Form_Load() override { opened = std::make_shared<QString>(QStringLiteral("bank")); }
    void Form_KeyPress(int& KeyAscii) override {
        // letterIndex maps a to 0 through d to 3 here and returns a negative value for any other
        // key, such as C or e; setValue(true) then raises the array's Click with that index, as a
        // mouse click would.
        if (const int i = tk::letterIndex(KeyAscii, 'a', Option3D2.count()); i >= 0) Option3D2(i).setValue(true);
    }
};

}  // namespace

class TestToolkit : public QObject {
    Q_OBJECT

private slots:
    void lifecycle_loadRunsDesignThenFormLoad();
    void lifecycle_unloadKeepsVariablesAndReloadRestoresDesign();
    void lifecycle_hideLoadsUnseenAndShowBringsForward();
    void lifecycle_windowManagerCloseUnloads();
    void lifecycle_controlsOfUnloadedWindowRefuse();
    void lifecycle_eventsOfTheUnloadedWindowNeverRun();
    void options_codeAndMouseSelectOneOfGroup();
    void accessKeys_onlyEnabledVisibleControlsActivate();
    void enter_pressesFocusedThenDefaultButton();
    void keyPreview_seesKeysFirstAndCanSwallow();
    void menus_checkMarksCaptionsAndStates();
    void timers_tickOnlyWhileEnabledAndDieWithWindow();
    void setWindowPos_togglesTopmostWithoutMovingOrHiding();
    void end_closesEverythingAndStopsEvents();
    void errors_trappedSilentlyOrReported();
    void twips_conversionAndCentring();
    void captions_accessKeyMarkers();
    void random_seededAndIndependent();
    void pointer_hourglassAndDefault();
    void families_mouseAndKeysShareOneHandler();
    void held_releasedAtUnloadAndRefusesWhenEmpty();
    void options_areRadioButtonsToAScreenReader();
    void captions_oneAccessKeyOnEveryControl();
    void dialogs_speakTheWorkingLanguage();
    void dialogs_noWiderThanTheirWindow();
};

void TestToolkit::families_mouseAndKeysShareOneHandler() {
    testkit::Session s;
    Family& f = tk::form<Family>();
    f.Show();
    QTest::mouseClick(f.Option3D2(2).widget(), Qt::LeftButton, {}, QPoint(5, 5));
    testkit::typeChar(f.window(), 'a');
    testkit::typeChar(f.window(), 'd');
    testkit::typeChar(f.window(), 'C');  // upper case is not a choice
    testkit::typeChar(f.window(), 'e');
    // The mouse picks 2, a picks 0 and d picks 3; C and e are ignored, so exactly three choices
    // are logged.
    QCOMPARE(f.chosen, (QList<int>{2, 0, 3}));
    QVERIFY(f.Option3D2(3).Value());
    // Picking 3 cleared 2, since all four options share the window as their container.
    QVERIFY(!f.Option3D2(2).Value());
    // The same after reloading: the handler is wired anew with the controls.
    f.Unload();
    // chosen is a plain member and survives Unload, so it is emptied by hand.
    f.chosen.clear();
    f.Show();
    testkit::typeChar(f.window(), 'b');
    QCOMPARE(f.chosen, (QList<int>{1}));
}

void TestToolkit::held_releasedAtUnloadAndRefusesWhenEmpty() {
    testkit::Session s;
    Family& f = tk::form<Family>();
    // Before the first load Form_Load has not run, so the handle is empty and using it throws.
    QVERIFY_THROWS_EXCEPTION(qz::Error, f.opened->size());  // never opened
    f.Show();
    QCOMPARE(*f.opened, QStringLiteral("bank"));
    // A weak pointer watches the shared string without keeping it alive, so its expiry shows that
    // Unload released it.
    std::weak_ptr<QString> watch = f.opened.shared();
    f.Unload();
    QVERIFY(watch.expired());  // released with the window, not kept for the next load
    QVERIFY(!f.opened.isSet());
    // fail sets the message an empty handle reports; the next access throws ErrObjectNotSet
    // carrying that text.
    f.opened.fail(QStringLiteral("The item bank /x/qz_data.mdb is locked."));
    try {
        f.opened->size();
        QFAIL("an empty handle must refuse");
    } catch (const qz::Error& e) {
        QCOMPARE(e.number(), int(qz::ErrObjectNotSet));
        QCOMPARE(e.message(), QStringLiteral("The item bank /x/qz_data.mdb is locked."));
    }
}

void TestToolkit::lifecycle_loadRunsDesignThenFormLoad() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    QVERIFY(!p.Loaded());
    // Load builds the window without showing it, running design and then Form_Load.
    p.Load();
    QVERIFY(p.Loaded());
    QVERIFY(!p.Visible());
    QCOMPARE(p.log, (QStringList{"design", "Form_Load"}));
    QCOMPARE(&tk::form<Probe>(), &p);  // one object per window
    p.Load();                          // already loaded: nothing runs again
    QCOMPARE(p.log.size(), 2);
    // Object names and accessible names.
    QCOMPARE(p.window()->findChild<QPushButton*>(QStringLiteral("Command1"))->accessibleName(), QStringLiteral("Run"));
    QCOMPARE(p.Label1.widget()->accessibleName(), QStringLiteral("Save & quit"));
    QVERIFY(p.window()->findChild<QAction*>(QStringLiteral("mnuItem(2)")));
}

void TestToolkit::lifecycle_unloadKeepsVariablesAndReloadRestoresDesign() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    // kept is a plain member and survives the unload; the caption and option choice below are
    // run-time changes that the reload undoes.
    p.kept = 42;
    p.Command1.setCaption(QStringLiteral("Changed"));
    p.Option2.setValue(true);
    QPointer<QWidget> oldButton = p.Command1.widget();
    p.Unload();
    QVERIFY(!p.Loaded());
    QCOMPARE(p.log.last(), QStringLiteral("Form_Unload"));
    // The old widgets are deleted later, so the event loop must run before the guarded pointer
    // turns null.
    testkit::settle();
    QVERIFY(oldButton.isNull());  // controls destroyed with the window

    p.log.clear();
    p.Show();
    // The reload runs design again, which restores the caption &Run, clears Option2 and rechecks
    // mnuItem(0).
    QCOMPARE(p.log, (QStringList{"design", "Form_Load"}));
    QCOMPARE(p.kept, 42);
    QCOMPARE(p.Command1.Caption(), QStringLiteral("&Run"));
    QVERIFY(!p.Option2.Value());
    QVERIFY(p.mnuItem(0).Checked());
}

void TestToolkit::lifecycle_hideLoadsUnseenAndShowBringsForward() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    // Hide on an unloaded window loads it first, running design and Form_Load, but leaves it
    // hidden.
    p.Hide();
    QVERIFY(p.Loaded());
    QVERIFY(!p.Visible());
    QCOMPARE(p.log, (QStringList{"design", "Form_Load"}));
    p.Show();
    QVERIFY(p.Visible());
    p.Show();  // showing again loads nothing
    QCOMPARE(p.log.size(), 2);
    p.Hide();
    QVERIFY(p.Loaded());
    QVERIFY(!p.Visible());
}

void TestToolkit::lifecycle_windowManagerCloseUnloads() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    // A close from outside takes the same path as Unload, so Form_Unload runs.
    p.window()->close();
    QVERIFY(!p.Loaded());
    QCOMPARE(p.log.last(), QStringLiteral("Form_Unload"));
}

void TestToolkit::lifecycle_controlsOfUnloadedWindowRefuse() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    try {
        // The window was never loaded, so the control has no widget and refuses with ErrNotLoaded.
        p.Command1.setCaption(QStringLiteral("x"));
        QFAIL("a control of an unloaded window must refuse");
    } catch (const qz::Error& e) {
        QCOMPARE(e.number(), int(qz::ErrNotLoaded));
    }
    p.Load();
    p.Unload();
    // After an unload, reads and menu changes refuse the same way.
    QVERIFY_THROWS_EXCEPTION(qz::Error, p.Command1.Visible());
    QVERIFY_THROWS_EXCEPTION(qz::Error, p.mnuItem(1).setChecked(true));
}

// A button of the window as it was before an unload is still there until its
// deferred deletion; what it says after the window loaded again is ignored.
void TestToolkit::lifecycle_eventsOfTheUnloadedWindowNeverRun() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    QPointer<QPushButton> old = static_cast<QPushButton*>(p.Command1.widget());
    p.Unload();
    p.Show();
    // The old button still exists until its deferred deletion, and the reload made a new one.
    QVERIFY(old && old != p.Command1.widget());
    p.log.clear();
    // Its click reaches no handler; only the new button's click is logged.
    old->click();
    QVERIFY(p.log.isEmpty());
    p.Command1.click();
    QCOMPARE(p.log, QStringList{"Command1"});
}

void TestToolkit::options_codeAndMouseSelectOneOfGroup() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    p.log.clear();

    // Setting the value from code raises Click just as the mouse does.
    p.Option1.setValue(true);
    QCOMPARE(p.log, QStringList{"Option1"});
    QVERIFY(p.Option1.Value());

    QTest::mouseClick(p.Option2.widget(), Qt::LeftButton);
    QCOMPARE(p.log, (QStringList{"Option1", "Option2"}));
    QVERIFY(p.Option2.Value());
    QVERIFY(!p.Option1.Value());

    // A click on the selected option keeps it selected and runs its handler.
    QTest::mouseClick(p.Option2.widget(), Qt::LeftButton);
    QVERIFY(p.Option2.Value());
    QCOMPARE(p.log.last(), QStringLiteral("Option2"));

    // The hidden option clears the visible choice.
    p.Option3.setValue(true);
    QVERIFY(!p.Option1.Value());
    QVERIFY(!p.Option2.Value());
    QVERIFY(p.Option3.Value());

    // Another container is another group.
    p.Option1.setValue(true);
    p.Option4.setValue(true);
    QVERIFY(p.Option1.Value());
    QVERIFY(p.Option4.Value());

    // An option described apart from its caption keeps its description
    // through later captions, until the window is built anew.
    QCOMPARE(p.Option1.widget()->accessibleName(), QStringLiteral("Alpha"));
    p.Option1.setDescription(QStringLiteral("A"));
    p.Option1.setCaption(QStringLiteral("&First"));
    QCOMPARE(p.Option1.widget()->accessibleName(), QStringLiteral("A"));
    p.Unload();
    p.Show();
    QCOMPARE(p.Option1.widget()->accessibleName(), QStringLiteral("Alpha"));
}

void TestToolkit::accessKeys_onlyEnabledVisibleControlsActivate() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    // Access keys are read only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(p.window()));
    p.log.clear();

    QTest::keyClick(p.window(), Qt::Key_R, Qt::AltModifier);
    // QTRY_COMPARE keeps retrying for a while instead of checking once.
    QTRY_COMPARE(p.log, QStringList{"Command1"});

    QTest::keyClick(p.window(), Qt::Key_D, Qt::AltModifier);  // disabled
    QTest::keyClick(p.window(), Qt::Key_H, Qt::AltModifier);  // hidden
    testkit::settle();
    QCOMPARE(p.log, QStringList{"Command1"});

    QTest::mouseClick(p.Command2.widget(), Qt::LeftButton);  // disabled: no click either
    QCOMPARE(p.log, QStringList{"Command1"});

    // Once enabled, the same key works.
    p.Command2.setEnabled(true);
    QTest::keyClick(p.window(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(p.log, (QStringList{"Command1", "Command2"}));

    // An option's access key selects it like a click.
    QTest::keyClick(p.window(), Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(p.Option2.Value());
}

void TestToolkit::enter_pressesFocusedThenDefaultButton() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    p.Command3.setVisible(true);
    p.Command3.setDefault(true);
    QVERIFY(p.Command3.Default());
    p.log.clear();

    // Text1 is not a button, so Return goes to the default button Command3.
    p.Text1.SetFocus();
    testkit::typeKey(p.window(), Qt::Key_Return);
    QCOMPARE(p.log, QStringList{"Command3"});

    p.Command1.SetFocus();
    // A focused button takes Return itself, ahead of the default button.
    testkit::typeKey(p.window(), Qt::Key_Return);
    QCOMPARE(p.log, (QStringList{"Command3", "Command1"}));

    // A hidden default button is not pressed.
    p.Command3.setVisible(false);
    p.Text1.SetFocus();
    testkit::typeKey(p.window(), Qt::Key_Return);
    // No entry was added: the hidden default button ignored Return.
    QCOMPARE(p.log.size(), 2);

    // Focus cannot go to a hidden or disabled control.
    QVERIFY_THROWS_EXCEPTION(qz::Error, p.Command3.SetFocus());
    QVERIFY_THROWS_EXCEPTION(qz::Error, p.Command2.SetFocus());
}

void TestToolkit::keyPreview_seesKeysFirstAndCanSwallow() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    p.Text1.SetFocus();
    // keys records each key before the handler changes it, so the swallowed x is listed although
    // Text1 never received it.
    testkit::typeChar(p.window(), 'a');
    testkit::typeChar(p.window(), 'x');  // swallowed by the window
    testkit::typeChar(p.window(), 'b');
    QCOMPARE(p.keys, (QList<int>{'a', 'x', 'b'}));
    QCOMPARE(p.Text1.Text(), QStringLiteral("ab"));
    // Typing into the text box marks its data as changed.
    QVERIFY(p.Text1.DataChanged());
}

void TestToolkit::menus_checkMarksCaptionsAndStates() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    p.log.clear();

    // A click runs the handler and never toggles the mark by itself.
    p.mnuItem(0).trigger();
    QCOMPARE(p.log, QStringList{"mnuItem(0)"});
    QVERIFY(p.mnuItem(0).Checked());
    QVERIFY(p.mnuItem(0).action()->isChecked());
    // Item 1 starts unchecked and stays so after its click.
    p.mnuItem(1).trigger();
    QVERIFY(!p.mnuItem(1).Checked());
    QVERIFY(!p.mnuItem(1).action()->isChecked());

    // Only setting Checked from code moves the mark onto the action.
    p.mnuItem(1).setChecked(true);
    QVERIFY(p.mnuItem(1).action()->isChecked());

    p.mnuItem(2).setCaption(QStringLiteral("Re&named"));
    QCOMPARE(p.mnuItem(2).action()->text(), QStringLiteral("Re&named"));
    p.mnuSub.setCaption(QStringLiteral("&Sub"));
    QCOMPARE(p.mnuSub.action()->text(), QStringLiteral("&Sub"));

    p.log.clear();
    p.mnuItem(2).setEnabled(false);
    // Disabled and hidden items ignore trigger, so the log stays empty.
    p.mnuItem(2).trigger();
    p.mnuItem(1).setVisible(false);
    p.mnuItem(1).trigger();
    QVERIFY(p.log.isEmpty());
    QVERIFY(!p.mnuItem(2).action()->isEnabled());
    QVERIFY(!p.mnuItem(1).action()->isVisible());
}

void TestToolkit::timers_tickOnlyWhileEnabledAndDieWithWindow() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    p.log.clear();
    QVERIFY(!p.Timer1.running());  // interval 0 never ticks, even enabled
    // Once the interval is non-zero, the enabled timer starts.
    p.Timer1.setInterval(20);
    QVERIFY(p.Timer1.running());
    QTRY_VERIFY(p.log.contains(QStringLiteral("tick")));
    p.Timer1.setEnabled(false);
    QVERIFY(!p.Timer1.running());
    p.log.clear();
    // The event loop runs for a while to show that no tick arrives once the timer is disabled.
    testkit::settle();
    QVERIFY(p.log.isEmpty());

    p.Timer1.setEnabled(true);
    QVERIFY(p.Timer1.running());
    // Unloading stops the timer with its window even though it is still enabled.
    p.Unload();
    QVERIFY(!p.Timer1.running());
    p.log.clear();
    testkit::settle();
    QVERIFY(p.log.isEmpty());
}

void TestToolkit::setWindowPos_togglesTopmostWithoutMovingOrHiding() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    p.setLeft(600);
    p.setTop(900);
    const QRect before = p.window()->geometry();
    QVERIFY(!p.Topmost());
    // HWND_TOPMOST with SWP_NOMOVE and SWP_NOSIZE only toggles the stay-on-top flag; the geometry
    // captured before must not change.
    tk::SetWindowPos(p.hWnd(), tk::HWND_TOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
    QVERIFY(p.Topmost());
    QVERIFY(p.Visible());
    QVERIFY(p.window()->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(p.window()->geometry(), before);
    tk::SetWindowPos(p.hWnd(), tk::HWND_NOTOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
    QVERIFY(!p.Topmost());
    QVERIFY(p.Visible());
    QCOMPARE(p.window()->geometry(), before);
    // On a window that is not loaded the call does nothing.
    p.Unload();
    // After the unload the call returns 0 and changes nothing.
    QCOMPARE(tk::SetWindowPos(p.hWnd(), tk::HWND_TOPMOST, 0, 0, 0, 0, 3), 0L);
}

void TestToolkit::end_closesEverythingAndStopsEvents() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    Other& o = tk::form<Other>();
    p.Show();
    o.Show();
    QPushButton* button = static_cast<QPushButton*>(p.Command1.widget());
    p.Timer1.setInterval(10);
    p.log.clear();
    // End unloads every window without running Form_Unload, stops the timers and marks the runtime
    // ended.
    tk::End();
    QVERIFY(tk::Runtime::instance().ended());
    QVERIFY(!p.Loaded());
    QVERIFY(!o.Loaded());
    QVERIFY(!p.log.contains(QStringLiteral("Form_Unload")));  // End runs no unload handlers
    QVERIFY(!button->isVisible());
    QVERIFY(!p.Timer1.running());
    testkit::settle();
    QVERIFY(p.log.isEmpty());
    p.Show();  // nothing loads after End
    QVERIFY(!p.Loaded());
}

void TestToolkit::errors_trappedSilentlyOrReported() {
    testkit::Session s;
    int steps = 0;
    // endOnError catches a qz::Error quietly; the throw ends the lambda, so steps stays 1.
    tk::endOnError([&] {
        ++steps;
        throw qz::Error(qz::ErrNoCurrentRow, QStringLiteral("No current row."));
        ++steps;
    });
    QCOMPARE(steps, 1);
    // Any other exception passes through endOnError to the caller.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, tk::endOnError([] { throw std::logic_error("bug"); }));

    // An engine error that a handler does not trap is reported, not fatal.
    Other& o = tk::form<Other>();
    o.Show();
    o.failNext = true;
    // The handler throws ErrNoCurrentRow; the runtime catches it and shows a critical message box
    // with the error text, and the window stays loaded.
    o.Command1.click();
    // The session replaces real dialogs with scripted ones that record each call.
    const auto boxes = s.dialogs.callsOf(tk::ScriptedDialogs::Kind::MsgBox);
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].style, int(tk::vbCritical));
    QCOMPARE(boxes[0].prompt, QStringLiteral("No current row."));
    QVERIFY(o.Loaded());
    // So is a fault of the program itself: told, never a silent abort.
    o.failNext = false;
    o.bugNext = true;
    // A standard exception is reported the same way, with its what() text as the prompt.
    o.Command1.click();
    QCOMPARE(s.dialogs.count(tk::ScriptedDialogs::Kind::MsgBox), 2);
    QCOMPARE(s.dialogs.callsOf(tk::ScriptedDialogs::Kind::MsgBox)[1].prompt, QStringLiteral("index 7 out of range"));
    QVERIFY(o.Loaded());
}

void TestToolkit::twips_conversionAndCentring() {
    // 1440 twips make an inch, so at 96 dpi 375 twips are 375 × 96 / 1440 = 25 pixels and 5070
    // twips give 338.
    QCOMPARE(tk::twipsToPixels(1440, 96), 96);
    QCOMPARE(tk::twipsToPixels(375, 96), 25);
    QCOMPARE(tk::twipsToPixels(5070, 96), 338);
    // At 120 dpi an inch is 120 pixels.
    QCOMPARE(tk::twipsToPixels(1440, 120), 120);
    QCOMPARE(tk::pixelsToTwips(96, 96), 1440.0);
    // centred gives the offset that centres a length inside a larger one: (11520 − 3765) / 2 =
    // 3877.5, and equal lengths give 0.
    QCOMPARE(tk::centred(11520, 3765), 3877.5);
    QCOMPARE(tk::centred(100, 100), 0.0);

    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Load();
    p.centreOnScreen();
    const double expectTop = tk::centred(tk::Screen::Height(), p.Height());
    const double expectLeft = tk::centred(tk::Screen::Width(), p.Width());
    // Placement goes through whole pixels, so one pixel's worth of twips is allowed either way.
    QVERIFY(std::abs(p.Top() - expectTop) <= tk::toTwipsY(1));
    QVERIFY(std::abs(p.Left() - expectLeft) <= tk::toTwipsX(1));
    // Controls keep their twips geometry within a pixel.
    QVERIFY(std::abs(p.Command1.Left() - 2640) <= tk::toTwipsX(1));
    QVERIFY(std::abs(p.Command1.Width() - 1335) <= tk::toTwipsX(1));
}

void TestToolkit::captions_accessKeyMarkers() {
    // A single & marks a key and is dropped, && stands for one &, and a trailing & vanishes.
    QCOMPARE(tk::plainCaption(QStringLiteral("Nega&ti&on")), QStringLiteral("Negation"));
    // With two markers the first one wins: t, not o.
    QCOMPARE(tk::accessKey(QStringLiteral("Nega&ti&on")), QChar(u't'));
    // shownCaption keeps only the first marker, so the widget gets a single access key.
    QCOMPARE(tk::shownCaption(QStringLiteral("Nega&ti&on")), QStringLiteral("Nega&tion"));
    QCOMPARE(tk::shownCaption(QStringLiteral("&Fish && chi&ps")), QStringLiteral("&Fish && chips"));
    // labelRichText underlines the key letter and escapes <, > and & for rich text.
    QVERIFY(tk::labelRichText(QStringLiteral("Nega&ti&on")).contains(QStringLiteral("Nega<u>t</u>ion")));
    QCOMPARE(tk::plainCaption(QStringLiteral("Fish && chips")), QStringLiteral("Fish & chips"));
    QVERIFY(tk::accessKey(QStringLiteral("Fish && chips")).isNull());
    QVERIFY(tk::accessKey(QStringLiteral("Tasks:")).isNull());
    QCOMPARE(tk::plainCaption(QStringLiteral("trailing&")), QStringLiteral("trailing"));
    const QString rich = tk::labelRichText(QStringLiteral("&Delay... <x> && y"));
    QVERIFY(rich.contains(QStringLiteral("<u>D</u>elay...")));
    QVERIFY(rich.contains(QStringLiteral("&lt;x&gt; &amp; y")));
    QVERIFY(!rich.contains(QStringLiteral("&&")));

    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Load();
    auto* label = static_cast<QLabel*>(p.Label1.widget());
    // A caption with a marker makes the label rich text so the key letter can be underlined.
    QCOMPARE(label->textFormat(), Qt::RichText);
    QVERIFY(label->text().contains(QStringLiteral("<u>v</u>e &amp; quit")));
    p.Label1.setCaption(QStringLiteral("plain <b>"));
    // Without a marker the label switches to plain text, so <b> is shown literally.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("plain <b>"));
}

void TestToolkit::random_seededAndIndependent() {
    // The same fixed seed gives the same five draws.
    tk::fixRandomSeed(7);
    QList<float> first;
    for (int i = 0; i < 5; ++i) first << tk::Rnd();
    tk::fixRandomSeed(7);
    for (int i = 0; i < 5; ++i) QCOMPARE(tk::Rnd(), first[i]);

    // Re-seeding from the clock before every draw still gives independent
    // draws: consecutive values repeat no more often than chance allows.
    tk::unfixRandomSeed();
    // From here the seed is not fixed, and Randomize runs before every draw.
    int repeats = 0;
    std::set<int> seen;
    int previous = -1;
    for (int i = 0; i < 3000; ++i) {
        tk::Randomize();
        const float r = tk::Rnd();
        QVERIFY(r >= 0.0f && r < 1.0f);
        // Each draw maps to 1..3000; r = 0.5 gives 1501.
        const int value = static_cast<int>(r * 3000) + 1;
        QVERIFY(value >= 1 && value <= 3000);
        if (value == previous) ++repeats;
        previous = value;
        seen.insert(value);
    }
    // With 3000 draws over 3000 values, chance alone gives about one repeat of the previous value
    // and about 1896 distinct values, so these bounds leave wide room.
    QVERIFY(repeats < 10);
    QVERIFY(seen.size() > 1500);
}

void TestToolkit::pointer_hourglassAndDefault() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    QCOMPARE(p.MousePointer(), tk::vbDefault);
    // vbHourglass shows Qt's wait cursor and vbDefault the arrow.
    p.setMousePointer(tk::vbHourglass);
    QCOMPARE(p.window()->cursor().shape(), Qt::WaitCursor);
    p.setMousePointer(tk::vbDefault);
    QCOMPARE(p.window()->cursor().shape(), Qt::ArrowCursor);
    p.setMousePointer(tk::vbHourglass);
    p.Unload();
    // The pointer is design state, so a reload sets it back to vbDefault.
    p.Load();
    QCOMPARE(p.MousePointer(), tk::vbDefault);  // design state again
}

void TestToolkit::options_areRadioButtonsToAScreenReader() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    p.Option2.setValue(true);
    for (tk::OptionButton* o : {&p.Option1, &p.Option2, &p.Option4}) {
        // Each option must report itself to assistive tools as a checkable radio button, checked
        // only for Option2.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o->widget());
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::RadioButton);
        QVERIFY(a->state().checkable);
        QCOMPARE(bool(a->state().checked), o == &p.Option2);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(p.Option1.widget())->text(QAccessible::Name),
             QStringLiteral("Alpha"));
    // A reader's press selects the option as a click does.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p.Option1.widget());
    // A reader's press action selects Option1, clears Option2 and raises Click.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(p.Option1.Value());
    QVERIFY(!p.Option2.Value());
    QCOMPARE(p.log.last(), QStringLiteral("Option1"));
}

void TestToolkit::captions_oneAccessKeyOnEveryControl() {
    testkit::Session s;
    Probe& p = tk::form<Probe>();
    p.Show();
    const QString twice = QStringLiteral("Nega&ti&on");
    // The same twice-marked caption goes to a button, an option, a frame, a menu item and a
    // submenu.
    p.Command1.setCaption(twice);
    p.Option1.setCaption(twice);
    p.Frame1.setCaption(twice);
    p.mnuItem(1).setCaption(twice);
    p.mnuSub.setCaption(twice);
    QCOMPARE(static_cast<QPushButton*>(p.Command1.widget())->text(), QStringLiteral("Nega&tion"));
    QCOMPARE(static_cast<QRadioButton*>(p.Option1.widget())->text(), QStringLiteral("Nega&tion"));
    QCOMPARE(static_cast<QGroupBox*>(p.Frame1.widget())->title(), QStringLiteral("Nega&tion"));
    QAction* item = p.window()->findChild<QAction*>(QStringLiteral("mnuItem(1)"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Nega&tion"));
    QCOMPARE(p.window()->findChild<QMenu*>(QStringLiteral("mnuSub"))->title(), QStringLiteral("Nega&tion"));
    QCOMPARE(p.Command1.Caption(), twice);  // the caption itself is kept as given
    // The accessible name drops every marker.
    QCOMPARE(p.Command1.widget()->accessibleName(), QStringLiteral("Negation"));
}

namespace {

// Runs a Qt dialog of the program's dialog service and hands the box to
// inspect once it is up; the box is then cancelled.
template <class Ask, class Inspect>
void whileShown(Ask ask, Inspect inspect) {
    // The timer fires once ask's modal dialog runs its own event loop; rejecting the box ends that
    // loop so ask returns, and seen proves inspect ran.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* box = QApplication::activeModalWidget();
        QTest::qWait(10);  // its sizing is done once it has been shown
        inspect(box);
        seen = true;
        if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
    });
    ask();
    QVERIFY(seen);
}

}  // namespace

void TestToolkit::dialogs_speakTheWorkingLanguage() {
    // The check depends on Qt's own translation files, so it is skipped where the Hungarian file
    // is absent.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_hu.qm")))
        QSKIP("Qt's Hungarian translation (qt6-translations-l10n) is not installed");
    // useQtTranslation returns true when it loads a file for the language; the Cancel text then
    // comes from that file.
    QVERIFY(tk::useQtTranslation(QStringLiteral("hu")));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Mégse"));
    // Back to English, and a language Qt has no file for stays English.
    QVERIFY(!tk::useQtTranslation(QStringLiteral("en")));
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    QCOMPARE(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    QVERIFY(!tk::useQtTranslation(QStringLiteral("xx")));
    QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
             QStringLiteral("Cancel"));
}

void TestToolkit::dialogs_noWiderThanTheirWindow() {
    testkit::Session s;
    Probe& o = tk::form<Probe>();  // 4800 twips: narrower than Qt would make the boxes
    o.Show();
    o.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window()));
    // The limit is the window's width in pixels, set by its 4800-twip client width.
    const int limit = o.window()->width();
    // Six copies of a long sentence force the prompt to wrap.
    const QString longText = QStringLiteral("A prompt that runs on and on, far wider than its window. ").repeated(6);
    tk::QtDialogs qt;
    // The input box must have its line edit, fit within the window's width and wrap its prompt
    // with room for every line.
    whileShown([&] { qt.InputBox(longText, QStringLiteral("Title"), QStringLiteral("x")); },
               [&](QWidget* box) {
                   QVERIFY(box->findChild<QLineEdit*>());
                   QVERIFY2(box->width() <= limit, qPrintable(QStringLiteral("%1 > %2").arg(box->width()).arg(limit)));
                   auto* label = box->findChild<QLabel*>();
                   QVERIFY(label->wordWrap());
                   QVERIFY(label->height() >= label->heightForWidth(label->width()));  // the whole prompt shows
               });
    // The message box is held to the same width, with its label tall enough for the wrapped text.
    whileShown([&] { qt.MsgBox(longText, tk::vbExclamation, QStringLiteral("Title")); },
               [&](QWidget* box) {
                   QVERIFY(qobject_cast<QMessageBox*>(box));
                   QVERIFY2(box->width() <= limit, qPrintable(QStringLiteral("%1 > %2").arg(box->width()).arg(limit)));
                   auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                   QVERIFY(label->height() >= label->heightForWidth(label->width()));
               });
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
