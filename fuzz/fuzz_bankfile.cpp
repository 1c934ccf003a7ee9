// libFuzzer target for the item-bank file: the input is the file. It is
// opened, reordered the way the launcher does it, and read through a
// snapshot with a filter and a table handle with a seek. Any file must be
// refused with the engine's error or worked on, without crashing, hanging or
// reading out of bounds.
//
// Seeds (fuzz_seeds writes them): the default bank, a small bank, and the
// small bank with each hostile schema of tests/corpus/hostile_schemas.txt;
// bankfile.dict holds the words of the file format and of the schema.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "itembank/database.h"
#include "itembank/itembank.h"
#include "itembank/reorder.h"

namespace {

// The file lives in memory-backed storage when there is some: every run
// writes and syncs it.
QString scratchFolder() {
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/qz-fuzz-bankfile-XXXXXX")
                                                    : QDir::tempPath() + QStringLiteral("/qz-fuzz-bankfile-XXXXXX");
}

struct Fixture {
    QTemporaryDir dir{scratchFolder()};
    QString path = dir.filePath(QStringLiteral("qz_data.mdb"));
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fx;
    {
        QFile::remove(fx.path + QStringLiteral("-journal"));
        QFile f(fx.path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        auto database = db::DBEngine::OpenDatabase(fx.path);
        auto rs = database->OpenDynaset(QStringLiteral("test1"));
        std::uint32_t state = 12345;
        itembank::reorderItems(*database, *rs, [&] {
            state = state * 1103515245u + 12345u;
            return float(state >> 8) / float(1u << 24);
        });
        auto snap = database->CreateSnapshot(QStringLiteral("test1"));
        snap->setFilter(QStringLiteral("sorrend2 > 430"));
        snap->CreateSnapshot();
        auto table = database->OpenTable(QStringLiteral("test1"));
        table->setIndex(QStringLiteral("sorszam"));
        table->Seek(QStringLiteral("="), db::Value(12));
    } catch (const qz::Error&) {
        // refused or failed with the engine's error: an acceptable answer
    }
    return 0;
}
