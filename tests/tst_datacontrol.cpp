// The data control: opening after load, bound labels and text boxes,
// save-on-move, the arrows, errors at open, and unloading.

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "bankfixture.h"
#include "databind/datacontrol.h"
#include "itembank/database.h"
#include "testkit.h"

namespace {

// A form with one data control reading table test1 and three controls bound to its fields: Label1
// shows mondat, Text1 edits felelet1 and Text2 edits szint.
class Viewer : public tk::Form {
public:
    Viewer() : tk::Form(QStringLiteral("Viewer")) {}
    tk::DataControl Data1{this, QStringLiteral("Data1")};
    tk::Label Label1{this, QStringLiteral("Label1")};
    tk::TextBox Text1{this, QStringLiteral("Text1")};
    tk::TextBox Text2{this, QStringLiteral("Text2")};
    // Set before Show: Form_Load hands this path to Data1, and the tests expect the view to be
    // open, or to have reported its error, once Show returns.
    QString path;
    int errors = 0;

protected:
    void design() override {
        setClientSize(6000, 3000);
        setCaption(QStringLiteral("Viewer"));
        Data1.create(*this, 120, 2400, 4000, 360, QStringLiteral("Data1"))
            .setConnect(QStringLiteral("Access 2000;"))
            .setRecordSource(QStringLiteral("test1"));
        Label1.create(*this, 120, 120, 4000, 300).setDataSource(Data1, QStringLiteral("mondat"));
        Text1.create(*this, 120, 600, 4000, 300).setDataSource(Data1, QStringLiteral("felelet1"));
        Text2.create(*this, 120, 1000, 1000, 300).setDataSource(Data1, QStringLiteral("szint"));
    }
    // Only the database name is set here, so the connect string and record source come from
    // design, and the path set by the test after construction still takes effect.
    void Form_Load() override { Data1.setDatabaseName(path); }
};

void type(tk::TextBox& box, const QString& text) {
    auto* edit = static_cast<QLineEdit*>(box.widget());
    edit->selectAll();
    testkit::typeText(edit, text);
}

}  // namespace

class TestDataControl : public QObject {
    Q_OBJECT

private slots:
    void bound_showCurrentRowOrNothing();
    void saveOnMove_typedTextAndNewRows();
    void saveOnMove_refusedStoreKeepsTextAndRow();
    void refreshAndUnload_storePendingEdits();
    void arrows_moveTheSet();
    void openError_reportedAndKept();
};

void TestDataControl::bound_showCurrentRowOrNothing() {
    testkit::Session s;
    bankfixture::TempBank bank;
    Viewer& v = tk::form<Viewer>();
    v.path = bank.path();
    v.Show();
    QVERIFY(v.Data1.isOpen());
    QCOMPARE(v.Label1.Caption(), QStringLiteral("Mondat 1 _____."));
    QCOMPARE(v.Text1.Text(), QStringLiteral("Megoldás 1"));
    QCOMPARE(v.Text2.Text(), QStringLiteral("1"));
    auto rs = v.Data1.Recordset();
    rs->MoveNext();
    QCOMPARE(v.Label1.Caption(), QStringLiteral("Mondat 2 _____."));
    rs->MoveFirst();
    // MovePrevious from the first row leaves the set before the first row; with no current row
    // every bound control shows an empty string.
    rs->MovePrevious();
    QCOMPARE(v.Label1.Caption(), QString());
    QCOMPARE(v.Text1.Text(), QString());
    rs->MoveLast();
    // Deleting the last row leaves no current row, so the label empties, and that refill must not
    // count as an edit of Text1.
    rs->Delete();
    QCOMPARE(v.Label1.Caption(), QString());
    QVERIFY(!v.Text1.DataChanged());
}

void TestDataControl::saveOnMove_typedTextAndNewRows() {
    testkit::Session s;
    bankfixture::TempBank bank;
    Viewer& v = tk::form<Viewer>();
    v.path = bank.path();
    v.Show();
    auto rs = v.Data1.Recordset();

    type(v.Text1, QStringLiteral("Javított megoldás"));
    QVERIFY(v.Text1.DataChanged());
    rs->MoveNext();
    QVERIFY(!v.Text1.DataChanged());
    // A second, independent open of the bank reads the first row, so the comparison proves the
    // move wrote the typed text to the file.
    auto other = bank.open()->OpenDynaset(QStringLiteral("test1"));
    QCOMPARE(other->field(QStringLiteral("felelet1")).toString(), QStringLiteral("Javított megoldás"));

    // A row begun with AddNew, with typed and code-set fields, is stored by a move.
    rs->AddNew();
    QCOMPARE(v.Text1.Text(), QString());
    rs->Fields(QStringLiteral("sorszam")) = 11;
    type(v.Text1, QStringLiteral("Új megoldás"));
    v.Text2.setText(QStringLiteral("3"));
    rs->MoveFirst();
    QCOMPARE(rs->RecordCount(), 11L);
    rs->MoveLast();
    QCOMPARE(rs->field(QStringLiteral("felelet1")).toString(), QStringLiteral("Új megoldás"));
    QCOMPARE(rs->field(QStringLiteral("szint")).toInt(), 3);

    // Update stores what was typed together with the begun row.
    rs->AddNew();
    rs->Fields(QStringLiteral("sorszam")) = 12;
    type(v.Text1, QStringLiteral("Tizenkettő"));
    // Update, not a move, stores the code-set sorszam 12 and the typed Text1 together.
    rs->Update();
    rs->MoveLast();
    QCOMPARE(rs->field(QStringLiteral("felelet1")).toString(), QStringLiteral("Tizenkettő"));
}

