// Writes a bank of n items, each sentence its own, as an import file:
//   make_bigbank FILE.tsv [n]    (n from 1 to 32767, 32767 when left out)
// for timing quizmora --import, --check and --export from the shell.

#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "bigbank.h"
#include "itembank/exchange.h"

int main(int argc, char** argv) {
    const int n = argc > 2 ? std::atoi(argv[2]) : bigbank::kItems;
    if (argc < 2 || n < 1 || n > bigbank::kItems) {
        std::fprintf(stderr, "usage: make_bigbank FILE.tsv [1-32767]\n");
        return 2;
    }
    QFile out(QFile::decodeName(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(itembank::formatItems(bigbank::distinctItems(n))) < 0) {
        std::fprintf(stderr, "make_bigbank: cannot write %s\n", argv[1]);
        return 2;
    }
    return 0;
}
