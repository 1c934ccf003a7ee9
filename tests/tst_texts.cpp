// The interface text table and its lookup.

#include <QTest>

#include "app/qz_test.h"
#include "i18n/texts.h"

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void blocks_haveTheSameUsedOffsets();
    void lookup_followsTheWorkingLanguage();
    void fixedIdentifiers();
    void missingIdentifiers_throw();
    void texts_useTheHungarianLetters();
};

namespace {

// The lookup tests use 16, 116, 216 and 316 as the English, Hungarian, Spanish and French bases,
// so each block spans 100 identifiers from its base.
const int kBases[] = {i18n::kEnglish, i18n::kHungarian, i18n::kSpanish, i18n::kFrench};

// Offsets 0–16, 25–68 and 74–92 carry text: 17 + 44 + 19 = 80 per block, the count the first test
// expects, while 17–24, 69–73 and 93–99 stay empty.
bool used(int offset) { return (offset >= 0 && offset <= 16) || (offset >= 25 && offset <= 68) || (offset >= 74 && offset <= 92); }

}  // namespace

void TestTexts::blocks_haveTheSameUsedOffsets() {
    for (int base : kBases) {
        int count = 0;
        for (int k = 0; k < 100; ++k) {
            // hasText must agree with used on both sides, so a text added in a gap, or one missing
            // from a used range, fails here.
            QCOMPARE(i18n::hasText(base + k), used(k));
            if (used(k)) {
                ++count;
                // The message names the entry as base+offset, so a failure points straight at the
                // empty text.
                QVERIFY2(!i18n::text(k, base).isEmpty(), qPrintable(QStringLiteral("%1+%2").arg(base).arg(k)));
            }
        }
        QCOMPARE(count, 80);
    }
    // Offsets that no window reads still exist in every block.
    for (int base : kBases)
        for (int k : {16, 75, 79, 87}) QVERIFY(i18n::hasText(base + k));
    // Identifiers past the last block (316 + 99 = 415) still hold texts, reached only through
    // text_id.
    QCOMPARE(i18n::text_id(416), QStringLiteral("Pesetas"));
    QCOMPARE(i18n::text_id(516), QStringLiteral("TRANSLATE: US Dollars"));
}

void TestTexts::lookup_followsTheWorkingLanguage() {
    // qz_test::text reads the offset from the block at LangBase, so each assignment switches the
    // language of the lookups that follow.
    qz_test::LangBase = 116;
    QCOMPARE(qz_test::text(5), QStringLiteral("Kö&vetkező"));
    qz_test::LangBase = 216;
    QCOMPARE(qz_test::text(5), QStringLiteral("Si&guiente"));
    // Offset 65 of the Spanish block holds the same name that fixedIdentifiers reads as identifier
    // 81, the English block's 16 plus 65.
    QCOMPARE(qz_test::text(65), QStringLiteral("Quizmora Hungarian"));
    // The Spanish topics are this course's: offset 47 files the verbal prefixes.
    QCOMPARE(qz_test::text(47), QStringLiteral("Pref&ijos verbales"));
    QVERIFY(qz_test::text(88).contains(QStringLiteral("más información sobre")));
    qz_test::LangBase = 16;
    QCOMPARE(qz_test::text(57), QStringLiteral("Nega&ti&on"));
    QCOMPARE(qz_test::text(0), QStringLiteral("&OK"));
    QCOMPARE(qz_test::text(1), QStringLiteral("&EXIT"));
    QCOMPARE(qz_test::text(64), QStringLiteral("No&uns"));
    QCOMPARE(qz_test::text(86).left(8), QStringLiteral("Search: "));
    QCOMPARE(qz_test::text(79),
             QStringLiteral("This record doesn't exist. Press \"Enter\" or click the \"Next\" button again."));
    qz_test::LangBase = 316;
    QCOMPARE(qz_test::text(1), QStringLiteral("&QUITTER"));
    qz_test::LangBase = 116;
    QCOMPARE(qz_test::text(1), QStringLiteral("KILÉ&P"));
    QCOMPARE(qz_test::text(91), QStringLiteral("Fü&ggő beszéd"));
    // LangBase is global, so it is reset before the next test runs.
    qz_test::resetGlobals();
}

void TestTexts::fixedIdentifiers() {
    for (int base : {16, 116, 216}) {
        qz_test::LangBase = static_cast<std::int16_t>(base);
        // text_id takes the whole identifier and ignores LangBase, so 81 gives the same name
        // whichever block is current.
        QCOMPARE(qz_test::text_id(81), QStringLiteral("Quizmora Hungarian"));
    }
    qz_test::resetGlobals();
}

void TestTexts::missingIdentifiers_throw() {
    // 17 + 16 is offset 17 of the English block, inside the empty run 17–24; text(70, 16) falls in
    // the empty run 69–73.
    QVERIFY_THROWS_EXCEPTION(i18n::MissingText, i18n::text_id(17 + 16));
    QVERIFY_THROWS_EXCEPTION(i18n::MissingText, i18n::text(70, 16));
    // Identifier 0 lies below the first block and 99999 lies past every text.
    QVERIFY_THROWS_EXCEPTION(i18n::MissingText, i18n::text_id(0));
    QVERIFY_THROWS_EXCEPTION(i18n::MissingText, i18n::text_id(99999));
    // Before any language is chosen the base is 0: no offset names a text.
    qz_test::resetGlobals();
    QVERIFY_THROWS_EXCEPTION(i18n::MissingText, qz_test::text(2));
}

void TestTexts::texts_useTheHungarianLetters() {
    for (int base : kBases)
        for (int k = 0; k < 100; ++k) {
            if (!used(k)) continue;
            const QString t = i18n::text(k, base);
            // No used text of any block may hold õ (U+00F5) or û (U+00FB); the Hungarian texts
            // must carry ő and ű instead.
            QVERIFY2(!t.contains(QChar(0x00F5)) && !t.contains(QChar(0x00FB)), qPrintable(t));
        }
    QVERIFY(i18n::text(40, 116).contains(QChar(0x0171)));  // ű in "Betűtípusok"
}

QTEST_APPLESS_MAIN(TestTexts)
#include "tst_texts.moc"
