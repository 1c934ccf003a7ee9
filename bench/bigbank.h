#pragma once
// The largest item bank the program allows, for the benchmarks: 32,767 items
// of realistic size over several topics and levels, in a temporary folder;
// and banks of any size whose sentences are all different.

#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "itembank/itembank.h"

namespace bigbank {

constexpr int kItems = 32767;

struct Bank {
    QTemporaryDir dir;
    QString path;
    Bank() {
        path = dir.filePath(QStringLiteral("qz_data.mdb"));
        std::mt19937 rng(7);
        std::vector<itembank::Item> items;
        items.reserve(kItems);
        const char* keys[][2] = {{"1", "0"}, {"1", "a"}, {"1", "b"}, {"1", "c"}, {"1", "i"}, {"2", "0"},
                                 {"3", "0"}, {"4", "0"}, {"6", "0"}, {"a", "1"}, {"a", "2"}, {"a", "3"}};
        for (int n = 1; n <= kItems; ++n) {
            itembank::Item it;
            it.sorszam = n;
            it.szint = 1 + int(rng() % 3);
            const auto& k = keys[rng() % 12];
            it.kulcs1 = QString::fromLatin1(k[0]);
            it.kulcs2 = QString::fromLatin1(k[1]);
            it.sorrend2 = 1 + int(rng() % 3000);
            it.felelet2 = QString(QChar(u'A' + int(rng() % 4)));
            it.mondat = QStringLiteral("A szomszédék tegnap este _____ a kertben, mert szép idő volt (%1).").arg(n);
            it.a = QStringLiteral("vacsoráztak");
            it.b = QStringLiteral("vacsoráznak");
            it.c = QStringLiteral("vacsorázni");
            it.d = QStringLiteral("vacsorázott");
            it.felelet1 = QStringLiteral("A szomszédék tegnap este vacsoráztak a kertben – past tense, 3rd person plural.");
            items.push_back(std::move(it));
        }
        itembank::createItemBank(path, items);
    }
};

// A bank as a teacher would write it, each sentence its own: n items that
// pass every check, their sentences six to twelve words of a vocabulary of
// some thousands (half of them drawn so that a few words are in most
// sentences and most words in few, half drawn evenly), over
// the topics and levels. The fillers are words no sentence uses, so that no
// sentence gives another's answer away.
inline std::vector<itembank::Item> distinctItems(int n, unsigned seed = 21) {
    static const char* const syllables[] = {"ba", "be", "bo", "da", "de", "fa", "fe", "ga", "gyo", "ha", "he", "ja",
                                            "ka", "ke", "ki", "la", "le", "lo", "ma", "me", "mi", "na", "ne", "nyu",
                                            "pa", "pe", "ra", "re", "ro", "sa", "se", "szé", "ta", "te", "tó", "va",
                                            "ve", "zo", "zsá", "fü", "kö", "sü", "ví", "rá"};
    constexpr int kSyllables = sizeof(syllables) / sizeof(syllables[0]);
    std::mt19937 rng(seed);
    auto pick = [&](int k) { return static_cast<int>(rng() % static_cast<unsigned>(k)); };
    auto word = [&](int syllableCount) {
        QString w;
        for (int s = 0; s < syllableCount; ++s) w += QString::fromUtf8(syllables[pick(kSyllables)]);
        return w;
    };
    std::vector<QString> vocabulary;
    for (int v = 0; v < 6000; ++v) vocabulary.push_back(word(2 + pick(3)));
    // Word r of the vocabulary with a chance falling off as 1 / r.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto common = [&] {
        const auto r = static_cast<std::size_t>(std::pow(double(vocabulary.size()), unit(rng))) - 1;
        return vocabulary[std::min(r, vocabulary.size() - 1)];
    };
    const char* keys[][2] = {{"1", "0"}, {"1", "a"}, {"1", "b"}, {"1", "c"}, {"1", "i"}, {"2", "0"},
                             {"3", "0"}, {"4", "0"}, {"6", "0"}, {"a", "1"}, {"a", "2"}, {"a", "3"}};
    std::vector<itembank::Item> items;
    items.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k) {
        itembank::Item it;
        it.sorszam = k;
        it.szint = 1 + pick(3);
        const auto& key = keys[pick(12)];
        it.kulcs1 = QString::fromLatin1(key[0]);
        it.kulcs2 = QString::fromLatin1(key[1]);
        it.sorrend2 = 1 + pick(3000);
        it.felelet2 = QString(QChar(u'A' + pick(4)));
        QStringList words;
        for (int w = 6 + pick(7); w > 0; --w) words << (w % 2 ? common() : vocabulary[std::size_t(pick(6000))]);
        words.insert(1 + pick(static_cast<int>(words.size()) - 1), QStringLiteral("_____"));
        words.first()[0] = words.first()[0].toUpper();
        it.mondat = words.join(QLatin1Char(' ')) + QLatin1Char('.');
        const QString stem = word(2);  // fillers end in "tt...", which no sentence word has
        it.a = stem + QStringLiteral("ttak");
        it.b = stem + QStringLiteral("ttunk");
        it.c = stem + QStringLiteral("ttok");
        it.d = stem + QStringLiteral("ttem");
        const QStringList fillers{it.a, it.b, it.c, it.d};
        it.felelet1 = QString(it.mondat).replace(QStringLiteral("_____"), fillers[it.felelet2[0].unicode() - u'A']) +
                      QStringLiteral(" – past tense.");
        items.push_back(std::move(it));
    }
    return items;
}

}  // namespace bigbank
