// How long a save takes: a file of a hive's size, or of a larger export, written beside the one it
// replaces, synced and renamed over it, in a folder of its own or among many other files.
#include "platform/atomicfile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Text lines of a hive's shape, up to size bytes.
QByteArray hiveLikeBytes(qsizetype size)
{
    QByteArray bytes("TALVOREN-REGISTRY-HIVE 1\n[Software\\Talvoren\\Settings]\n");
    for (int value = 0; bytes.size() < size; ++value)
        bytes += "\"value " + QByteArray::number(value) + "\" REG_SZ 54616C766F72656ECAE4C8EBB7A800\n";
    bytes.truncate(size);
    return bytes;
}

// range(0): bytes saved; range(1): other files in the folder, which a save passes over as it looks
// for what killed saves left.
void BM_SaveFileAtomically(benchmark::State& state)
{
    QTemporaryDir folder;
    for (int other = 0; other < state.range(1); ++other) {
        QFile file(folder.filePath(QStringLiteral("other-%1.txt").arg(other)));
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("cannot create the other files");
    }
    const QString path = folder.filePath(QStringLiteral("HKEY_CURRENT_USER.hive"));
    const QByteArray bytes = hiveLikeBytes(state.range(0));
    for (auto _ : state) {
        QString error;
        if (!platform::writeFileAtomically(path, bytes, platform::Links::Follow, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
// A hive of both programs' settings; the same among a program folder's worth of files; an export.
BENCHMARK(BM_SaveFileAtomically)
    ->Args({2 << 10, 0})
    ->Args({2 << 10, 200})
    ->Args({64 << 10, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
