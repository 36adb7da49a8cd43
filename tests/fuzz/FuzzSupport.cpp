#include "tests/fuzz/FuzzSupport.h"

#include "converter/conversion/ImportZER1x.h"
#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"
#include "core/zerdefs/ZERProgramDefs.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

QTemporaryDir *Folder = nullptr;

} // namespace

void InitFuzzTarget(int *argc, char ***argv, bool gui)
{
    if (gui) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(*argc, *argv);
    } else {
        new QCoreApplication(*argc, *argv);
    }
    SetSharedTranslator(TTextLevel::Base, new TBaseTranslator());
    SetSharedTranslator(TTextLevel::Family, new TLumeroTranslator());
    SetSharedTranslator(TTextLevel::Rorschach, new TRoTranslator());
    RegisterStoredClasses();
    RegisterConversionClasses();
    Folder = new QTemporaryDir();
}

QString FuzzFilePath(const QString &name)
{
    return Folder->filePath(name);
}

QString WriteFuzzFile(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = FuzzFilePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}
