// The application shell end to end: the language choice, the splash that
// hands over to the launcher, the About box from the menu, the How-to window.

#include <QLabel>
#include <QTest>

#include "app/form3.h"
#include "app/form3_texts.h"
#include "app/hatter.h"
#include "app/lang.h"
#include "app/quizsp.h"
#include "app/sobre.h"
#include "testkit.h"

using namespace qz_test;

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void startUp_languageSplashLauncher();
    void startUp_splashClosedEarly();
    void about_fromTheMenu();
    void about_animationAndInformation();
    void howTo_textsAndOk();
};

void TestShell::startUp_languageSplashLauncher() {
    testkit::Session s;
    lang& l = tk::form<lang>();
    l.Show();
    // The background window shows as soon as the language window does, before any language is
    // picked.
    QVERIFY(tk::form<hatter>().Visible());
    // Picking a language opens the splash in that language; its caption becomes "Acerca de" while
    // Label1 keeps the product name.
    l.Command5.click();  // Español
    sobre& splash = tk::form<sobre>();
    QVERIFY(splash.Visible());
    // The hourglass and the hidden Command1 tell the startup splash apart from the About box,
    // which has the default pointer and a visible Command1.
    QCOMPARE(splash.MousePointer(), tk::vbHourglass);
    QVERIFY(!splash.Command1.Visible());
    QCOMPARE(splash.Label1.Caption(), QStringLiteral("Quizmora Hungarian"));
    QCOMPARE(splash.Caption(), QStringLiteral("Acerca de"));
    // SplashDone stays 0 until the handover and is 1 afterwards.
    QCOMPARE(int(SplashDone), 0);
    // About 30 ms later the splash hands over.
    QTRY_VERIFY(tk::Runtime::instance().existing<Quizsp>() && tk::form<Quizsp>().Visible());
    QVERIFY(!splash.Loaded());
    QVERIFY(!l.Loaded());  // the launcher closed the language window
    QCOMPARE(int(SplashDone), 1);
    // The handover sets DbPath to the application folder plus qz_data.mdb.
    QCOMPARE(DbPath, AppDir() + QStringLiteral("qz_data.mdb"));
    QCOMPARE(tk::form<Quizsp>().ok.Caption(), QStringLiteral("&ACEPTAR"));
    QVERIFY(tk::form<hatter>().Visible());  // the background stays
    // The splash does not come back by itself: its timer died with it.
    testkit::settle();
    QVERIFY(!splash.Timer1.running());
    QVERIFY(!splash.Loaded());
}

void TestShell::startUp_splashClosedEarly() {
    testkit::Session s;
    lang& l = tk::form<lang>();
    l.Show();
    l.Command6.click();
    sobre& splash = tk::form<sobre>();
    // Closing the window stops Timer1, so no handover follows.
    splash.window()->close();  // before its timer fires
    QVERIFY(!splash.Timer1.running());
    testkit::settle();
    QVERIFY(!tk::Runtime::instance().existing<Quizsp>());
    // With no launcher, the language window stays open with the hourglass and can be used again.
    QVERIFY(l.Visible());
    QCOMPARE(l.MousePointer(), tk::vbHourglass);
    QCOMPARE(int(SplashDone), 0);
    // The user can choose again.
    l.Command1.click();
    // Command1 sets LangBase to 16, the English base; the OK caption below confirms this.
    QCOMPARE(int(LangBase), 16);
    QTRY_VERIFY(tk::Runtime::instance().existing<Quizsp>() && tk::form<Quizsp>().Visible());
    QCOMPARE(tk::form<Quizsp>().ok.Caption(), QStringLiteral("&OK"));
}

void TestShell::about_fromTheMenu() {
    testkit::Session s;
    // Sets the globals as they are after startup; with SplashDone at 1, sobre opens as the About
    // box.
    LangBase = 116;
    SplashDone = 1;
    Quizsp& q = tk::form<Quizsp>();
    q.Show();
    q.mnuabout.trigger();
    sobre& about = tk::form<sobre>();
    QVERIFY(about.Visible());
    QCOMPARE(about.MousePointer(), tk::vbDefault);
    QVERIFY(about.Command1.Visible());
    QCOMPARE(about.Command1.Caption(), QStringLiteral("&OK"));
    QCOMPARE(about.Caption(), QStringLiteral("Névjegy"));
    // The About box waits for Command1 instead of closing itself.
    QVERIFY(!about.Timer1.running());  // it does not close by itself
    testkit::settle();
    QVERIFY(about.Loaded());
    about.Command1.click();
    QVERIFY(!about.Loaded());
    QVERIFY(q.Visible());
}

