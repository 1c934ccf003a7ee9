#pragma once
// The progress window: the learner's own memory beside the failed-items
// review. The score of every test over time (a plot, and the same figures in
// a table), the 22 topics weakest first, the items failed most, and "my
// mistakes" (failed and not since answered right on two different days) with
// a practice and a test over them; the test history as CSV for a teacher,
// and clearing it all. Reached from the launcher and from a test's result.

#include <QString>
#include <vector>

#include "history/store.h"
#include "toolkit/chart.h"
#include "toolkit/controls.h"

class Haladas : public tk::Form {
public:
    Haladas() : tk::Form(QStringLiteral("Haladas")) {}

    QString MsgTitle;

    tk::Label lblTests{this, QStringLiteral("lblTests")};
    tk::ScorePlot plot{this, QStringLiteral("plot")};
    tk::Grid gridTests{this, QStringLiteral("gridTests")};
    tk::Label lblTopics{this, QStringLiteral("lblTopics")};
    tk::Grid gridTopics{this, QStringLiteral("gridTopics")};
    tk::Label lblWeakest{this, QStringLiteral("lblWeakest")};
    tk::Grid gridItems{this, QStringLiteral("gridItems")};
    tk::Frame fraMistakes{this, QStringLiteral("fraMistakes")};
    tk::Label lblMistakes{this, QStringLiteral("lblMistakes")};
    tk::CommandButton cmdPractise{this, QStringLiteral("cmdPractise")};
    tk::CommandButton cmdTest{this, QStringLiteral("cmdTest")};
    tk::Label lblNoHistory{this, QStringLiteral("lblNoHistory")};
    tk::CommandButton cmdExport{this, QStringLiteral("cmdExport")};
    tk::CommandButton cmdClear{this, QStringLiteral("cmdClear")};
    tk::CommandButton cmdClose{this, QStringLiteral("cmdClose")};

    void cmdPractise_Click();
    void cmdTest_Click();
    void cmdExport_Click();
    void cmdClear_Click();
    void cmdClose_Click();

    // Reads the store afresh into every control.
    void refresh();
    // The serial numbers of "my mistakes" as last read.
    const std::vector<int>& mistakes() const { return mistakes_; }

protected:
    void design() override;
    void Form_Load() override;

private:
    void language();
    void showTests(const std::vector<history::TestRecord>& tests);
    void showTopics();
    void showItems();
    QString say(int id) const;
    void leaveFor(int window);

    std::vector<int> mistakes_;
};
