#include "exam/sptest.h"

#include <utility>

#include "app/tasks.h"
#include "i18n/captions.h"
#include "itembank/selection.h"
#include "quiz/failed.h"
#include "quiz/item.h"
#include "toolkit/handler.h"
#include "toolkit/random.h"
#include "toolkit/winapi.h"

using namespace qz_test;

void Sptest::design() {
    setClientSize(9630, 6015);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);

    const tk::Font itemFont{QStringLiteral("Times New Roman"), 12, true};
    const tk::Font textFont{QStringLiteral("MS Sans Serif"), 8.25, true};

    Data1.create(*this, 240, 5520, 2895, 375, QStringLiteral("Data1"))
        .setConnect(QStringLiteral("Access 2000;"))
        .setRecordSource(QStringLiteral("test1"))
        .setVisible(false);
    Data1.onError([this](const qz::Error& e) { leaveForLauncher(*this, e); });
    Data2.create(*this, 240, 5520, 2895, 375, QStringLiteral("Data2"))
        .setConnect(QStringLiteral("Access 2000;"))
        .setRecordSource(QStringLiteral("hiba1"))
        .setVisible(false);
    Data2.onError([this](const qz::Error& e) { leaveForLauncher(*this, e); });
    Timer1.create(*this, 0, false).onTimer([this] { Timer1_Timer(); });

    // The item: number and sentence across the top, A and B left, C and D right.
    Label22.create(*this, 120, 240, 480, 375).setFont(itemFont).setAlignment(tk::Align::Right).setVisible(false);
    Label11.create(*this, 600, 240, 180, 375, QStringLiteral(".")).setFont(itemFont).setVisible(false);
    Label13.create(*this, 840, 240, 8640, 855).setFont(itemFont).setWordWrap(true).setUseMnemonic(false)
        .setVisible(false);
    tk::Label* letters[] = {&Label1, &Label2, &Label3, &Label4};
    tk::Label* choices[] = {&Label14, &Label12, &Label15, &Label16};
    for (int i = 0; i < 4; ++i) {
        const double left = i < 2 ? 240 : 4920;
        const double top = i % 2 == 0 ? 1200 : 1680;
        letters[i]->create(*this, left, top, 300, 375, optionLetter(i)).setFont(itemFont).setVisible(false);
        choices[i]->create(*this, left + 360, top, 4080, 375).setFont(itemFont).setUseMnemonic(false)
            .setVisible(false);
    }
    Label9.create(*this, 8760, 2280, 375, 255, QStringLiteral("0")).setVisible(false);
    Label10.create(*this, 9120, 2280, 375, 255).setVisible(false);

    Command3.create(*this, 4140, 1440, 1335, 495, QStringLiteral("&S t a r t")).setFont(textFont).onClick([this] {
        Command3_Click();
    });
    Command2.create(*this, 4140, 2280, 1335, 495, QStringLiteral("&Next")).setFont(textFont).setVisible(false)
        .onClick([this] { Command2_Click(); });
    Command4.create(*this, 4140, 2280, 1335, 495, QStringLiteral("&Next")).setFont(textFont).setVisible(false)
        .onClick([this] { Command4_Click(); });

    // The option frame: A to D, and the hidden fifth option that clears the pick.
    Frame3D1.create(*this, 2760, 2880, 4095, 735).setVisible(false);
    choice_.createRow(textFont);
    choice_.onPick([this](int i) { Option3D_Click(i); });

    Command5.create(*this, 7080, 2880, 1815, 495, QStringLiteral("E&valuation")).setFont(textFont).setVisible(false)
        .onClick([this] { Command5_Click(); });
    Frame3D2.create(*this, 7080, 3600, 1815, 1095).setVisible(false);
    Label18.create(Frame3D2, 120, 180, 1575, 375).setFont(itemFont).setAlignment(tk::Align::Center);
    Label21.create(Frame3D2, 120, 600, 1575, 375).setFont(itemFont).setAlignment(tk::Align::Center);

    // The settings in force, the review link and Close along the bottom.
    Label19.create(*this, 240, 3840, 3000, 300, QStringLiteral("&Number of sentences...")).setFont(textFont)
        .setVisible(false);
    Label25.create(*this, 3360, 3840, 600, 300).setFont(textFont).setVisible(false);
    Label20.create(*this, 240, 4200, 3000, 300, QStringLiteral("&Delay...")).setFont(textFont).setVisible(false);
    Label23.create(*this, 3360, 4200, 600, 300).setFont(textFont).setVisible(false);
    Label17.create(*this, 240, 4680, 3720, 855,
                   QStringLiteral("If you want to see the items you failed to answer correctly, click here."))
        .setFont(textFont)
        .setWordWrap(true)
        .setForeColor(tk::RGB(0, 0, 160))
        .setVisible(false)
        .onClick([this] { Label17_Click(); });
    // Beyond the design, where they overlap nothing of it: the running line
    // and the seconds left to the right of Next, the link to the progress
    // window under the score.
    lblRunning.create(*this, 5640, 2300, 3000, 270).setFont(textFont).setVisible(false);
    lblLeft.create(*this, 5640, 2580, 3000, 270).setFont(textFont).setVisible(false);
    tmrLeft.create(*this, 1000, false).onTimer([this] { tmrLeft_Timer(); });
    cmdProgress.create(*this, 7080, 4800, 1815, 420, QString()).setFont(textFont).setVisible(false)
        .onClick([this] { cmdProgress_Click(); });
    Command6.create(*this, 4140, 5400, 1335, 495, QStringLiteral("&Close")).setFont(textFont).onClick([this] {
        Command6_Click();
    });

    mnuTasks.createMenu(*this, QStringLiteral("Tas&ks"));
    mnuQuizmora.createItem(mnuTasks, QStringLiteral("&Quizmora")).onClick([this] { mnuQuizmora_Click(); });
    mnuDatabase.createItem(mnuTasks, QStringLiteral("&Database")).onClick([this] { mnuDatabase_Click(); });
    mnuPractice.createItem(mnuTasks, QStringLiteral("&Practice")).onClick([this] { mnuPractice_Click(); });
    mnuTest.createItem(mnuTasks, QStringLiteral("&Test")).setEnabled(false);
    mnuSettings.createMenu(*this, QStringLiteral("Settin&gs"));
    mnuParameters.createMenu(mnuSettings, QStringLiteral("&Parameters..."));
    mnuNumber.createMenu(mnuParameters, QStringLiteral("&Number of sentences..."));
    for (int i = 0; i < mnuNumeroItem.count(); ++i)
        mnuNumeroItem(i).createItem(mnuNumber, QString::number(20 + 10 * i));
    mnuNumeroItem.onClick([this](int i) { mnuNumeroItem_Click(i); });
    mnuDelay.createMenu(mnuParameters, QStringLiteral("&Delay..."));
    for (int i = 0; i < mnuTiempoItem.count(); ++i)
        mnuTiempoItem(i).createItem(mnuDelay, QString::number(10 * (i + 1)) + QStringLiteral("sec"));
    mnuTiempoItem.onClick([this](int i) { mnuTiempoItem_Click(i); });
    mnuStart.createMenu(mnuSettings, QStringLiteral("&Starting point..."));
    for (int i = 0; i < beg.count(); ++i) {
        const auto& point = itembank::kStartPoints[static_cast<std::size_t>(i)];
        beg(i).createItem(mnuStart, QString::fromUtf8(point.testCaption))
            .setVisible(point.offered)
            .setEnabled(point.offered);
    }
    beg.onClick([this](int i) { beg_Click(i); });
}

