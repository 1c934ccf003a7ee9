/*
 * The item-bank editor window. design builds every control bound to Data1 on table test1 and hides
 * all but Start. Command10_Click opens a second handle, SerialTable, indexed by sorszam, and
 * reveals the editor. Most handlers run their body through run. A refused store, raised from
 * Data1's onStore hook (checkItem) or as a duplicate serial, is reported there, and the body ends.
 * NewPending marks a row begun with AddNew, which storePending updates before a delete or a
 * search. Every way out of the window goes through storeShown: it refreshes Data1 to store the
 * shown item, then switches SerialTable's index to sorrend.
 */
#include "editor/form1.h"

#include <QScopeGuard>

#include "app/qz_test.h"
#include "i18n/captions.h"
#include "itembank/database.h"
#include "itembank/itembank.h"
#include "itembank/selection.h"
#include "itembank/validate.h"
#include "toolkit/caption.h"
#include "toolkit/handler.h"
#include "toolkit/random.h"
#include "toolkit/winapi.h"

using namespace qz_test;

namespace {

// Index names. storeShown treats kSorszam on SerialTable as meaning "Start ran and the shown item
// has not been stored for leaving yet".
const QString kSorszam = QStringLiteral("sorszam");
const QString kSorrend = QStringLiteral("sorrend");
// Flags of the font dialog: screen and printer fonts, with the effects section.
constexpr int kFontFlags = 259;

// "Level:" -> "Level": a field's caption as a screen reader should say it.
QString fieldName(const QString& caption) {
    // Example: " Level: " trims to "Level:", loses the colon and becomes "Level". The second trim
    // handles "Level :".
    QString name = tk::plainCaption(caption).trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name.trimmed();
}

}  // namespace

// Returns true when the body finished. On a qz::Error it returns false whether or not
// reportRefusal showed a message, so callers can undo state such as NewPending. Exceptions of
// other types are not caught here.
template <class Body>
bool Form1::run(Body&& body) {
    try {
        body();
        return true;
    } catch (const qz::Error& e) {
        reportRefusal(e);
        return false;  // any other failure ends the handler silently
    }
}

