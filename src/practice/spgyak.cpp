/*
 * Runs the practice window. design() lays out every control and menu, hidden where a run has not
 * begun. Form_Load opens the bank and chooses the first selection: all levels, or the learner's
 * mistake serials. Sequential browsing moves the recordset Sel, while random Next draws from a
 * table it opens afresh each time. fillitem passes the current row to run_, which holds the item,
 * the pick and the verdict, and then copies them onto the labels. RecPos and RecCount are the
 * position and count shown top right, and szam resets them whenever a selection is made.
 */
#include "practice/spgyak.h"

#include <utility>

#include "app/qz_test.h"
#include "app/tasks.h"
#include "i18n/captions.h"
#include "i18n/texts.h"
#include "itembank/recordset.h"
#include "itembank/selection.h"
#include "toolkit/handler.h"
#include "toolkit/random.h"
#include "toolkit/winapi.h"

using namespace qz_test;

namespace {

// The font of the item itself (sentence, options, solution, right letter); kTextFont serves the
// captions and buttons.
const tk::Font kItemFont{QStringLiteral("Times New Roman"), 12, true};
const tk::Font kTextFont{QStringLiteral("MS Sans Serif"), 9.75, true};
const QColor kBack = tk::RGB(0, 192, 192);

}  // namespace

Spgyak::Spgyak() : tk::Form(QStringLiteral("Spgyak")) {}

