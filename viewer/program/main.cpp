// The Viewer: the program body (kit/program) with the viewer's parts; it carries
// the companions' revision of the core and has neither a single-instance guard nor a
// start-up of its own.
#include "core/zerdefs/ZERProgramDefs.h"
#include "viewer/base/BinUnit.h"
#include "viewer/forms/ViewerFormUnit.h"
#include "kit/program/ProgramBody.h"

int main(int argc, char *argv[])
{
    TProgramParts parts;
    parts.Title = QStringLiteral("Viewer");
    parts.Revision = TCoreRevision::Companion;
    parts.RegisterClasses = [] { RegisterStoredClasses(); };
    parts.DataModule = [] { return std::make_unique<TBin>(); };
    parts.MainWindow = [](QObject &bin, const QStringList &parameters) {
        return std::make_unique<TViewerForm>(static_cast<TBin &>(bin), parameters);
    };
    return RunProgramBody(argc, argv, parts);
}