void Form1::design() {
    setClientSize(10230, 5880);
    setMinButton(false);
    setMaxButton(false);
    setCaption(QStringLiteral("Database"));

    const tk::Font sans{QStringLiteral("MS Sans Serif"), 9.75, true};
    const tk::Font serif{QStringLiteral("Times New Roman"), 12, true};

    // The bound view comes first: the boxes below bind to it.
    Data1.create(*this, 240, 5160, 3255, 390, QStringLiteral("Data1"))
        .setConnect(QStringLiteral("Access 2000;"))
        .setRecordSource(QStringLiteral("test1"))
        .setVisible(false);
    // A view that cannot be opened at load hands its error to leaveForLauncher instead of the data
    // control's default message box.
    Data1.onError([this](const qz::Error& e) { qz_test::leaveForLauncher(*this, e); });
    // Every store of the view's row passes through checkItem first. Its throw makes the data
    // control refuse the store and keep the typing.
    Data1.onStore([this](db::Recordset& rs) { checkItem(rs); });

    Command10.create(*this, 5215, 2400, 1800, 495, QStringLiteral("&Start")).setFont(sans).onClick([this] {
        Command10_Click();
    });
    // Enter presses Start until Command10_Click clears this.
    Command10.setDefault(true);

    // The item: serial number, level, topic line; sentence; fillers; solution.
    Text1.create(*this, 240, 240, 900, 375).setFont(sans).setDataSource(Data1, QStringLiteral("Sorszam"));
    Label7.create(*this, 1170, 300, 150, 315, QStringLiteral(".")).setFont(sans);
    Label6.create(*this, 1500, 300, 1200, 315, QStringLiteral("Level:")).setFont(sans);
    Text2.create(*this, 2700, 240, 600, 375).setFont(sans).setDataSource(Data1, QStringLiteral("szint"));
    Label11.create(*this, 3600, 300, 1200, 315, QStringLiteral("Topic:")).setFont(sans);
    Label10.create(*this, 4800, 300, 5190, 315).setFont(sans).setForeColor(tk::RGB(0, 0, 128));
    Text3.create(*this, 240, 780, 9750, 1140, true).setFont(serif).setDataSource(Data1, QStringLiteral("mondat"));

    tk::Label* letters[] = {&Label1, &Label2, &Label3, &Label4};
    tk::TextBox* fillers[] = {&Text4, &Text5, &Text6, &Text7};
    const char* fields[] = {"a", "b", "c", "d"};
    // Example: i=0 gives (240, 2100), i=1 gives (5265, 2100), i=2 gives (240, 2640), i=3 gives
    // (5265, 2640). A and B share the top row, C and D the one below, and each filler box starts
    // 360 to the right of its letter.
    for (int i = 0; i < 4; ++i) {
        const double left = i % 2 == 0 ? 240 : 5265;
        const double top = i < 2 ? 2100 : 2640;
        letters[i]->create(*this, left, top + 75, 300, 315, optionLetter(i)).setFont(sans);
        fillers[i]->create(*this, left + 360, top, 4365, 420).setFont(serif).setDataSource(Data1, QLatin1String(fields[i]));
    }
    Label5.create(*this, 240, 3255, 1500, 315, QStringLiteral("Solution:")).setFont(sans);
    Text10.create(*this, 1800, 3180, 480, 420).setFont(sans).setDataSource(Data1, QStringLiteral("felelet2"));
    // Solutions run long: three lines, wrapped; a longer one scrolls.
    Text8.create(*this, 2400, 3180, 7590, 1020, true).setFont(serif).setDataSource(Data1, QStringLiteral("felelet1"));

    // The topic keys are bound but never shown.
    Label8.create(*this, 240, 5760, 900, 315, QStringLiteral("Key 1:")).setVisible(false);
    Text9.create(*this, 1200, 5760, 450, 375).setDataSource(Data1, QStringLiteral("kulcs1")).setVisible(false);
    Label9.create(*this, 1800, 5760, 900, 315, QStringLiteral("Key 2:")).setVisible(false);
    Text11.create(*this, 2760, 5760, 450, 375).setDataSource(Data1, QStringLiteral("kulcs2")).setVisible(false);

    struct ButtonAt {
        tk::CommandButton* button;
        const char* caption;
        double left, top, width;
    };
    // All nine buttons share the height 495. First/Previous/Next/Last fill the upper row and the
    // rest the lower.
    const ButtonAt buttons[] = {
        {&Command6, "&First", 240, 4320, 2325},        {&Command3, "&Previous", 2715, 4320, 2325},
        {&Command7, "Ne&xt", 5190, 4320, 2325},        {&Command8, "&Last", 7665, 4320, 2325},
        {&Command1, "Ne&w", 240, 5040, 1500},          {&Command4, "Del&ete", 1890, 5040, 1500},
        {&Command5, "Fin&d first", 3540, 5040, 2100},  {&Command11, "F&ind next", 5790, 5040, 2550},
        {&Command2, "&Close", 8490, 5040, 1500},
    };
    for (const ButtonAt& b : buttons)
        b.button->create(*this, b.left, b.top, b.width, 495, QString::fromLatin1(b.caption)).setFont(sans);
    Command1.onClick([this] { Command1_Click(); });
    Command2.onClick([this] { Command2_Click(); });
    Command3.onClick([this] { Command3_Click(); });
    Command4.onClick([this] { Command4_Click(); });
    Command5.onClick([this] { Command5_Click(); });
    Command6.onClick([this] { Command6_Click(); });
    Command7.onClick([this] { Command7_Click(); });
    Command8.onClick([this] { Command8_Click(); });
    Command11.onClick([this] { Command11_Click(); });

    // Everything but Start waits for Start.
    for (tk::Control* c : std::initializer_list<tk::Control*>{
             &Command1, &Command2, &Command3, &Command4, &Command5, &Command6, &Command7, &Command8, &Command11,
             &Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text10, &Label1, &Label2, &Label3,
             &Label4, &Label5, &Label6, &Label7, &Label10, &Label11})
        c->setVisible(false);


    mnuTasks.createMenu(*this, QStringLiteral("Tas&ks"));
    mnuQuizmora.createItem(mnuTasks, QStringLiteral("&Quizmora")).onClick([this] { mnuQuizmora_Click(); });
    mnuDatabase.createItem(mnuTasks, QStringLiteral("&Database"));  // the editor is open already
    mnuPractice.createItem(mnuTasks, QStringLiteral("&Practice")).onClick([this] { mnuPractice_Click(); });
    mnuTest.createItem(mnuTasks, QStringLiteral("&Test")).onClick([this] { mnuTest_Click(); });
    mnuOptions.createMenu(*this, QStringLiteral("&Options"));
    mnuFonts.createItem(mnuOptions, QStringLiteral("&Fonts...")).onClick([this] { mnuFonts_Click(); });
    mnutopic.createMenu(*this, QStringLiteral("Topi&cs"));
    // The Topics items stay disabled until Command10_Click enables them after a successful open.
    for (int i = 0; i < mnutopicItem.count(); ++i)
        mnutopicItem(i).createItem(mnutopic, QString()).setEnabled(false);  // no unseen row is ever filed
    mnutopicItem.onClick([this](int i) { mnutopicItem_Click(i); });
}