void Spgyak::design() {
    // A little taller than the first layout: the longest solutions need
    // four lines, and the rows below the solution moved down to make room.
    setClientSize(9630, 6255);
    setBackColor(kBack);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);

    // Every plain caption shares the text font and the window colour and starts hidden; the label
    // comes back so the caller can go on setting it.
    auto caption = [](tk::Label& l) -> tk::Label& { return l.setFont(kTextFont).setBackColor(kBack).setVisible(false); };

    // Top row: level, topic, position in the selection.
    caption(Label28.create(*this, 240, 120, 900, 300, QStringLiteral("Level:"))).onClick([this] { Label28_Click(); });
    caption(Label27.create(*this, 1200, 120, 900, 300));
    caption(Label29.create(*this, 2400, 120, 900, 300, QStringLiteral("Topic:")));
    caption(Label21.create(*this, 3360, 120, 4200, 300));
    caption(Label30.create(*this, 7680, 120, 720, 300)).setAlignment(tk::Align::Right);
    caption(Label32.create(*this, 8430, 120, 150, 300, QStringLiteral("/")));
    caption(Label31.create(*this, 8610, 120, 780, 300));

    // The sentence.
    caption(Label22.create(*this, 120, 600, 660, 330)).setFont(kItemFont).setAlignment(tk::Align::Right);
    caption(Label11.create(*this, 780, 600, 150, 330, QStringLiteral("."))).setFont(kItemFont);
    caption(Label13.create(*this, 930, 600, 8460, 780)).setFont(kItemFont).setWordWrap(true);

    // The options: A and B on the left, C and D on the right, each letter in
    // a small square before its text.
    tk::Label* letters[] = {&Label1, &Label2, &Label3, &Label4};
    tk::Label* texts[] = {&Label14, &Label12, &Label15, &Label16};
    for (int i = 0; i < 4; ++i) {
        // Index 0 and 1 (A, B) take the left column and 2 and 3 (C, D) the right; even indexes
        // take the upper row and odd the lower, so B sits under A and D under C.
        const double left = i < 2 ? 240 : 4800;
        const double top = i % 2 == 0 ? 1560 : 2220;
        letters[i]->create(*this, left, top, 330, 330, optionLetter(i))
            .setFont(kTextFont)
            .setAlignment(tk::Align::Center)
            .setBackColor(tk::RGB(255, 255, 255))
            .setVisible(false);
        // Left texts start at 660 and end at 4680, short of the right column at 4800; right texts
        // run from 5220 to 9390, inside the 9630 client width.
        caption(texts[i]->create(*this, left + 420, top, i < 2 ? 4020 : 4170, 600)).setFont(kItemFont).setWordWrap(true);
    }
    Command3.create(*this, 2880, 1680, 3840, 900, QStringLiteral("START")).setFont(kTextFont).onClick([this] {
        Command3_Click();
    });

    // The choice: the bar on the left of the frame, four option buttons in a
    // 2 x 2 grid inside it, Next beside it.
    Label19.create(*this, 240, 3060, 480, 840).setBackColor(tk::RGB(0, 255, 0)).setVisible(false);
    Label20.create(*this, 240, 3060, 480, 840).setBackColor(tk::RGB(255, 0, 0)).setVisible(false);
    Frame3D1.create(*this, 840, 3000, 2520, 960).setBackColor(tk::RGB(192, 192, 192)).setVisible(false);
    choice_.createGrid(kTextFont);
    choice_.onPick([this](int i) { Option3D_Click(i); });
    // Never shown: Label9 and Label10 only carry the picked and right letters as captions.
    Label9.create(*this, 0, 0, 300, 300).setVisible(false);
    Label10.create(*this, 0, 0, 300, 300).setVisible(false);
    // The two Next buttons sit almost on top of each other; Command3_Click shows only the one that
    // matches SeqMode.
    Command2.create(*this, 3720, 3180, 1800, 600, QStringLiteral("NEXT")).setFont(kTextFont).setVisible(false).onClick(
        [this] { Command2_Click(); });
    Command10.create(*this, 3750, 3210, 1800, 600, QStringLiteral("NEXT")).setFont(kTextFont).setVisible(false).onClick(
        [this] { Command10_Click(); });

    // Solution: the button, the right letter and the solution text.
    Command1.create(*this, 240, 4140, 1500, 480, QStringLiteral("SOLUTION")).setFont(kTextFont).setVisible(false).onClick(
        [this] { Command1_Click(); });
    caption(Label18.create(*this, 1860, 4140, 480, 480)).setFont(kItemFont).setAlignment(tk::Align::Center);
    Label17.create(*this, 2460, 4020, 6930, 1320)
        .setFont(kItemFont)
        .setWordWrap(true)
        .setBackColor(tk::RGB(255, 255, 192))
        .setVisible(false);
    // Item texts as stored: an "&" is an ampersand.
    for (tk::Label* l : {&Label13, &Label14, &Label12, &Label15, &Label16, &Label17}) l->setUseMnemonic(false);

    // The record number on request.
    caption(Label24.create(*this, 2460, 5370, 5400, 285)).setForeColor(tk::RGB(0, 0, 128)).onClick([this] {
        // Label24 and Label25 share a place: clicking Label24 hides it and shows Label25 with the
        // record number in Label26.
        Label24_Click();
    });
    caption(Label25.create(*this, 2460, 5370, 2700, 285));
    caption(Label26.create(*this, 5220, 5370, 900, 285));

    // Browsing along the bottom, Close at the lower right.
    caption(Label23.create(*this, 240, 5760, 1740, 300, QStringLiteral("Record:")));
    // Browse buttons are 1200 wide and spaced 1260 apart, so their left edges fall at 1980, 3240,
    // 4500 and 5760.
    tk::CommandButton* browse[] = {&Command5, &Command7, &Command8, &Command9};
    const char* browseCaptions[] = {"&First", "&Previous", "&Next", "&Last"};
    for (int i = 0; i < 4; ++i)
        browse[i]->create(*this, 1980 + i * 1260, 5670, 1200, 450, QString::fromLatin1(browseCaptions[i]))
            .setFont(kTextFont)
            .setVisible(false);
    Command5.onClick([this] { Command5_Click(); });
    Command7.onClick([this] { Command7_Click(); });
    Command8.onClick([this] { Command8_Click(); });
    Command9.onClick([this] { Command9_Click(); });
    Command6.create(*this, 8040, 5640, 1335, 495, QStringLiteral("&Close")).setFont(kTextFont).onClick([this] {
        Command6_Click();
    });

    // Menus.
    mnuTasks.createMenu(*this, QStringLiteral("&Tasks"));
    mnuQuizmora.createItem(mnuTasks, QStringLiteral("&Quizmora")).onClick([this] { mnuQuizmora_Click(); });
    mnuDatabase.createItem(mnuTasks, QStringLiteral("&Database")).onClick([this] { mnuDatabase_Click(); });
    mnuPractice.createItem(mnuTasks, QStringLiteral("&Practice")).setEnabled(false);
    mnuTest.createItem(mnuTasks, QStringLiteral("&Test")).onClick([this] { mnuTest_Click(); });

    mnuSettings.createMenu(*this, QStringLiteral("&Settings"));
    mnuParameters.createMenu(mnuSettings, QStringLiteral("&Parameters"));
    mnuNumber.createMenu(mnuParameters, QStringLiteral("&Number of sentences"));
    const char* numbers[] = {"20", "30", "40", "50"};
    for (int i = 0; i < 4; ++i) mnuNumeroItem(i).createItem(mnuNumber, QString::fromLatin1(numbers[i]));
    mnuNumeroItem(0).setChecked(true);
    mnuDelay.createMenu(mnuParameters, QStringLiteral("&Delay"));
    const char* delays[] = {"&10sec", "&20sec", "&30sec"};
    for (int i = 0; i < 3; ++i) mnuTiempoItem(i).createItem(mnuDelay, QString::fromLatin1(delays[i]));
    mnuTiempoItem(0).setChecked(true);
    // The test's parameters are the test window's to set: here they are shown
    // disabled and do nothing.
    mnuParameters.setEnabled(false);

    mnuLevel.createMenu(mnuSettings, QStringLiteral("&Level"));
    for (int i = 0; i < mnuNivelItem.count(); ++i)
        mnuNivelItem(i).createItem(mnuLevel, QString::fromLatin1(itembank::kLevels[std::size_t(i)].caption));
    mnuNivelItem.onClick([this](int i) { mnuNivelItem_Click(i); });
    mnuNivelItem(0).setChecked(true);

    mnuTopic.createMenu(mnuSettings, QStringLiteral("&Topic"));
    for (int i = 0; i < mnuTopicItem.count(); ++i)
        mnuTopicItem(i).createItem(mnuTopic, i18n::text(i18n::kTopicCaptions[std::size_t(i)].offset, 16));
    mnuTopicItem.onClick([this](int i) { mnuTopicItem_Click(i); });
    mnuTopicItem(0).setChecked(true);

    mnustart.createMenu(mnuSettings, QStringLiteral("&Starting point..."));
    // A start point that is not offered is hidden and disabled but still created, so each menu
    // index still matches its entry in kStartPoints for beg_Click.
    for (int i = 0; i < beg.count(); ++i) {
        const auto& point = itembank::kStartPoints[std::size_t(i)];
        beg(i).createItem(mnustart, QString::fromLatin1(point.practiceCaption));
        if (!point.offered) beg(i).setVisible(false).setEnabled(false);
    }
    beg.onClick([this](int i) { beg_Click(i); });
    beg(0).setChecked(true);
}