void TestDataControl::saveOnMove_refusedStoreKeepsTextAndRow() {
    testkit::Session s;
    bankfixture::TempBank bank;
    Viewer& v = tk::form<Viewer>();
    v.path = bank.path();
    v.Show();
    auto rs = v.Data1.Recordset();
    // szint holds numbers, so this text cannot be stored; the next move must throw qz::Error.
    type(v.Text2, QStringLiteral("három"));  // not a number
    QVERIFY_THROWS_EXCEPTION(qz::Error, rs->MoveNext());
    QCOMPARE(rs->field(QStringLiteral("sorszam")).toInt(), 1);  // the move did not happen
    QCOMPARE(v.Text2.Text(), QStringLiteral("három"));      // nothing typed is lost
    type(v.Text2, QStringLiteral("2"));
    rs->MoveNext();
    rs->MoveFirst();
    QCOMPARE(rs->field(QStringLiteral("szint")).toInt(), 2);
}

void TestDataControl::refreshAndUnload_storePendingEdits() {
    testkit::Session s;
    bankfixture::TempBank bank;
    Viewer& v = tk::form<Viewer>();
    v.path = bank.path();
    v.Show();
    auto rs = v.Data1.Recordset();
    rs->MoveNext();
    type(v.Text1, QStringLiteral("Frissítés előtt"));
    // Refresh first stores the text typed on row 2 and then reopens on row 1; the MoveNext below
    // shows the stored text back on row 2.
    v.Data1.Refresh();
    QCOMPARE(rs->field(QStringLiteral("sorszam")).toInt(), 1);  // a refresh stands on the first row
    rs->MoveNext();
    QCOMPARE(v.Text1.Text(), QStringLiteral("Frissítés előtt"));

    type(v.Text1, QStringLiteral("Bezárás előtt"));
    // Unload stores the text still pending on row 2 and closes the view, after which asking for
    // the record set throws.
    v.Unload();
    QVERIFY(!v.Data1.isOpen());
    QVERIFY_THROWS_EXCEPTION(qz::Error, v.Data1.Recordset());
    auto check = bank.open()->OpenDynaset(QStringLiteral("test1"));
    // The edit was made on the second row, so the check reads one row past the first.
    check->MoveNext();
    QCOMPARE(check->field(QStringLiteral("felelet1")).toString(), QStringLiteral("Bezárás előtt"));
    // Loading again opens a fresh view on the first row.
    v.Show();
    QCOMPARE(v.Data1.Recordset()->field(QStringLiteral("sorszam")).toInt(), 1);
}

void TestDataControl::arrows_moveTheSet() {
    testkit::Session s;
    bankfixture::TempBank bank;
    Viewer& v = tk::form<Viewer>();
    v.path = bank.path();
    v.Show();
    // Each arrow is a tool button named after the data control and the move, here Data1_Next,
    // Data1_Last, Data1_First or Data1_Previous.
    auto arrow = [&](const char* name) {
        QTest::mouseClick(v.window()->findChild<QToolButton*>(QStringLiteral("Data1_%1").arg(QLatin1String(name))),
                          Qt::LeftButton);
    };
    arrow("Next");
    QCOMPARE(v.Label1.Caption(), QStringLiteral("Mondat 2 _____."));
    arrow("Last");
    arrow("Next");  // stays on the last row
    QCOMPARE(v.Label1.Caption(), QStringLiteral("Mondat 10 _____."));
    arrow("First");
    arrow("Previous");  // stays on the first row
    QCOMPARE(v.Label1.Caption(), QStringLiteral("Mondat 1 _____."));
}

void TestDataControl::openError_reportedAndKept() {
    testkit::Session s;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qz_data.mdb"));
    // A file that is not an item bank makes the open fail at load time while the form itself still
    // loads.
    QVERIFY(bankfixture::writeFile(path, "not an item bank"));
    Viewer& v = tk::form<Viewer>();
    v.path = path;
    v.Show();
    QVERIFY(v.Loaded());
    QVERIFY(!v.Data1.isOpen());
    QVERIFY(v.Data1.openError().contains(path));
    // Exactly one critical message box is expected, and its prompt must name the path that failed.
    const auto boxes = s.dialogs.callsOf(tk::ScriptedDialogs::Kind::MsgBox);
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].style, int(tk::vbCritical));
    QVERIFY(boxes[0].prompt.contains(path));
    // A try block instead of QVERIFY_THROWS_EXCEPTION lets the test check that the thrown message
    // also names the path.
    try {
        v.Data1.Recordset();
        QFAIL("no record set without an open view");
    } catch (const qz::Error& e) {
        QVERIFY(e.message().contains(path));
    }
}

QTEST_MAIN(TestDataControl)
#include "tst_datacontrol.moc"
