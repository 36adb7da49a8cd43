/*
 * Builds inputs for the v1.x stream converter tests. TBytes assembles raw file bytes through
 * chained appends: little-endian int32s, single bytes, Win1252 text with or without a length
 * prefix, a stream header and a class table. MakeGrid, WriteStreamFile, ReadStreamFile and Put
 * wrap the stream object classes, so a test can write or read a tree in one call. TProtocolTree
 * nests four lists under the root and keeps raw pointers to the innermost session and scoring
 * lists. FilledProtocol fills the root, the session and the scoring through those pointers.
 */
#pragma once

#include "converter/v1x/StreamObjects.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Win1252.h"
#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <memory>
#include <vector>

namespace V1xTest {

using ZerTest::Hex;
using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

inline const QString RootName = QStringLiteral("¤DataListe");

// Hand-built file bytes.
class TBytes
{
public:
    // Writes the value as four little-endian bytes whatever the host byte order is, so 1 becomes
    // 01 00 00 00.
    TBytes &Int32(qint32 value)
    {
        char bytes[4];
        qToLittleEndian<qint32>(value, bytes);
        FBytes.append(bytes, 4);
        return *this;
    }
    TBytes &Byte(quint8 value)
    {
        // The cast keeps values 128 to 255 as the same single byte.
        FBytes.append(static_cast<char>(value));
        return *this;
    }
    TBytes &Raw(const QByteArray &bytes)
    {
        FBytes.append(bytes);
        return *this;
    }
    // Writes no length and no terminator, and the bytes are the Win1252 encoding of the text.
    TBytes &Text(const QString &text) { return Raw(ToWin1252(text)); }
    // A length byte and the text.
    TBytes &ShortText(const QString &text) { return Byte(static_cast<quint8>(ToWin1252(text).size())).Text(text); }
    // An int32 length and the text.
    TBytes &Counted(const QString &text) { return Int32(static_cast<qint32>(ToWin1252(text).size())).Text(text); }
    // Writes 16 bytes: the eight magic characters, an int32 zero, then the class table position
    // exactly as given, with no check against where the table really stands.
    TBytes &Header(qint32 classTablePosition) { return Raw("QYSTREAM").Int32(0).Int32(classTablePosition); }
    // Table entries are given as (name, index) in the order they stand.
    TBytes &ClassTable(const std::vector<std::pair<QString, qint32>> &entries)
    {
        // The entry count comes first, then each entry as a length-prefixed name and an int32
        // index. An empty vector writes only a zero count.
        Int32(static_cast<qint32>(entries.size()));
        for (const auto &[name, index] : entries)
            ShortText(name).Int32(index);
        return *this;
    }
    // The current byte count, which is the offset of the next write; right after Header it is 16.
    qint32 Size() const { return static_cast<qint32>(FBytes.size()); }
    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

inline std::unique_ptr<TStreamGridObj> MakeGrid(const QString &name, const std::vector<QStringList> &rows,
                                                qint32 reserved1 = 0, qint32 reserved2 = 0)
{
    // The column count comes from the first row alone, and an empty row list gives a 0 by 0 grid.
    const qint32 columns = rows.empty() ? 0 : static_cast<qint32>(rows.front().size());
    auto grid = std::make_unique<TStreamGridObj>(name, static_cast<qint32>(rows.size()), columns, reserved1,
                                                 reserved2);
    // Cells are appended row after row, so they end up in row-major order.
    for (const QStringList &row : rows)
        grid->Cells += row;
    return grid;
}

// Opens, writes and closes in that order. The root is passed by pointer and stays owned by the
// caller.
inline void WriteStreamFile(const QString &path, const TqyStreamable &root)
{
    TqyFileObjStream stream(path);
    stream.OpenWrite();
    stream.WriteObject(&root);
    stream.Close();
}

// The caller owns the returned root.
inline std::unique_ptr<TqyStreamable> ReadStreamFile(const QString &path)
{
    TqyFileObjStream stream(path);
    stream.OpenRead();
    std::unique_ptr<TqyStreamable> root = stream.ReadObject();
    stream.Close();
    return root;
}

// Constructs a T from the forwarded arguments and hands ownership of it to the list.
template <class T, class... Args>
void Put(TStreamListeObj &list, Args &&...args)
{
    list.Add(std::make_unique<T>(std::forward<Args>(args)...));
}

// A protocol as the v1.x program wrote it; the session and scoring lists are returned
// for the caller to fill.
struct TProtocolTree {
    // The default member initializer creates Root before the constructor body runs, so the body
    // can add the session lists to it.
    std::unique_ptr<TStreamListeObj> Root = std::make_unique<TStreamListeObj>(RootName);
    // Session and Scoring point into heap objects owned through Root. They stay valid while Root
    // lives, including after the tree is returned by value, because moving the unique_ptr does not
    // move the list it owns.
    TStreamListeObj *Session = nullptr;
    TStreamListeObj *Scoring = nullptr;

