// A program made of the program body alone, started by the tests as a process. Its
// start-up writes what the body installed before it, and fails, so the program ends
// with exit code 1:
//   fallback icon theme: <name>
// or, with the argument "reason", the reason of a save into a folder that is a file,
// with the base table in Norsk (Bokmål):
//   reason: <text>
#include "kit/program/ProgramBody.h"

#include "core/support/BaseTranslatorUnit.h"
#include "platform/rtl/WholeFile.h"

#include <QCoreApplication>
#include <QIcon>
#include <QTextStream>

namespace {

class TProbeStartup : public TProgramStartup
{
public:
    bool Run() override
    {
        QTextStream out(stdout);
        if (!QCoreApplication::arguments().contains(QStringLiteral("reason"))) {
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
