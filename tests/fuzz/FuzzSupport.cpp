/*
 * Sets up what every fuzz target shares. InitFuzzTarget, called once, makes a temporary folder
 * named after the target binary, creates the application object, installs the translators for
 * three text levels and registers stored and conversion classes. WriteFuzzFile and FuzzFilePath
 * use that folder, so they need InitFuzzTarget to have run. EndFuzzInput runs after each input.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "converter/conversion/ImportZER1x.h"
#include "core/itemlists/ItemPoolCount.h"
#include "core/itemlists/KeyTexts.h"
#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"
#include "core/zerdefs/ZERProgramDefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// Removed when the process ends.
std::unique_ptr<QTemporaryDir> Folder;

} // namespace

void InitFuzzTarget(int *argc, char ***argv, bool gui)
{
    // The folder name is taken from argv[0]'s file name, so each target gets its own folder, and
    // QTemporaryDir fills in the XXXXXX part.
    const QString target = QFileInfo(QFile::decodeName((*argv)[0])).fileName();
    Folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + target + QStringLiteral("-XXXXXX"));
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a session's runtime folder Qt would make one in the temporary folder
        // and leave it there.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Folder->path()));
        // The application object is created on the heap and not deleted here, so it stays for the
        // whole process.
        new QGuiApplication(*argc, *argv);
    } else {
        new QCoreApplication(*argc, *argv);
    }
    SetSharedTranslator(TTextLevel::Base, new TBaseTranslator());
    SetSharedTranslator(TTextLevel::Family, new TLumeroTranslator());
    SetSharedTranslator(TTextLevel::Rorschach, new TRoTranslator());
    RegisterStoredClasses();
    RegisterConversionClasses();
}

void EndFuzzInput()
{
    ItemPool::FreeKeptBlocksNow();
    KeyTexts::ForgetKeptTexts();
}

QString FuzzFilePath(const QString &name)
{
    return Folder->filePath(name);
}

QString WriteFuzzFile(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = FuzzFilePath(name);
    QFile file(path);
    // If the file cannot be opened, nothing is written and the path is still returned.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}