    TProtocolTree()
    {
        auto sessions = std::make_unique<TStreamListeObj>("Opptakliste");
        auto session = std::make_unique<TStreamListeObj>("Opptak 1");
        auto scorings = std::make_unique<TStreamListeObj>("Skoringliste");
        auto scoring = std::make_unique<TStreamListeObj>(QStringLiteral("Skåring 1"));
        // Each raw pointer is taken before std::move, because the unique_ptr is empty after the
        // move.
        Scoring = scoring.get();
        scorings->Add(std::move(scoring));
        Session = session.get();
        session->Add(std::move(scorings));
        sessions->Add(std::move(session));
        Root->Add(std::move(sessions));
    }
};

// A protocol of the newest v1.x structure with every person, session and scoring field
// set; no post-Rorschach answers, responses or scorings.
inline TProtocolTree FilledProtocol()
{
    TProtocolTree tree;
    TStreamListeObj &root = *tree.Root;
    // These fields follow the session list that the constructor already added to the root.
    Put<TStreamVariantObj>(root, "Versjon", Variant(1));
    Put<TStreamStringObj>(root, "JrnNrEdit", "J-17");
    Put<TStreamStringObj>(root, "RekodeEdit", "R7");
    Put<TStreamStringObj>(root, "AlderEdit", "34");
    Put<TStreamStringObj>(root, "NavnEdit", QStringLiteral("Åse Ødegård"));
    Put<TStreamStringObj>(root, "FodtMaskEdit", "05031967");
    Put<TStreamVariantObj>(root, "KjonnRadioGroup", Variant(2));
    Put<TStreamVariantObj>(root, "SivilstandRadioGroup", Variant(3));
    Put<TStreamVariantObj>(root, "UtdanningRadioGroup", Variant(4));
    Put<TStreamVariantObj>(root, "YrkeRadioGroup", Variant(5));
    Put<TStreamVariantObj>(root, "DiagnoseRadioGroup", Variant(1));
    Put<TStreamStringsObj>(root, "NotaterMemo", QStringList{"notes"});
    Put<TStreamStringsObj>(root, "ProblemstillingMemo", QStringList{"referral"});
    Put<TStreamStringsObj>(root, "UtdanningMemo", QStringList{"school"});
    Put<TStreamStringsObj>(root, "YrkeMemo", QStringList{"nurse"});
    Put<TStreamStringsObj>(root, "DiagnoseMemo", QStringList{"F32.1"});

    // Session and scoring fields go in through the raw pointers kept by the constructor.
    TStreamListeObj &session = *tree.Session;
    Put<TStreamStringObj>(session, "AdministratorEdit", "Kari");
    Put<TStreamStringObj>(session, "StedEdit", "Oslo");
    Put<TStreamVariantObj>(session, "DatoPicker", Variant::FromDate(EncodeDate(2001, 2, 3)));
    Put<TStreamVariantObj>(session, "TidPicker", Variant::FromDate(36900 + EncodeTime(0, 45, 0, 0)));
    Put<TStreamVariantObj>(session, "InstruksjonRadioGroup", Variant(2));
    Put<TStreamStringsObj>(session, "InntrykkMemo", QStringList{"calm"});

    Put<TStreamStringObj>(*tree.Scoring, "SkoretAvEdit", "Per");
    Put<TStreamStringsObj>(*tree.Scoring, "SkoringNotaterMemo", QStringList{"checked"});
    return tree;
}

} // namespace V1xTest
