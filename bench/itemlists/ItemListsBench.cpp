// Saving and loading an item tree shaped like a protocol of 100 responses (about 3,000
// items with data values), and the heap that the loaded tree takes.

#include "bench/AnchoredTiming.h"
#include "core/itemlists/ItemLists.h"
#include "core/itemlists/ItemStreams.h"
#include "platform/rtl/AtomicFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

constexpr int Cards = 10;
constexpr int ResponsesPerCard = 10;
constexpr int ValuesPerResponse = 26;
// The piece in which the anchor of the serialiser copies the bytes.
constexpr qsizetype CopyPiece = 4096;

int CountItems(const TCustomItemList &item)
{
    int count = 1;
    for (int i = 0; i < item.Count(); ++i)
        count += CountItems(*item.GetItem(i));
    return count;
}

// File root, person, session, protocol, ten cards of ten responses; each response holds
// its data list of named values and a scoring string.
std::unique_ptr<TItemList> ProtocolTree()
{
    auto root = std::make_unique<TItemList>(Variant("/home/user/Protocols/P-1042.zer"), true);
    root->SetSorted(false);
    root->AddNew(QString::fromUtf8("¤SCORING SYSTEMS"), Variant())->AddNew(1, "ZE 2.0");
    TCustomItemList *person = root->AddNew(QString::fromUtf8("¤PERSON"), Variant("Person"));
    person->AddNew("Name", "Kari Nordmann");
    TCustomItemList *session = person->AddNew(-1804289383, "Session");
    session->AddNew("DateStr", "03.04.2024");
    TCustomItemList *protocol = session->AddNew(846930886, "Protocol");
    for (int card = 1; card <= Cards; ++card) {
        TCustomItemList *cardItem = protocol->AddNew(card, "Card");
        for (int response = 1; response <= ResponsesPerCard; ++response) {
            TCustomItemList *responseItem = cardItem->AddNew(response, "Response");
            TCustomItemList *data = responseItem->AddNew("Data", Variant());
            data->AddNew("Free", QString::fromUtf8("Ein flaggermus med utbredte vinger, sett ovenfra"));
            data->AddNew("Inquiry", QString::fromUtf8("Her er vingene, kroppen i midten og hodet oppe"));
            data->AddNew("RT", 12.5 + response);
            data->AddNew("Rot", Variant::FromByte(quint8(response % 4)));
            data->AddNew("Checked", response % 2 == 0);
            for (int value = data->Count(); value < ValuesPerResponse; ++value)
                data->AddNew(QStringLiteral("Score%1").arg(value, 2, 10, QChar('0')), value * card);
            responseItem->AddNew("Scoring", "W+ FMa+ A P 1.0 GHR");
        }
    }
    return root;
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// The heap that the tree of the file takes when loaded, measured on a thread of its own:
// that thread has kept no freed item blocks, so every node of the tree counts.
double LoadedTreeBytes(const QString &path)
{
    double bytes = 0;
    std::thread([&] {
        const size_t before = HeapInUse();
        TItemList loaded;
        loaded.LoadFromFile(path);
        bytes = double(HeapInUse() - before);
    }).join();
    return bytes;
}

struct TBenchFiles
{
    QTemporaryDir Dir;
    QString Path = Dir.filePath("protocol.lst");
};

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Saves the tree into the folder's file, timed against writing the same bytes through
// QSaveFile in the same folder: the save is as atomic (a temporary file, flushed to the
// disk, renamed over the old one).
void SaveAgainstQSaveFile(benchmark::State &state, const TBenchFiles &files)
{
    const auto tree = ProtocolTree();
    tree->SaveToFile(files.Path);
    const QByteArray bytes = ReadBytes(files.Path);
    const QString anchorPath = files.Dir.filePath("bytes.lst");
    ZerBench::RunAgainstAnchor(
        state, [&] { tree->SaveToFile(files.Path); },
        [&] {
            QSaveFile file(anchorPath);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                state.SkipWithError("the anchor's write failed");
        });
    state.counters["items"] = CountItems(*tree);
    state.counters["file_bytes"] = double(bytes.size());
}

void BM_SaveProtocolTree(benchmark::State &state)
{
    SaveAgainstQSaveFile(state, TBenchFiles());
}
BENCHMARK(BM_SaveProtocolTree)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same in a folder of 20,000 other files, as a practice keeps its protocols: a save
// does not read the folder. With 1, every temporary file is named from the start, as on
// a file system without unnamed files, where the first save of the run in a folder looks
// through it once for temporary files that killed saves left.
void BM_SaveProtocolTreeInABigFolder(benchmark::State &state)
{
    constexpr int OtherFiles = 20000;
    const TBenchFiles files;
    for (int i = 0; i < OtherFiles; ++i) {
        QFile other(files.Dir.filePath(QStringLiteral("P-%1.zer").arg(i, 5, 10, QLatin1Char('0'))));
        if (!other.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the folder could not be filled");
            return;
        }
    }
    TAtomicFile::SetUnnamedTemporaryFiles(state.range(0) == 0);
    SaveAgainstQSaveFile(state, files);
    TAtomicFile::SetUnnamedTemporaryFiles(true);
    state.counters["other_files"] = OtherFiles;
}
BENCHMARK(BM_SaveProtocolTreeInABigFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The container written into memory: the save without the file system's part.
class TMemoryStreamer : public TItemStreamer
{
public:
    explicit TMemoryStreamer(TCustomItemList *target) : TItemStreamer(target) {}
    ~TMemoryStreamer() override { Abandon(); }

protected:
    QIODevice *GetStream() override { return &FBuffer; }
    void OpenStream(TItemStreamMode) override { FBuffer.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    void CloseStream() override { FBuffer.close(); }

private:
    QBuffer FBuffer;
};

void BM_WriteProtocolTreeToMemory(benchmark::State &state)
{
    const auto tree = ProtocolTree();
    for (auto _ : state) {
        TMemoryStreamer streamer(tree.get());
        streamer.OpenWrite();
        streamer.WriteItem(tree.get());
        streamer.Close();
    }
}
BENCHMARK(BM_WriteProtocolTreeToMemory)->Unit(benchmark::kMillisecond);

// The serialiser alone against copying the same bytes in memory, a piece at a time as a
// stream takes them: the file system's part (nine tenths of a save, most of it the flush
// to the disk) left out on both sides.
void BM_SerialiseProtocolTree(benchmark::State &state)
{
    const auto tree = ProtocolTree();
    TBenchFiles files;
    tree->SaveToFile(files.Path);
    const QByteArray bytes = ReadBytes(files.Path);
    ZerBench::RunAgainstAnchor(
        state,
        [&] {
            TMemoryStreamer streamer(tree.get());
            streamer.OpenWrite();
            streamer.WriteItem(tree.get());
            streamer.Close();
        },
        [&] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            for (qsizetype at = 0; at < bytes.size(); at += CopyPiece)
                buffer.write(bytes.constData() + at, std::min(CopyPiece, bytes.size() - at));
            benchmark::DoNotOptimize(buffer.data().size());
        },
        5);
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_SerialiseProtocolTree)->Unit(benchmark::kMillisecond)->UseManualTime();

// Against reading the file's bytes, the fastest of five reads in each iteration: one
// read of 230 KB takes some 20 us, which a single wait of a busy machine doubles.
void BM_LoadProtocolTree(benchmark::State &state)
{
    TBenchFiles files;
    ProtocolTree()->SaveToFile(files.Path);
    ZerBench::RunAgainstAnchor(
        state,
        [&] {
            TItemList loaded;
            if (!loaded.LoadFromFile(files.Path))
                state.SkipWithError("load failed");
            benchmark::DoNotOptimize(loaded.Count());
        },
        [&] { benchmark::DoNotOptimize(ReadBytes(files.Path)); }, 5);
    state.counters["tree_bytes"] = LoadedTreeBytes(files.Path);
}
BENCHMARK(BM_LoadProtocolTree)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegisterItemListClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
