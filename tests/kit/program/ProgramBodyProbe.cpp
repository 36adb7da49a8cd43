// A program made of the program body alone, started by the tests as a process. Its
// start-up writes what the body installed before it, and fails, so the program ends
// with exit code 1:
//   fallback icon theme: <name>
// or, with the argument "reason", the reason of a save into a folder that is a file,
// with the base table in Norsk (Bokmål):
//   reason: <text>
// or, with the arguments "folder-sync" and a file, saves the file with its folder's sync
// failing inside a handler of the program, which tells it as its dialogs do.
#include "kit/program/ProgramBody.h"

#include "core/support/BaseTranslatorUnit.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/WholeFile.h"
#include "platform/win/Application.h"

#include <QCoreApplication>
#include <QIcon>
#include <QTextStream>

#include <cerrno>

namespace {

class TProbeStartup : public TProgramStartup
{
public:
    bool Run() override
    {
        QTextStream out(stdout);
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.value(1) == QStringLiteral("folder-sync")) {
            TAtomicFile::SetFolderSync([](int) { return EIO; });
            Application().Guarded([&arguments] { SaveWholeFile(arguments.value(2), "saved"); });
            return false;
        }
        if (!arguments.contains(QStringLiteral("reason"))) {
            out << "fallback icon theme: " << QIcon::fallbackThemeName() << '\n';
            return false;
        }
        TBaseTranslator base;
        SetSharedTranslator(TTextLevel::Base, &base);
        SetLanguageOrBase(*base.Translator(), ltNorskBM);
        QString reason;
        SaveWholeFile(QCoreApplication::applicationFilePath() + QStringLiteral("/file"), QByteArray(), &reason);
        SetSharedTranslator(TTextLevel::Base, nullptr);
        out << "reason: " << reason << '\n';
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    TProgramParts parts;
    parts.Title = QStringLiteral("ProgramBodyProbe");
    parts.Startup = [] { return std::make_unique<TProbeStartup>(); };
    return RunProgramBody(argc, argv, parts);
}