void Spgyak::Form_Load() {
    centreOnScreen();
    // Keeps the window above other windows without moving or resizing it.
    tk::SetWindowPos(hWnd(), tk::HWND_TOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
    language();
    // Clears run_ first, so a reopened window shows nothing from the previous run.
    run_.reset();  // no item on screen until one is filled
    auto opened = openBankOrLeave(*this);
    // If the bank cannot be opened, the window stays without a selection.
    if (!opened) return;
    bank = opened;
    // An empty bank still opens the window; Start then shows nothing.
    tk::endOnError([&] {
        select(QString::fromLatin1(itembank::kAllLevels));
        // "My mistakes" from the progress window: those items, in order; the
        // next practice walks as the one before them did.
        if (seqBeforeMistakes_) SeqMode = *std::exchange(seqBeforeMistakes_, std::nullopt);
        if (MistakeSerials.empty()) return;
        // Saves the current walk, then forces sequential order so the mistakes come in turn;
        // exchange empties MistakeSerials, so the next load practises normally.
        seqBeforeMistakes_ = SeqMode;
        SeqMode = 1;
        // The position counters are set only when the mistakes selection has items.
        if (select(itembank::serialCriterion(std::exchange(MistakeSerials, {})))) szam();
    });
}

void Spgyak::language() { applyCaptions(i18n::captionsFor(i18n::kSpgyakCaptions, LangBase, MsgTitle)); }

// ---------------------------------------------------------------- routines

void Spgyak::fillitem(db::Recordset& rs, bool withLevel) {
    // run_ takes the row first, so the labels and the later verdict in oke describe the same item.
    run_.show(quiz::itemFrom(rs, QStringLiteral(" ")));  // sentence and options after one blank
    const quiz::Item& item = run_.item();
    tk::Label* options[] = {&Label14, &Label12, &Label15, &Label16};
    Label13.setCaption(item.sentence);
    for (int i = 0; i < 4; ++i) options[i]->setCaption(item.options[std::size_t(i)]);
    Label10.setCaption(item.right);
    Label18.setCaption(item.right);
    Label17.setCaption(item.solution);
    Label26.setCaption(QString::number(item.serial));
    // mnuNivelItem_Click passes false because it has already written the level's label into
    // Label27.
    if (withLevel) Label27.setCaption(QString::number(item.level));
}

void Spgyak::so() {
    tk::endOnError([&] {
        // A move past either end leaves no row; the message is shown and the item on screen stays.
        if (Sel->isEOF()) {
            tk::MsgBox(text(77), tk::vbInformation, MsgTitle);
            return;
        }
        if (Sel->isBOF()) {
            tk::MsgBox(text(78), tk::vbInformation, MsgTitle);
            return;
        }
        fillitem(*Sel);
        hideFeedback();
        if (Command2.Visible()) Command2.SetFocus();
    });
}

void Spgyak::szam() {
    // The count is read with the cursor on the last row; the cursor then returns to the first row,
    // which becomes position 1.
    Sel->MoveLast();
    RecCount = Sel->RecordCount();
    Sel->MoveFirst();
    RecPos = 1;
    Label30.setCaption(QString::number(RecPos));
    Label31.setCaption(QString::number(RecCount));
    Label30.setVisible(true);
    Label31.setVisible(true);
    Label32.setVisible(true);
}

void Spgyak::showPosition() { Label30.setCaption(QString::number(RecPos)); }

void Spgyak::oke() {
    // Exact text: a stored lower-case letter is never right.
    const bool right = run_.verdict();
    Label19.setVisible(right);
    Label20.setVisible(!right);
}

void Spgyak::keresa() {
    tk::endOnError([&] {
        // Searches onward from the current row of the current selection for the first item
        // matching the starting point.
        Sel->FindNext(StartCriteria);
        if (Sel->NoMatch()) return;  // nothing found: the item shown stays
        fillitem(*Sel);
    });
}

void Spgyak::check() {
    // Unticks every topic; the caller then ticks the one chosen.
    for (int i = 0; i < mnuTopicItem.count(); ++i) mnuTopicItem(i).setChecked(false);
}

bool Spgyak::select(const QString& criterion) {
    // The criterion is remembered even when the selection is empty; a recordset at both BOF and
    // EOF has no rows.
    Sel = itembank::selectItems(*bank, criterion);
    selection_ = criterion;
    if (Sel->isEOF() && Sel->isBOF()) return false;
    Sel->MoveFirst();
    return true;
}

void Spgyak::noMatch() {
    tk::MsgBox(text(82), tk::vbExclamation, MsgTitle);
    Label19.setVisible(false);
    Label20.setVisible(false);
}

void Spgyak::hideFeedback() {
    Label17.setVisible(false);
    Label18.setVisible(false);
    Label19.setVisible(false);
    Label20.setVisible(false);
}

void Spgyak::focusNext() {
    // Whichever Next is visible takes the focus; with neither visible, focus stays where it is.
    if (Command2.Visible()) Command2.SetFocus();
    else if (Command10.Visible()) Command10.SetFocus();
}

// ---------------------------------------------------------------- the run

void Spgyak::Command3_Click() {
    tk::endOnError([&] {
        // The run's mode follows SeqMode and it walks the current selection criterion.
        run_.start(quiz::Activity::Practice, SeqMode == 1 ? quiz::Mode::Sequential : quiz::Mode::Random, selection_);
        Label22.setCaption(QString::number(ItemNo));
        Command1.setVisible(true);
        Frame3D1.setVisible(true);
        Command3.setVisible(false);
        const bool sequential = SeqMode == 1;
        Command2.setVisible(sequential);
        Command10.setVisible(!sequential);
        // A random run locks the starting-point menu, since its search works only on the
        // sequential selection.
        if (!sequential) mnustart.setEnabled(false);
        for (tk::CommandButton* b : {&Command5, &Command7, &Command8, &Command9}) b->setVisible(sequential);
        for (tk::Label* l : {&Label12, &Label13, &Label14, &Label15, &Label16, &Label1, &Label2, &Label3, &Label4,
                             &Label11, &Label22, &Label23})
            l->setVisible(true);
        fillitem(*Sel);
        // The record-number link appears only while the number itself is not already shown.
        Label24.setVisible(!Label25.Visible());  // the record number, on request
        if (sequential) {
            Command2.SetFocus();
            // As the default button, sequential Next answers the Enter key.
            Command2.setDefault(true);
        }
    });
}

void Spgyak::Option3D_Click(int Index) {
    // The pick is recorded in run_, its letter is kept in Label9, and the bar is shown straight
    // away.
    run_.pick(Index);
    Label9.setCaption(run_.picked());
    oke();
    tk::endOnError([&] { focusNext(); });
}

// Letter keys reach the option frame because design turned KeyPreview on.
void Spgyak::Form_KeyPress(int& KeyAscii) { choice_.keyPress(KeyAscii); }

void Spgyak::Command1_Click() {
    Label17.setVisible(true);
    Label18.setVisible(true);
    tk::endOnError([&] { focusNext(); });
}

void Spgyak::Command2_Click() {
    tk::endOnError([&] {
        choice_.clear();
        run_.advance();
        Label22.setCaption(QString::number(ItemNo));
        hideFeedback();
        // Coming back from before the first row, MoveNext lands on row 1 and the position stays 1.
        const bool cameFromBefore = Sel->isBOF();
        bool pastEnd = Sel->isEOF();
        if (!pastEnd) {
            Sel->MoveNext();
            pastEnd = Sel->isEOF();
        }
        // Past the last row, the run takes back its count and szam starts over at row 1: with 20
        // items, Next on item 20 shows the message and then item 1 of 20.
        if (pastEnd) {
            tk::MsgBox(text(80), tk::vbCritical, MsgTitle);
            run_.stepBack();
            Label22.setCaption(QString::number(ItemNo));
            szam();
        } else if (!cameFromBefore) {
            RecPos += 1;  // back in from before the first item: still position 1
        }
        fillitem(*Sel);
        showPosition();
    });
}

void Spgyak::Command10_Click() {
    tk::endOnError([&] {
        // A fresh look at the bank for every draw; the previous one is let go.
        RandomSet.release();
        randomBank.release();
        randomBank = db::DBEngine::OpenDatabase(DbPath);
        RandomSet = randomBank->OpenTable(QStringLiteral("test1"));
        RandomSet->setIndex(QStringLiteral("sorszam"));
        // drawItem picks among serials up to MaxSorszam, reseeding before each Rnd.
        itembank::drawItem(*RandomSet, MaxSorszam, [] {
            tk::Randomize();
            return tk::Rnd();
        });
        choice_.clear();
        run_.advance();
        Label22.setCaption(QString::number(ItemNo));
        // In random mode the position counts draws; RecCount is not updated here.
        RecPos += 1;
        showPosition();
        fillitem(*RandomSet);
        hideFeedback();
        // A draw comes from the whole bank, so the topic caption is hidden.
        Label21.setVisible(false);
    });
}

void Spgyak::Command5_Click() {
    tk::endOnError([&] {
        // At BOF there is no move, but the position is still set to 1.
        if (!Sel->isBOF()) {
            Sel->MoveFirst();
            so();
        }
        RecPos = 1;
        showPosition();
    });
}

void Spgyak::Command7_Click() {
    tk::endOnError([&] {
        if (!Sel->isBOF()) {
            // From EOF, MovePrevious lands on the last row, whose position RecPos already holds,
            // so there is no decrement; landing on BOF reports the start through so and keeps
            // RecPos.
            const bool cameFromAfter = Sel->isEOF();
            Sel->MovePrevious();
            so();
            if (!Sel->isBOF() && !cameFromAfter) RecPos -= 1;
        }
        showPosition();
    });
}

void Spgyak::Command8_Click() {
    tk::endOnError([&] {
        if (!Sel->isEOF()) {
            // Mirror of Previous: from BOF, MoveNext reaches row 1, already position 1; reaching
            // EOF reports the end and leaves RecPos as it was.
            const bool cameFromBefore = Sel->isBOF();
            Sel->MoveNext();
            so();
            if (!Sel->isEOF() && !cameFromBefore) RecPos += 1;
        }
        showPosition();
    });
}

void Spgyak::Command9_Click() {
    tk::endOnError([&] {
        if (!Sel->isEOF()) {
            Sel->MoveLast();
            so();
        }
        // Last takes the count that szam stored when the selection was made.
        RecPos = RecCount;
        showPosition();
    });
}

void Spgyak::Command6_Click() {
    // Close hands over to the launcher before the window unloads.
    tasks::show(tasks::Launcher);
    Unload();
}

void Spgyak::Label24_Click() {
    Label24.setVisible(false);
    Label25.setCaption(text(81));
    Label25.setVisible(true);
    Label26.setVisible(true);
}

// ---------------------------------------------------------------- Settings

// A new selection from the Settings menu: no verdict, no pick, the chosen
// kind of selection (topic or level) on the top row, no random Next.
void Spgyak::newSelection(bool byLevel) {
    // The level selection shows the Level caption and value; the topic selection shows the Topic
    // caption and name, and each hides the other.
    hideFeedback();
    choice_.clear();
    Label27.setVisible(byLevel);
    Label28.setVisible(byLevel);
    Label21.setVisible(!byLevel);
    Label29.setVisible(!byLevel);
    Command10.setVisible(false);
}

void Spgyak::mnuTopicItem_Click(int Index) {
    // Choosing a topic always makes the next Start sequential.
    SeqMode = 1;
    newSelection(false);
    for (tk::CommandButton* b : {&Command2, &Command5, &Command7, &Command8, &Command9}) b->setVisible(true);
    Label23.setVisible(true);
    check();
    mnuTopicItem(Index).setChecked(true);
    try {
        // An empty topic throws so the same catch can report it through noMatch.
        if (!select(QString::fromLatin1(itembank::kTopics[std::size_t(Index)].criterion)))
            throw qz::Error(qz::ErrNoCurrentRow, QStringLiteral("No current record."));
        const auto& topic = i18n::kTopicCaptions[std::size_t(Index)];
        // The Hungarian label is used when the interface language is Hungarian and the topic has
        // one; otherwise the caption text at the topic's offset is used.
        Label21.setCaption(LangBase == i18n::kHungarian && topic.hungarianLabel ? QString::fromUtf8(topic.hungarianLabel)
                                                                                : text(topic.offset));
        fillitem(*Sel);
        szam();
    } catch (const qz::Error&) {
        noMatch();
    }
}

void Spgyak::mnuNivelItem_Click(int Index) {
    newSelection(true);
    Command2.setVisible(true);
    for (int i = 0; i < 3; ++i) mnuNivelItem(i).setChecked(i == Index);
    const auto& level = itembank::kLevels[std::size_t(Index)];
    const QString label = QString::fromLatin1(level.label);
    // For index 3 the label is written before the selection, so it shows even when no item
    // matches.
    if (Index == 3) Label27.setCaption(label);
    if (!select(QString::fromLatin1(level.criterion))) {
        noMatch();  // no item at this level: the one shown stays
        return;
    }
    Label27.setCaption(label);
    fillitem(*Sel, false);
    szam();
}

void Spgyak::beg_Click(int Index) {
    // A start point without a practice criterion leaves the previous StartCriteria in force.
    if (const char* criterion = itembank::kStartPoints[std::size_t(Index)].practiceCriterion)
        StartCriteria = QString::fromLatin1(criterion);
    Command10.setVisible(false);
    for (tk::CommandButton* b : {&Command5, &Command7, &Command8, &Command9}) b->setVisible(true);
    Label23.setVisible(true);
    // The search runs in the current selection from its current row; the position labels are
    // hidden because the item found is not counted.
    keresa();
    SeqMode = 1;
    Label30.setVisible(false);
    Label31.setVisible(false);
    Label32.setVisible(false);
}

void Spgyak::Label28_Click() {
    // The items kept as the most common mistakes, in table order.
    auto opened = db::DBEngine::OpenDatabase(DbPath);
    bank = opened;
    auto whole = opened->CreateSnapshot(QStringLiteral("Test1"));
    whole->setFilter(QString::fromLatin1(itembank::kMistakesCriterion));
    Sel = whole->CreateSnapshot();
    // Recording the criterion lets a later Start run over the mistakes set.
    selection_ = QString::fromLatin1(itembank::kMistakesCriterion);
    if (Sel->isEOF() && Sel->isBOF()) {
        noMatch();
        return;
    }
    Sel->MoveFirst();
    fillitem(*Sel);
}

// ---------------------------------------------------------------- Tasks

void Spgyak::mnuQuizmora_Click() { Command6_Click(); }

void Spgyak::mnuDatabase_Click() {
    // Opens the editor and unloads the practice window.
    tasks::show(tasks::Editor);
    Unload();
}

void Spgyak::mnuTest_Click() {
    // Hides the review window before the test window is shown.
    tasks::hide(tasks::Review);
    tasks::show(tasks::Test);
    Unload();
}