void Sptest::Form_Load() {
    centreOnScreen();
    tk::SetWindowPos(hWnd(), tk::HWND_TOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
    language();
    run_.reset();  // a run left by closing the window is over
    mistakes_.clear();
    if (beforeMistakes_) {
        // A run over "my mistakes" was left before its evaluation: the
        // settings it replaced come back.
        SentenceCount = beforeMistakes_->sentences;
        DelayMs = beforeMistakes_->delayMs;
        StartChosen = beforeMistakes_->chosen;
        StartCriteria = beforeMistakes_->criteria;
        beforeMistakes_.reset();
    }
    if (!MistakeSerials.empty()) {
        // "My mistakes" from the progress window: one sequential run over them.
        beforeMistakes_ = Settings{SentenceCount, DelayMs, StartChosen, StartCriteria};
        SentenceCount = static_cast<int>(MistakeSerials.size());
        DelayMs = 0;
        mistakes_ = itembank::serialCriterion(std::exchange(MistakeSerials, {}));
        StartCriteria = mistakes_;
        StartChosen = 1;
    }
    showSettings();
    Data1.setDatabaseName(DbPath);  // both views open once loading has finished
    Data2.setDatabaseName(DbPath);
}

void Sptest::language() {
    applyCaptions(i18n::captionsFor(i18n::kSptestCaptions, LangBase, MsgTitle));
    cmdProgress.setCaption(i18n::extraText(i18n::Extra::ProgressLink, LangBase));
}

void Sptest::showSettings() {
    for (int i = 0; i < mnuNumeroItem.count(); ++i) mnuNumeroItem(i).setChecked(SentenceCount == 20 + 10 * i);
    Label25.setCaption(SentenceCount > 0 ? QString::number(SentenceCount) : QString());
    Label19.setVisible(SentenceCount > 0);
    Label25.setVisible(SentenceCount > 0);
    for (int i = 0; i < mnuTiempoItem.count(); ++i) mnuTiempoItem(i).setChecked(DelayMs == 10000 * (i + 1));
    Label23.setCaption(DelayMs > 0 ? QString::number(DelayMs / 1000) + QStringLiteral(" s") : QString());
    Label20.setVisible(DelayMs > 0);
    Label23.setVisible(DelayMs > 0);
}

// The settings of a run stay as they were at its Start until its evaluation.
void Sptest::mnuNumeroItem_Click(int Index) {
    if (running()) return;
    SentenceCount = 20 + 10 * Index;
    showSettings();
}

void Sptest::mnuTiempoItem_Click(int Index) {
    if (running()) return;
    DelayMs = 10000 * (Index + 1);
    showSettings();
}

void Sptest::beg_Click(int Index) {
    if (running()) return;
    StartCriteria = QString::fromUtf8(itembank::kStartPoints[static_cast<std::size_t>(Index)].testCriterion);
    keresa();
    StartChosen = 1;
}

void Sptest::keresa() {
    tk::endOnError([&] {
        Data1.Refresh();
        auto rs = Data1.Recordset();
        rs->FindNext(StartCriteria);  // a search that finds nothing stays on the first row
        fillItem(quiz::itemFrom(*rs));  // where the next run starts
    });
}

void Sptest::Command3_Click() {
    tk::endOnError([&] {
        // The first item is the bound view's current row; with no item to show
        // the run does not begin at all. A sequential or timed run walks the
        // items as they are now: another program changing them is said at
        // the next advance.
        Data1.Database()->watchItems();
        auto rs = Data1.Recordset();
        if (!mistakes_.isEmpty()) rs->FindFirst(mistakes_);
        if (!rs->hasCurrentRow()) rs->MoveFirst();
        const quiz::Item first = quiz::itemFrom(*rs);
        const quiz::Mode mode = DelayMs > 0      ? quiz::Mode::Timed
                                : StartChosen == 1 ? quiz::Mode::Sequential
                                                   : quiz::Mode::Random;
        run_.start(quiz::Activity::Test, mode, StartChosen == 1 ? StartCriteria : QString());
        run_.show(first);
        fillItem(run_.item());
        Label9.setCaption(run_.picked());
        Command5.setVisible(SentenceCount == 0);
        Label22.setCaption(QString::number(ShownNo));
        Frame3D1.setVisible(true);
        Frame3D2.setVisible(false);
        Command3.setCaption(text(3));
        Command3.setVisible(false);
        if (DelayMs == 0) {
            if (StartChosen == 1) {
                Command2.setVisible(true);
            } else {
                Command4.setVisible(true);
                mnuStart.setEnabled(false);
            }
        }
        showItem(true);
        Label17.setVisible(false);
        cmdProgress.setVisible(false);
        choice_.clear();
        // Nothing of the run's settings changes until its evaluation.
        mnuSettings.setEnabled(false);
        if (DelayMs > 0) {
            Command2.setVisible(false);
            Timer1.setInterval(DelayMs);
            Timer1.setEnabled(true);
        }
        setf();
    });
}

void Sptest::Command2_Click() {
    endOnErrorSayingWhy(*this, MsgTitle, [&] { advanceBound(); });
}

void Sptest::Timer1_Timer() {
    if (!running()) return;
    tk::Beep();
    endOnErrorSayingWhy(*this, MsgTitle, [&] { advanceBound(); }, false);
}

// After the run's last sentence: the evaluation instead of another item.
bool Sptest::endIfLast() {
    if (!run_.atLimit()) return false;
    tk::Beep();
    Timer1.setEnabled(false);
    evalu();
    return true;
}

void Sptest::advanceBound() {
    tally();
    if (endIfLast()) return;
    Data1.Database()->checkItems();
    cont();
    const quiz::Item next = quiz::itemFrom(*Data1.Recordset());
    choice_.clear();
    run_.advance(true);
    run_.show(next);
    fillItem(run_.item());
    Label22.setCaption(QString::number(ShownNo));
}

void Sptest::Command4_Click() {
    endOnErrorSayingWhy(*this, MsgTitle, [&] {
        tally();
        if (endIfLast()) return;
        // A fresh table handle for every draw; the previous one goes. A draw
        // reads the items as they are now, so no change of them is asked
        // about here.
        RandomSet = Data1.Database()->OpenTable(QStringLiteral("test1"));
        RandomSet->setIndex(QStringLiteral("sorszam"));
        itembank::drawItem(*RandomSet, MaxSorszam, [] {
            tk::Randomize();
            return tk::Rnd();
        });
        const quiz::Item next = quiz::itemFrom(*RandomSet, QStringLiteral(" "));
        choice_.clear();
        run_.advance();
        run_.show(next);
        fillItem(run_.item());
        Label22.setCaption(QString::number(ItemNo));
    });
}

void Sptest::cont() {
    auto rs = Data1.Recordset();
    if (!mistakes_.isEmpty()) {
        rs->FindNext(mistakes_);
        if (rs->NoMatch()) rs->FindFirst(mistakes_);
        return;
    }
    if (!rs->isEOF()) rs->MoveNext();
    if (rs->isEOF()) rs->MoveFirst();  // from the last item straight on to the first
}

void Sptest::fillItem(const quiz::Item& item) {
    tk::Label* options[] = {&Label14, &Label12, &Label15, &Label16};
    Label13.setCaption(item.sentence);
    for (int i = 0; i < 4; ++i) options[i]->setCaption(item.options[std::size_t(i)]);
    Label10.setCaption(item.right);
    shownAt_ = quiz::now();
    showRunning();
    lblRunning.setVisible(true);
    lblLeft.setVisible(DelayMs > 0);
    tmrLeft.setEnabled(DelayMs > 0);
}

// "7 / 20 · 5 right": the item on screen, of how many, and the right ones
// so far; in a timed run, the whole seconds left for the item.
void Sptest::showRunning() {
    using i18n::Extra;
    if (SentenceCount > 0)
        lblRunning.setCaption(i18n::extraText(Extra::RunningLine, LangBase).arg(ItemNo).arg(SentenceCount).arg(RightCount));
    else
        lblRunning.setCaption(i18n::extraText(Extra::RunningLineOpen, LangBase).arg(ItemNo).arg(RightCount));
    const qint64 leftMs = DelayMs - shownAt_.msecsTo(quiz::now());
    const qint64 seconds = std::max<qint64>(0, (leftMs + 999) / 1000);
    lblLeft.setCaption(i18n::extraText(Extra::SecondsLeft, LangBase).arg(seconds));
}

void Sptest::tmrLeft_Timer() {
    if (running()) showRunning();
}

void Sptest::cmdProgress_Click() {
    tasks::show(tasks::Progress);
    Unload();
}

// The item: its number, sentence, letters and options.
void Sptest::showItem(bool shown) {
    for (tk::Label* l : {&Label12, &Label13, &Label14, &Label15, &Label16, &Label1, &Label2, &Label3, &Label4,
                         &Label11, &Label22})
        l->setVisible(shown);
}

void Sptest::setf() {
    if (Command2.Visible()) Command2.SetFocus();
    else if (Command4.Visible()) Command4.SetFocus();
}

void Sptest::Option3D_Click(int Index) {
    run_.pick(Index);
    Label9.setCaption(run_.picked());
    setf();
}

void Sptest::Form_KeyPress(int& KeyAscii) { choice_.keyPress(KeyAscii); }

// Scores the shown item once; a failed one goes into hiba1 as it was shown,
// with the pick made, before it counts.
void Sptest::tally() {
    const bool failed = run_.tally([this](const quiz::Item& item, const QString& pick) {
        quiz::recordFailed(*Data2.Database(), *Data2.Recordset(), item, pick);
    });
    Label9.setCaption(run_.picked());
    if (failed) Data2.Recordset()->MoveLast();
}

void Sptest::evalu() {
    Frame3D1.setVisible(false);
    Frame3D2.setVisible(true);
    Command3.setVisible(true);
    Command2.setVisible(false);
    Command4.setVisible(false);
    showItem(false);
    for (tk::Label* l : {&Label19, &Label20, &Label23, &Label25}) l->setVisible(false);
    DelayMs = 0;
    SentenceCount = 0;
    StartChosen = 0;
    mistakes_.clear();
    beforeMistakes_.reset();
    Label23.setCaption(QString());
    Label25.setCaption(QString());
    const std::int16_t score = run_.end();
    Label18.setCaption(QString::number(run_.info().right) + QLatin1Char('/') + QString::number(run_.info().scored));
    Label21.setCaption(QString::number(score) + QLatin1Char('%'));
    if (score != 100) Label17.setVisible(true);
    lblRunning.setVisible(false);
    lblLeft.setVisible(false);
    tmrLeft.setEnabled(false);
    cmdProgress.setVisible(true);
    // The run is over: it cannot be scored again, and the settings are free.
    Timer1.setEnabled(false);
    Command5.setVisible(false);
    showSettings();
    mnuSettings.setEnabled(true);
    mnuStart.setEnabled(true);
}

void Sptest::Command5_Click() {
    endOnErrorSayingWhy(*this, MsgTitle, [&] {
        if (!running()) return;
        Timer1.setEnabled(false);
        tally();
        cont();
        mnuStart.setEnabled(true);
        Command5.setVisible(false);
        evalu();
    });
}

void Sptest::Label17_Click() {
    Frame3D2.setVisible(false);
    Label17.setVisible(false);
    tasks::show(tasks::Review);
    tk::SetWindowPos(hWnd(), tk::HWND_NOTOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
    tk::SetWindowPos(tasks::form(tasks::Review).hWnd(), tk::HWND_TOPMOST, 0, 0, 0, 0, tk::SWP_NOMOVE | tk::SWP_NOSIZE);
}

void Sptest::Command6_Click() {
    tasks::show(tasks::Launcher);
    tasks::unload(tasks::Review);  // its unload deletes the failed items it showed
    Unload();
}

void Sptest::mnuQuizmora_Click() {
    tasks::show(tasks::Launcher);
    Unload();
}

void Sptest::mnuDatabase_Click() {
    tasks::show(tasks::Editor);
    Unload();
}

void Sptest::mnuPractice_Click() {
    tasks::show(tasks::Practice);
    Unload();
}