void Form1::Form_Load() {
    centreOnScreen();
    tk::SetWindowPos(hWnd(), tk::HWND_TOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
    language();
    leaving_ = false;
    NewPending = 0;  // a begun item was stored when the editor was left
    Data1.setDatabaseName(DbPath);  // the view opens once loading has finished
}

void Form1::language() {
    // The captions are applied first so that the accessible names below read the working
    // language's label texts.
    applyCaptions(i18n::captionsFor(i18n::kForm1Captions, LangBase, MsgTitle));
    // Each box says which field it edits.
    const std::pair<tk::TextBox*, QString> names[] = {
        {&Text1, kSorszam},
        {&Text2, fieldName(Label6.Caption())},
        {&Text3, QStringLiteral("mondat")},
        {&Text4, Label1.Caption()},
        {&Text5, Label2.Caption()},
        {&Text6, Label3.Caption()},
        {&Text7, Label4.Caption()},
        {&Text8, fieldName(Label5.Caption())},
        {&Text9, QStringLiteral("kulcs1")},
        {&Text10, QStringLiteral("felelet2")},
        {&Text11, QStringLiteral("kulcs2")},
    };
    for (const auto& [box, name] : names) box->widget()->setAccessibleName(name);
}

void Form1::data() {
    // topicOfPair maps the current row's key pair to a topic index; a negative one empties the
    // topic line. The index selects the caption offset passed to text().
    tk::endOnError([&] {
        auto rs = Data1.Recordset();
        const int topic = itembank::topicOfPair(rs->field(QStringLiteral("kulcs1")).toString(),
                                                rs->field(QStringLiteral("kulcs2")).toString());
        Label10.setCaption(topic < 0 ? QString()
                                     : text(i18n::kTopicCaptions[static_cast<std::size_t>(topic)].offset));
    });
}

void Form1::Command10_Click() {
    try {
        // Database() throws while the view is not open. The catch then keeps the editor in its
        // pre-Start state.
        auto database = Data1.Database();
        auto table = database->OpenTable(QStringLiteral("test1"));
        table->setIndex(kSorszam);
        Data1.Refresh();
        // SerialTable is assigned only after Refresh succeeds, so a failed Start leaves it unset
        // and Form_QueryUnload skips storing.
        SerialTable = table;
    } catch (const qz::Error& e) {
        // The editor stays as it was, with Start to try again.
        tk::MsgBox(i18n::extraText(i18n::Extra::BankCannotBeOpened, LangBase) + QStringLiteral("\n\n") + bankErrorText(e),
                   tk::vbExclamation, MsgTitle);
        return;
    }
    for (tk::Control* c : std::initializer_list<tk::Control*>{
             &Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label11, &Label10, &Text1, &Text2,
             &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text10, &Command1, &Command2, &Command3, &Command4,
             &Command5, &Command6, &Command7, &Command8, &Command11})
        c->setVisible(true);
    // Start is hidden and loses default status, so Enter no longer restarts.
    Command10.setVisible(false);
    Command10.setDefault(false);
    for (int i = 0; i < mnutopicItem.count(); ++i) mnutopicItem(i).setEnabled(true);
    data();
}

void Form1::Command1_Click() {
    // Set before the body so the begun row counts as pending. The failure branch below puts it
    // back to 0.
    NewPending = 1;
    const bool begun = run([&] {
        auto rs = Data1.Recordset();
        // At BOF there is no move; the Refresh below also stores what was typed.
        if (!rs->isBOF()) rs->MovePrevious();  // stores what was typed into the shown item
        Label10.setCaption(QString());
        SerialTable->setIndex(kSorszam);
        Data1.Refresh();
        std::int64_t highest = 0;  // an empty bank starts at 1
        // SerialTable is ordered by sorszam, so MoveLast lands on the highest serial. Example:
        // serials 1 to 57 give 57, and Text1 shows 58.
        if (SerialTable->RecordCount() > 0) {
            SerialTable->MoveLast();
            highest = SerialTable->field(kSorszam).toInt();
        }
        rs->AddNew();
        // The proposed serial is typed into the bound box after AddNew, so it is stored with the
        // new row.
        Text1.setText(QString::number(highest + 1));
        Text2.SetFocus();
    });
    if (!begun) {
        NewPending = 0;
        return;
    }
    // The order key, from 1 to 3000 (retryOrderKey: a repeat is raised by one
    // and tried again; anything else is said with its cause).
    tk::Randomize();
    int r = itembank::drawOrderKey(tk::Rnd());
    // Example: a drawn key of 1200 refused as a repeat makes the next pass try 1201. retryOrderKey
    // stops the climb at 32767.
    for (;; ++r) {
        try {
            Data1.Recordset()->setField(QStringLiteral("sorrend2"), db::Value(r));
            return;
        } catch (const qz::Error& e) {
            if (retryOrderKey(e.number(), r)) continue;
            tk::MsgBox(i18n::extraText(i18n::Extra::NewItemNotBegun, LangBase) + QStringLiteral("\n\n") + e.message(),
                       tk::vbExclamation, MsgTitle);
            return;
        }
    }
}

// Backward moves check BOF and forward ones EOF, so a move never runs past the end it heads for.
void Form1::Command3_Click() { browse(&db::Recordset::MovePrevious, true); }
void Form1::Command6_Click() { browse(&db::Recordset::MoveFirst, true); }
void Form1::Command7_Click() { browse(&db::Recordset::MoveNext, false); }
void Form1::Command8_Click() { browse(&db::Recordset::MoveLast, false); }

// The browse row: one move, unless the view is already before the first row
// (moving backwards) or after the last; the topic line follows.
void Form1::browse(void (db::Recordset::*move)(), bool backwards) {
    // Cleared first because the move stores a begun row. The line after the body restores it if
    // that store failed.
    NewPending = 0;
    const bool moved = run([&] {
        auto rs = Data1.Recordset();
        if (!(backwards ? rs->isBOF() : rs->isEOF())) ((*rs).*move)();
        data();
    });
    // A begun item that could not be stored is still begun.
    if (!moved && Data1.isOpen() && Data1.Recordset()->EditMode() == db::dbEditAdd) NewPending = 1;
}

void Form1::storePending(db::Recordset& rs, bool makeCurrent) {
    // Only a row begun with New is updated here. If Update throws (checkItem refusal or duplicate
    // key), NewPending stays 1.
    if (NewPending != 1) return;
    rs.Update();
    NewPending = 0;
    if (makeCurrent) rs.MoveLast();  // the item just stored is the last one
}

void Form1::Command4_Click() {
    run([&] {
        auto rs = Data1.Recordset();
        // makeCurrent moves onto the just-stored item, so Delete removes the begun item rather
        // than the row shown before New.
        storePending(*rs, true);
        rs->Delete();
        // Deleting the first row leaves MovePrevious at BOF with no current row, which the branch
        // below handles.
        rs->MovePrevious();
        // The topic line follows the item now shown, or is empty without one.
        if (rs->hasCurrentRow()) data();
        else Label10.setCaption(QString());
    });
}

void Form1::Command5_Click() {
    run([&] {
        auto rs = Data1.Recordset();
        storePending(*rs, false);
        // The typed text is kept in SearchCriteria even when nothing matches, so Find next reuses
        // it. searchCondition turns it into a condition over the set's fields.
        SearchCriteria = tk::InputBox(text(86) + QLatin1Char('\n') + i18n::extraText(i18n::Extra::SearchWords, LangBase),
                                      MsgTitle, QStringLiteral("sorszam = 1"));
        rs->FindFirst(itembank::searchCondition(SearchCriteria, rs->fields()));
        if (rs->NoMatch()) {
            tk::Beep();
            tk::MsgBox(text(85), tk::vbExclamation, MsgTitle);
        }
        // The topic line is refreshed even after a failed search.
        data();
    });
}

void Form1::Command11_Click() {
    run([&] {
        auto rs = Data1.Recordset();
        storePending(*rs, false);
        rs->FindNext(itembank::searchCondition(SearchCriteria, rs->fields()));
        if (rs->NoMatch()) {
            tk::Beep();
            tk::MsgBox(text(85), tk::vbExclamation, MsgTitle);
            // Unlike Find first, a failed Find next leaves the topic line as it was.
            return;
        }
        data();
    });
}

bool Form1::reportRefusal(const qz::Error& e) {
    if (e.number() == qz::ErrDuplicateKey) {
        reportDuplicate();
        return true;
    }
    // Any other error number returns false, and the caller decides whether to stay quiet.
    if (e.number() != qz::ErrItemRefused) return false;
    tk::MsgBox(e.message(), tk::vbExclamation, MsgTitle);
    // refusedBox_ was set by checkItem during the refused store. The focus call is wrapped so that
    // a failure to focus cannot change the result.
    if (refusedBox_) tk::endOnError([&] { refusedBox_->SetFocus(); });
    return true;
}

void Form1::checkItem(db::Recordset& rs) {
    // The tidied letter is written back only when it differs from what was typed.
    const QString letter = itembank::tidyRightLetter(Text10.Text());
    if (letter != Text10.Text()) Text10.setText(letter);
    // What is about to be stored: the boxes, the keys and the order key.
    auto number = [](const QString& typed) {
        const QString t = typed.trimmed();
        bool whole = false;
        const qint64 n = t.toLongLong(&whole);
        return t.isEmpty() ? db::Value() : whole ? db::Value(static_cast<std::int64_t>(n)) : db::Value(t);
    };
    // The typed fields are read from the boxes, because the row does not hold them yet at this
    // point. The keys and the order key are not typed, so they come from the row.
    const itembank::ItemValues item{number(Text1.Text()),
                                    number(Text2.Text()),
                                    rs.field(QStringLiteral("sorrend2")),
                                    rs.field(QStringLiteral("kulcs1")).toString(),
                                    rs.field(QStringLiteral("kulcs2")).toString(),
                                    Text10.Text(),
                                    Text3.Text(),
                                    Text4.Text(),
                                    Text5.Text(),
                                    Text6.Text(),
                                    Text7.Text(),
                                    Text8.Text()};
    const std::pair<const char*, tk::TextBox*> boxes[] = {
        {"sorszam", &Text1}, {"szint", &Text2}, {"mondat", &Text3}, {"a", &Text4}, {"b", &Text5},
        {"c", &Text6},       {"d", &Text7},     {"felelet1", &Text8}, {"felelet2", &Text10}};
    const bool adding = rs.EditMode() == db::dbEditAdd;
    QStringList lines;
    refusedBox_ = nullptr;
    for (const itembank::ItemFault& f : itembank::itemFaults(item)) {
        tk::TextBox* box = nullptr;
        for (const auto& [field, b] : boxes)
            if (f.field == QLatin1String(field)) box = b;
        const bool topic = f.field.startsWith(QLatin1String("kulcs"));
        // A stored item is refused only for fields this store changes. Example: the user edits
        // only the sentence of an item whose filler c is empty; the c fault is skipped and the
        // store goes ahead. Topic-key faults count only while a Topics item is filing.
        if (!adding && !(box && box->DataChanged()) && !(topic && filing_)) continue;  // as it was stored
        using R = itembank::ItemRule;
        using i18n::Extra;
        // Both serial rules share one message. Any fault on a kulcs field not matched above is
        // reported as a topic fault. ItemOldLetters is the fallback for every remaining rule.
        const Extra why = f.rule == R::SerialNotWhole || f.rule == R::SerialOutOfRange ? Extra::ItemSerial
                          : f.rule == R::LevelNotOneToThree    ? Extra::ItemLevel
                          : f.rule == R::OrderKeyOutOfRange    ? Extra::ItemOrderKey
                          : topic                              ? Extra::ItemTopic
                          : f.rule == R::SentenceEmpty         ? Extra::ItemSentenceEmpty
                          : f.rule == R::GapNotOne             ? Extra::ItemGap
                          : f.rule == R::GapTooLong            ? Extra::ItemGapTooLong
                          : f.rule == R::FillerEmpty           ? Extra::ItemFillerEmpty
                          : f.rule == R::FillersSame           ? Extra::ItemFillersSame
                          : f.rule == R::RightLetterNotAD      ? Extra::ItemRightLetter
                          : f.rule == R::SolutionLacksSentence ? Extra::ItemSolutionLacksSentence
                          : f.rule == R::SolutionEmpty         ? Extra::ItemSolutionEmpty
                                                               : Extra::ItemOldLetters;
        QString line = i18n::extraText(why, LangBase);
        // The field name fills the message, e.g. filler field "b" appears as "B".
        if (why == Extra::ItemFillerEmpty || why == Extra::ItemFillersSame) line = line.arg(f.field.toUpper());
        // Faults that yield the same text, such as faults on both kulcs1 and kulcs2, are listed
        // once.
        if (lines.contains(line)) continue;
        lines << line;
        // Topic faults have no box, so the focus goes to the first fault that has one.
        if (!refusedBox_) refusedBox_ = box;
    }
    if (lines.isEmpty()) return;
    throw qz::Error(qz::ErrItemRefused, i18n::extraText(i18n::Extra::ItemNotStored, LangBase) +
                                            QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')));
}

void Form1::reportDuplicate() {
    tk::MsgBox(i18n::extraText(i18n::Extra::DuplicateSerial, LangBase).arg(Text1.Text().trimmed()), tk::vbExclamation,
               MsgTitle);
}

void Form1::storeShown() {
    // The index stays sorszam from Start until a successful store. After that, a second call (for
    // example, leaveFor followed by the unload) returns at once.
    if (SerialTable->Index() != kSorszam) return;
    // If the store is refused, Refresh throws and the index switch below is not reached.
    Data1.Refresh();  // stores what was typed, a begun item too
    // Only once it is stored: a refused store can be tried again.
    SerialTable->setIndex(kSorrend);
}

bool Form1::storeBeforeLeaving(bool silent) {
    try {
        storeShown();
        return true;
    } catch (const qz::Error& e) {
        // Close passes silent=false, so a failure that is not a refusal propagates from it. The
        // menu items end quietly with false.
        if (!reportRefusal(e) && !silent) throw;
        return false;
    }
}

void Form1::leaveFor(tasks::Window w, bool silent) {
    if (!storeBeforeLeaving(silent)) return;  // before Start, or the item cannot be stored yet
    // Set before Unload so that Form_QueryUnload does not try to store again.
    leaving_ = true;
    if (w == tasks::Test) tasks::hide(tasks::Review);
    tasks::show(w);
    Unload();
}

void Form1::Command2_Click() { leaveFor(tasks::Launcher, false); }
void Form1::mnuQuizmora_Click() { leaveFor(tasks::Launcher, true); }
void Form1::mnuPractice_Click() { leaveFor(tasks::Practice, true); }
void Form1::mnuTest_Click() { leaveFor(tasks::Test, true); }

void Form1::Form_QueryUnload(int& Cancel) {
    if (leaving_) return;
    // Closed from the frame: as Close, also before Start (there is nothing to
    // store then). A serial number that is taken keeps the editor open for
    // correction; any other failure is reported as the window goes.
    if (SerialTable.isSet()) {
        try {
            storeShown();
        } catch (const qz::Error& e) {
            if (reportRefusal(e)) {
                // Cancel keeps the window open. leaving_ stays false, so the next close attempt
                // tries to store again.
                Cancel = 1;
                return;
            }
        }
    }
    leaving_ = true;
    tasks::show(tasks::Launcher);
}

void Form1::mnuFonts_Click() {
    tk::endOnError([&] {
        // The focused control is captured before the font dialog opens.
        tk::Control* focused = ActiveControl();
        CMDialog1.Flags = kFontFlags;
        const std::optional<tk::FontChoice> choice = tk::dialogs().ShowFont(CMDialog1.Flags, CMDialog1.font);
        if (!choice) return;  // Cancel changes nothing
        // The choice is remembered for the next use even when the error below is thrown because no
        // control has the focus.
        CMDialog1.font = *choice;
        if (!focused)
            throw qz::Error(qz::ErrInvalidCall, QStringLiteral("No control has the focus."));
        focused->setFontProperty(QStringLiteral("FontName"), choice->name);
        focused->setFontProperty(QStringLiteral("FontSize"), static_cast<double>(choice->size));
        focused->setFontProperty(QStringLiteral("FontBold"), choice->bold);
        focused->setFontProperty(QStringLiteral("FontItalic"), choice->italic);
        focused->setFontProperty(QStringLiteral("FontUnderline"), choice->underline);
        focused->setFontProperty(QStringLiteral("FontStrikethru"), choice->strikethru);
    });
}

void Form1::mnutopicItem_Click(int Index) {
    run([&] {
        auto rs = Data1.Recordset();
        // A begun item is stored with its topic at once; a stored one is edited.
        const bool adding = rs->EditMode() == db::dbEditAdd;
        // A stored row must enter edit mode first. A row begun with New is already in add mode.
        if (!adding) rs->Edit();
        // filedPair builds the new key pair from the chosen Topics index and the row's current
        // kulcs2.
        const auto [kulcs1, kulcs2] = itembank::filedPair(Index, rs->field(QStringLiteral("kulcs2")).toString());
        rs->setField(QStringLiteral("kulcs1"), db::Value(kulcs1));
        rs->setField(QStringLiteral("kulcs2"), db::Value(kulcs2));
        {
            // filing_ tells checkItem to check topic-key faults of a stored item too. The scope
            // guard clears it even when Update throws a refusal.
            filing_ = true;
            const auto unfile = qScopeGuard([this] { filing_ = false; });
            rs->Update();
            // Storing a begun item ends the pending state. The item becomes current by moving to
            // the last row.
            if (adding) {
                NewPending = 0;
                rs->MoveLast();  // the item just stored is the last one
            }
        }
        data();
    });
}