void TestShell::about_animationAndInformation() {
    testkit::Session s;
    for (int base : {16, 116, 216}) {
        LangBase = static_cast<std::int16_t>(base);
        SplashDone = 1;
        sobre& about = tk::form<sobre>();
        about.Show();
        // Timer1 is switched off so that only Timer2 is driven, by hand.
        about.Timer1.setEnabled(false);
        // The animation starts on frame 3, showing Image3. One tick moves it to frame 4 and
        // Image4, and two more ticks bring it back to frame 3.
        QCOMPARE(about.frame(), 3);
        QCOMPARE(about.Image1.Picture().toImage(), about.Image3.Picture().toImage());
        about.Timer2.tick();
        QCOMPARE(about.frame(), 4);
        QCOMPARE(about.Image1.Picture().toImage(), about.Image4.Picture().toImage());
        about.Timer2.tick();
        about.Timer2.tick();
        QCOMPARE(about.frame(), 3);
        QVERIFY(about.Timer2.running());
        s.dialogs.clear();
        // Clicking Image2 gives one information box titled "Mi ez?" for every language base.
        QTest::mouseClick(about.Image2.widget(), Qt::LeftButton);
        const auto boxes = s.dialogs.callsOf(tk::ScriptedDialogs::Kind::MsgBox);
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].title, QStringLiteral("Mi ez?"));
        QCOMPARE(boxes[0].style, int(tk::vbInformation));
        // The prompt has four CRLF-separated lines: the first names qz_data.mdb, and the other
        // three are indented by two spaces.
        const QStringList parts = boxes[0].prompt.split(QStringLiteral("\r\n"));
        QCOMPARE(parts.size(), 4);
        for (int i = 1; i < 4; ++i) QVERIFY(parts[i].startsWith(QStringLiteral("  ")));
        QVERIFY(parts[0].contains(QStringLiteral("qz_data.mdb")));
        // Unloading makes the next base start from a freshly shown form.
        about.Unload();
    }
}

void TestShell::howTo_textsAndOk() {
    testkit::Session s;
    // The help speaks the working language; the Hungarian text is as written.
    const struct {
        int base;
        const char* start;
        const char* inPart2;
    } cases[] = {
        {116, "       A tanuló két gyakorlási forma", "\n\"Teszt\" üzemmód"},
        {16, "       The learner can choose between two ways of working", "\nIn \"Test\""},
        {216, "       El alumno puede elegir entre dos formas de trabajo", "\nEn \"Test\""},
    };
    for (const auto& c : cases) {
        LangBase = static_cast<std::int16_t>(c.base);
        Quizsp& q = tk::form<Quizsp>();
        q.Show();
        q.mnuhow.trigger();
        Form3& how = tk::form<Form3>();
        QVERIFY(how.Visible());
        QVERIFY(how.Topmost());
        // The caption is English whatever the language base.
        QCOMPARE(how.Caption(), QStringLiteral("How to ..."));
        QVERIFY(how.Label1.Caption().startsWith(QString::fromUtf8(c.start)));
        QVERIFY(how.Label2.Caption().contains(QString::fromUtf8(c.inPart2)));
        // The Hungarian text keeps its double space.
        if (c.base == 116) QVERIFY(how.Label1.Caption().contains(QStringLiteral("a helyes és a  helytelen")));
        QCOMPARE(how.Label1.font().name, QStringLiteral("Times New Roman"));
        // Each part fits its label at the window's font.
        for (tk::Label* part : {&how.Label1, &how.Label2}) {
            auto* label = static_cast<QLabel*>(part->widget());
            // heightForWidth gives the height the wrapped text needs at the label's width; if that
            // exceeds the label's height, the text is cut off.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(part->Name()));
        }
        how.Command1.click();
        QVERIFY(!how.Loaded());
        // Unloading the launcher lets the next case open it under the new LangBase.
        q.Unload();
    }
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
