// The default item bank, checked as any bank is checked; and the checks
// themselves, on a bank with every kind of fault.

#include <QTest>
#include <random>

#include "bankfixture.h"
#include "itembank/exchange.h"
#include "itembank/neardup.h"
#include "itembank/selection.h"
#include "itembank/validate.h"

class TestBank : public QObject {
    Q_OBJECT

private slots:
    void defaultBank_isWhole();
    void checks_findEveryKindOfFault();
    void giveaways_warnedWithinATopic();
    void nearDuplicates_sameAsEveryPairCompared();
    void oneItem_faultsNameTheirFields();
};

namespace {

// The rule asked about every two sentences: what the search must find.
std::vector<std::pair<std::size_t, std::size_t>> everyPair(const std::vector<std::vector<QString>>& stems) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < stems.size(); ++i)
        for (std::size_t j = i + 1; j < stems.size(); ++j)
            if (itembank::nearlySame(stems[i], stems[j])) pairs.emplace_back(i, j);
    return pairs;
}

// The sentences of the items with their right fillers put in, as the checks
// read them.
std::vector<std::vector<QString>> filledStems(const std::vector<itembank::Item>& items) {
    std::vector<std::vector<QString>> stems;
    for (const itembank::Item& it : items) {
        const QStringList fillers{it.a, it.b, it.c, it.d};
        const auto letter = QStringLiteral("ABCD").indexOf(it.felelet2);
        QString filled = it.mondat;
        if (it.felelet2.size() == 1 && letter >= 0) filled.replace(QLatin1String(itembank::kGap), fillers[letter]);
        stems.push_back(itembank::wordStems(filled));
    }
    return stems;
}

}  // namespace

void TestBank::defaultBank_isWhole() {
    bankfixture::TempBank bank(itembank::defaultItems());
    auto database = bank.open();
    const itembank::BankReport r = itembank::validateBank(*database);
    QVERIFY2(r.faults().isEmpty(), qPrintable(r.faults().join(QLatin1Char('\n'))));
    // A teacher's bank may keep a warning; the default bank keeps none: no
    // sentence shows another item's answer in a practice run by topic.
    QVERIFY2(r.warnings().isEmpty(), qPrintable(r.warnings().join(QLatin1Char('\n'))));

    QCOMPARE(r.items, 550);
    QCOMPARE(r.lowestSerial, 1);
    QCOMPARE(r.highestSerial, 550);
    QVERIFY(r.serialsWithoutGaps);

    for (int p = 0; p < 22; ++p) {
        QVERIFY2(r.perTopic[static_cast<std::size_t>(p)] >= 12, qPrintable(QStringLiteral("topic %1").arg(p)));
        QVERIFY2(r.levelsPerTopic[static_cast<std::size_t>(p)].size() >= 2,
                 qPrintable(QStringLiteral("topic %1 has one level").arg(p)));
    }
    QVERIFY(r.perTopic[0] >= 25 && r.perTopic[0] <= 35);  // general verb items

    // Levels are judged item by item, not shared out by quota; each level
    // still holds at least 15 % of the bank, enough for practice at that level.
    for (int level = 1; level <= 3; ++level) {
        const auto found = r.perLevel.find(level);
        QVERIFY2(found != r.perLevel.end() && found->second * 100 >= r.items * 15,
                 qPrintable(QStringLiteral("level %1").arg(level)));
    }

    for (const char* letter : {"A", "B", "C", "D"})
        QVERIFY(std::abs(r.perRightLetter.at(QString::fromLatin1(letter)) - r.items / 4) <= r.items / 20);
    QVERIFY(r.mistakesSet >= 15 && r.mistakesSet <= 25);

    // Every practice topic finds its items.
    for (const auto& t : itembank::kTopics)
        QVERIFY(itembank::selectItems(*database, QString::fromUtf8(t.criterion))->RecordCount() >= 12);
}

