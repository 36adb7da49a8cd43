#include "platform/win/system/IniText.h"

#include "tests/support/TestSupport.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString NewValue = QString::fromUtf8("a folder \xF0\x9F\x98\x80 with an emoji");

// INI texts of the pieces that QSettings reads in a special way: section headers, '=',
// ';' and '#', quotes, escapes, lists, stored types, line breaks of each kind, a
// byte-order mark, UTF-8 of every length and bytes that are not UTF-8; and the marks that
// it writes in a key as they are ('.', '_', '-').
QByteArray GeneratedText(QRandomGenerator &random)
{
    // The pieces, '|' between them.
    static const QList<QByteArray> pieces =
        QByteArray("[|]|=|;|#|\"|\\|,|%|%U|%E6|%U00E6|@|@@| |\t|\v|\r|\n|\n|\r\n|\xEF\xBB\xBF|a|K|Software|general|"
                   "%General|x|0|7|1f|n|?|'|/|(|)|@ByteArray(|@String(|@Variant(|@Rect(|@Size(|@Point(|@Invalid()|"
                   "\xC3\xA6|\xF0\x9F\x98\x80|\xC3|\x80|\xFF|\n[Software\\Morvik]\n|\nName=|\n;comment\n|"
                   "\n# comment\n|\nno equals sign\n|._-|")
            .append('\0')
            .split('|');
    QByteArray text;
    if (random.bounded(4) == 0)
        text += "\xEF\xBB\xBF";
    for (int left = random.bounded(60); left > 0; --left)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

// A value in a form that shows its type and every byte of it.
QString Shown(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return QString::fromLatin1(value.typeName()) + ": " + QString::fromLatin1(bytes.toHex(' '));
}

class IniTextTest : public ::testing::Test
{
protected:
    // A text in a file of a name not used before, so that QSettings, which keeps what it
    // read of a file while its size and time stay, reads it afresh.
    QString Written(const QByteArray &text)
    {
        const QString fileName = FFolder.filePath(QString("%1.ini").arg(++FFiles));
        ZerTest::WriteWholeFile(fileName, text);
        return fileName;
    }

    // Every value of the file as QSettings reads it, by its key.
    static TIniValues ReadByQSettings(const QString &fileName)
    {
        TIniValues values;
        QSettings settings(fileName, QSettings::IniFormat);
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key));
        return values;
    }

    // The values read alike: the same keys, each of the same type and value. QSettings
    // finds a value only by a key without empty parts ("a//b", "/a"), so the values of the
    // others are not compared.
    static void ExpectSameValues(const TIniValues &ours, const TIniValues &qsettings, const QByteArray &text)
    {
        SCOPED_TRACE(ZerTest::Hex(text).toStdString());
        ASSERT_EQ(ours.keys(), qsettings.keys());
        for (auto it = qsettings.constBegin(); it != qsettings.constEnd(); ++it) {
            if (it.key().split('/').contains(QString()))
                continue;
            const QVariant &our = ours[it.key()];
            EXPECT_TRUE(our.typeId() == it->typeId() && (our == *it || Shown(our) == Shown(*it)))
                << it.key().toStdString() << ": " << Shown(our).toStdString() << " / " << Shown(*it).toStdString();
        }
    }

    QTemporaryDir FFolder;
    int FFiles = 0;
};

} // namespace

// Texts of the pieces that QSettings reads in its own way read to the same keys and
// values, of the same types.
TEST_F(IniTextTest, GeneratedTextsReadAsQSettingsReadsThem)
{
    QRandomGenerator random(20240611);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray text = GeneratedText(random);
        const QString fileName = Written(text);
        ExpectSameValues(ReadIniValues(text), ReadByQSettings(fileName), text);
        QFile::remove(fileName);
        if (HasFailure())
            return;
    }
}

// A value added to what such a text holds gives the text QSettings writes when it adds
// that value, byte for byte: the value's character beyond U+FFFF too.
TEST_F(IniTextTest, GeneratedTextsWithAValueAddedAreWrittenAsQSettingsWritesThem)
{
    QRandomGenerator random(20240612);
    for (int i = 0; i < 100; ++i) {
        const QByteArray text = GeneratedText(random);
        const QString fileName = Written(text);
        TIniValues values = ReadIniValues(text);
        values.insert("Software/Morvik/Lumero/Viewer/InstallDir", NewValue);
        {
            QSettings settings(fileName, QSettings::IniFormat);
            settings.setValue("Software/Morvik/Lumero/Viewer/InstallDir", NewValue);
        }
        EXPECT_EQ(ZerTest::Hex(IniText(values)), ZerTest::Hex(ZerTest::ReadWholeFile(fileName)))
            << ZerTest::Hex(text).toStdString();
        QFile::remove(fileName);
        if (HasFailure())
            return;
    }
}

// Values of every kind that QSettings stores, as another program may have put them in the
// store, read as QSettings reads them and are written back as it writes them.
TEST_F(IniTextTest, StoredTypesAreReadAndWrittenAsQSettingsDoes)
{
    const QString stored = Written("");
    {
        QSettings settings(stored, QSettings::IniFormat);
        const QList<std::pair<QString, QVariant>> values{
            {"Types/Int", 42},
            {"Types/Double", 0.1},
            {"Types/Bool", true},
            {"Types/DateTime", QDateTime(QDate(2024, 6, 11), QTime(13, 14, 15))},
            {"Types/Date", QDate(2024, 6, 11)},
            {"Types/List", QStringList{"a", "@b", "c, d", ""}},
            {"Types/ListOfOne", QStringList{"x"}},
            {"Types/EmptyList", QStringList{}},
            {"Types/Mixed", QVariantList{1, "@x", QByteArray("\x01\xff")}},
            {"Types/Bytes", QByteArray("a\0\xff\x80 b", 7)},
            {"Types/Rect", QRect(1, -2, 3, 4)},
            {"Types/Size", QSize(5, 6)},
            {"Types/Point", QPoint(-7, 8)},
            {"Types/Map", QVariantMap{{"k", 1}}},
            {"Types/Url", QUrl("https://example.org/a b")},
            {"Types/Invalid", QVariant()},
            {"Types/Nul", QString("a") + QChar(0) + "1"},
            {"Types/Emoji", QString::fromUtf8("\xF0\x9F\x98\x80 padded ")},
            {"Types/HalfAnEmoji", QString(QChar(0xD83D)) + "z"},
            {"general/Section", 1},
            {"Key", 2},
            {QString::fromUtf8("S\xC3\xA9/\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xF0\x9F\x98\x80"), "v"},
        };
        for (const auto &[key, value] : values)
            settings.setValue(key, value);
    }
    const QByteArray text = ZerTest::ReadWholeFile(stored);
    TIniValues values = ReadIniValues(text);
    ExpectSameValues(values, ReadByQSettings(Written(text)), text);

    const QString rewritten = Written(text);
    {
        QSettings settings(rewritten, QSettings::IniFormat);
        settings.setValue("Types/New", NewValue);
    }
    values.insert("Types/New", NewValue);
    EXPECT_EQ(IniText(values), ZerTest::ReadWholeFile(rewritten));
}
