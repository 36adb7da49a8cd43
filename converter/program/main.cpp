// Recaster: the program body (kit/program) with the converter's parts; it
// carries the companions' revision of the core and has neither a single-instance guard
// nor a start-up of its own.
#include "converter/base/BinUnit.h"
#include "converter/conversion/ImportZER1x.h"
#include "converter/forms/ConvertFormUnit.h"
#include "converter/forms/Extensions.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "kit/program/ProgramBody.h"

int main(int argc, char *argv[])
{
    TProgramParts parts;
    parts.Title = QStringLiteral("VMX");
    parts.Revision = TCoreRevision::Companion;
    parts.RegisterClasses = [] {
        RegisterStoredClasses();
        RegisterConversionClasses();
        RegisterExtensionClasses();
    };
    parts.DataModule = [] { return std::make_unique<TBin>(); };
    parts.MainWindow = [](QObject &bin, const QStringList &parameters) {
        return std::make_unique<TMainForm>(static_cast<TBin &>(bin), parameters);
    };
    return RunProgramBody(argc, argv, parts);
}