void TestBank::checks_findEveryKindOfFault() {
    using bankfixture::item;
    auto good = [](int n) { return item(n, "1", "a", 1, 100); };
    std::vector<itembank::Item> items;
    auto add = [&](itembank::Item it) { items.push_back(std::move(it)); };
    add(good(1));
    auto twoGaps = good(2);
    twoGaps.mondat = QStringLiteral("_____ és _____.");
    add(twoGaps);
    auto sameFillers = good(3);
    sameFillers.b = sameFillers.a;
    add(sameFillers);
    auto badLetter = good(4);
    badLetter.felelet2 = QStringLiteral("E");
    add(badLetter);
    auto badSolution = good(5);
    badSolution.felelet1 = QStringLiteral("Valami más.");
    add(badSolution);
    auto noTopic = good(6);
    noTopic.kulcs2 = QStringLiteral("k");
    add(noTopic);
    auto badLevel = good(7);
    badLevel.szint = 4;
    add(badLevel);
    auto badOrder = good(8);
    badOrder.sorrend2 = 3001;
    add(badOrder);
    auto duplicate = good(10);
    duplicate.mondat = good(1).mondat;
    add(duplicate);  // also leaves a gap at 9
    auto oldLetters = good(11);
    oldLetters.mondat = QStringLiteral("Egy õsi _____.");
    add(oldLetters);
    auto emptyFiller = good(12);
    emptyFiller.d = QString();
    add(emptyFiller);
    // Nearly the same sentence twice, with the words in other forms; and a
    // pair that only shares a frame of everyday words, which is allowed.
    auto warmCoat = good(13);
    warmCoat.mondat = QStringLiteral("Hideg van, vedd fel a meleg kabátodat és a _____!");
    add(warmCoat);
    auto warmCoatAgain = good(14);
    warmCoatAgain.mondat = QStringLiteral("Hideg van kint, vedd fel a meleg kabátot és a _____!");
    add(warmCoatAgain);
    auto sameFrame = good(15);
    sameFrame.mondat = QStringLiteral("Hideg van kint, ezért a _____ nem megyünk a parkba.");
    add(sameFrame);

    // The solution must hold the sentence with the right filler put in.
    for (auto& it : items) {
        if (it.sorszam == 5) continue;
        QString filled = it.mondat;
        filled.replace(QStringLiteral("_____"), it.a);
        it.felelet1 = filled + QStringLiteral(" – note");
    }

    bankfixture::TempBank bank(items);
    auto database = bank.open();
    const itembank::BankReport r = itembank::validateBank(*database);
    const QString all = r.faults().join(QLatin1Char('\n'));
    for (const char* expected :
         {"item 2: the sentence has not exactly one gap", "item 3: two fillers are the same",
          "item 4: the right letter is not A, B, C or D", "item 5: the solution does not contain the filled sentence",
          "item 6: the key pair \"1\", \"k\" names no topic", "item 7: the level is not 1, 2 or 3",
          "item 8: the order key is not a whole number from 1 to 3000", "item 11: the text has õ or û",
          "item 12: a filler is empty"})
        QVERIFY2(all.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n---\n" + all));
    QVERIFY(!all.contains(QStringLiteral("item 1:")));
    QVERIFY(!all.contains(QStringLiteral("item 15")));
    QVERIFY(!r.serialsWithoutGaps);
    // Sentences the same or nearly the same are warnings: a teacher may keep
    // variants of one sentence.
    QVERIFY(!all.contains(QStringLiteral("sentence is there twice")) && !all.contains(QStringLiteral("nearly")));
    QCOMPARE(r.warnings(), QStringList({QStringLiteral("item 10: the sentence is there twice"),
                                        QStringLiteral("item 13: nearly the same sentence as item 14")}));
    // The candidate search finds what comparing every pair finds, here too.
    QCOMPARE(itembank::findNearDuplicates(filledStems(items)), everyPair(filledStems(items)));
}

// A sentence showing another item's right filler, in a topic both are
// practised in, is a warning: it names the item whose answer is shown and
// where, and it neither fails the check nor stops an import.
void TestBank::giveaways_warnedWithinATopic() {
    std::vector<itembank::Item> items;
    auto add = [&](const char* k1, const char* k2, const char* sentence, const char* right) {
        auto it = bankfixture::item(static_cast<int>(items.size()) + 1, k1, k2, 1, 100);
        it.mondat = QString::fromUtf8(sentence);
        it.a = QString::fromUtf8(right);
        it.felelet1 = QString(it.mondat).replace(QStringLiteral("_____"), it.a) + QStringLiteral(" – note");
        items.push_back(it);
    };
    // 1 to 2: the same word in another case of letters.
    add("1", "i", "_____ már a levelet?", "Megírtad");
    add("1", "i", "Megírtad már a házit? – Igen, _____.", "megírtam");
    // 3 to 4 and 5: the verbs topic holds every verb pair.
    add("1", "b", "Ha _____ időm, elmennék veled.", "lenne");
    add("1", "c", "Ha sok pénzem lenne, _____ egy autót.", "vennék");
    add("1", "0", "Jó lenne, ha már _____ a nyár.", "itt volna");
    // 6 and 7 are in no topic together.
    add("a", "3", "Ma este a _____ alszom.", "barátomnál");
    add("1", "0", "Te hol _____ ma éjjel? – A barátomnál.", "alszol");
    // 8 to 9 through the mistakes set across main keys; 10 meets neither.
    add("2", "9", "A macska az asztal _____ alszik.", "alatt");
    add("3", "9", "A szék alatt van a _____.", "táska");
    add("4", "0", "Az ágy alatt van a _____.", "cipő");
    // Topic 5: a longer word is another word (kert, kertben).
    add("5", "0", "Milyen szép ez a _____!", "kert");
    add("5", "0", "A kertben _____ a gyerekek.", "játszanak");
    // Topic 6: small words and short words give nothing away.
    add("6", "0", "Tudom, _____ ma jössz.", "hogy");
    add("6", "0", "Azt mondta, hogy _____ jön.", "holnap");
    add("6", "0", "Ez a _____ régi.", "ház");
    add("6", "0", "A ház már _____ van.", "készen");
    // Topic 7: each content word of a filler of several words, in any order;
    // one of them alone is not enough. Its own sentence never counts.
    add("7", "0", "Ne aggódj, _____ a levelet.", "meg fogom írni");
    add("7", "0", "Holnap írni fogom a _____.", "jelentést");
    add("7", "0", "Ezt fogom _____ neki.", "mondani");
    add("8", "0", "A kulcs a szőnyeg alatt van, a levél a párna _____.", "alatt");

    bankfixture::TempBank bank(items);
    auto database = bank.open();
    const itembank::BankReport r = itembank::validateBank(*database);
    QVERIFY2(r.faults().isEmpty(), qPrintable(r.faults().join(QLatin1Char('\n'))));
    const QStringList expected{
        QStringLiteral("item 1: possible giveaway: its right filler \"Megírtad\" stands in the sentence of item 2 of the same topic"),
        QStringLiteral("item 3: possible giveaway: its right filler \"lenne\" stands in the sentences of items 4 and 5 of the same topic"),
        QStringLiteral("item 8: possible giveaway: its right filler \"alatt\" stands in the sentence of item 9 of the same topic"),
        QStringLiteral("item 17: possible giveaway: its right filler \"meg fogom írni\" stands in the sentence of item 18 of the same topic"),
    };
    QCOMPARE(r.warnings(), expected);

    // An import takes the rows as they are.
    const itembank::ImportReading reading = itembank::readImport(itembank::formatItems(items));
    QVERIFY2(reading.problems.isEmpty(), qPrintable(reading.problems.join(QLatin1Char('\n'))));
    QCOMPARE(reading.rows.size(), items.size());
}

// The search compares only sentences that share rare enough stems; it must
// find exactly the pairs the rule finds when it is asked about every pair:
// on the default bank, and on random banks full of sentences near the
// rule's bounds (three shared stems, a share of 0.6).
void TestBank::nearDuplicates_sameAsEveryPairCompared() {
    const auto bank = filledStems(itembank::defaultItems());
    QCOMPARE(itembank::findNearDuplicates(bank), everyPair(bank));
    QVERIFY(everyPair(bank).empty());

    std::mt19937 rng(2121);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto word = [](int n) {  // q, then n in letters
        QString w = QStringLiteral("q");
        do w += QChar(u'a' + n % 26), n /= 26;
        while (n > 0);
        return w;
    };
    std::size_t found = 0;
    for (int round = 0; round < 40; ++round) {
        // A small vocabulary, some words far commoner than others, and many
        // sentences made from an earlier one with a word or two changed.
        const int vocabulary = 12 + pick(40);
        std::vector<std::vector<QString>> stems;
        const int size = 200 + pick(200);
        for (int s = 0; s < size; ++s) {
            QStringList words;
            if (s > 0 && pick(3) > 0) {
                const auto& earlier = stems[static_cast<std::size_t>(pick(s))];
                for (const QString& w : earlier) words << w;
                for (int change = pick(4); change > 0 && !words.isEmpty(); --change) {
                    if (pick(2)) words.removeAt(pick(static_cast<int>(words.size())));
                    else words << word(pick(vocabulary));
                }
            } else {
                for (int w = 1 + pick(9); w > 0; --w) {
                    const int r = pick(vocabulary);
                    words << word(r * r % vocabulary);
                }
            }
            stems.push_back(itembank::wordStems(words.join(QLatin1Char(' '))));
        }
        const auto expected = everyPair(stems);
        QCOMPARE(itembank::findNearDuplicates(stems), expected);
        found += expected.size();
    }
    QVERIFY2(found > 1000, qPrintable(QString::number(found)));  // the rule had plenty to find
}

// One item's faults, each on the field to mend: what the editor refuses to
// store and the bank checks report come from this one rule.
void TestBank::oneItem_faultsNameTheirFields() {
    itembank::ItemValues good{db::Value(7), db::Value(2), db::Value(100), QStringLiteral("2"), QStringLiteral("0"),
                              QStringLiteral("C"), QStringLiteral("Ő _____ lakik."), QStringLiteral("itt"),
                              QStringLiteral("ott"), QStringLiteral("ők"), QStringLiteral("hol"),
                              QStringLiteral("Ő ők lakik. – note")};
    QVERIFY(itembank::itemFaults(good).empty());
    using R = itembank::ItemRule;
    auto faultsOf = [](const itembank::ItemValues& it) {
        QStringList out;
        for (const auto& f : itembank::itemFaults(it)) out << f.field + QLatin1Char(':') + itembank::faultText(f);
        return out;
    };
    auto bad = good;
    bad.szint = db::Value();
    bad.felelet2 = QStringLiteral("b");
    bad.kulcs2.clear();
    bad.c.clear();
    QCOMPARE(faultsOf(bad), (QStringList{"szint:the level is not 1, 2 or 3", "kulcs2:a topic key is not one character",
                                         "c:a filler is empty", "felelet2:the right letter is not A, B, C or D"}));
    bad = good;
    bad.szint = db::Value(QStringLiteral("x"));
    bad.mondat = QStringLiteral("Nincs benne hiány.");
    bad.d = bad.b;
    const auto faults = itembank::itemFaults(bad);
    QCOMPARE(faults.size(), std::size_t(4));
    QCOMPARE(faults[1].rule, R::GapNotOne);
    QCOMPARE(faults[2].field, QStringLiteral("d"));  // the later of the two
    QCOMPARE(faults[2].rule, R::FillersSame);
    QCOMPARE(faults[3].rule, R::SolutionLacksSentence);
    bad = good;
    bad.mondat = QStringLiteral("  ");
    bad.felelet1.clear();
    QCOMPARE(faultsOf(bad), (QStringList{"mondat:the sentence is empty", "felelet1:the solution is empty"}));
    QCOMPARE(itembank::tidyRightLetter(QStringLiteral("b")), QStringLiteral("B"));
    QCOMPARE(itembank::tidyRightLetter(QStringLiteral("e")), QStringLiteral("e"));
    QCOMPARE(itembank::tidyRightLetter(QStringLiteral("ab")), QStringLiteral("ab"));
}

QTEST_GUILESS_MAIN(TestBank)
#include "tst_bank.moc"
