// A program made of the program body alone, started by the tests as a process. Its
// start-up writes what the body installed before it:
//   fallback icon theme: <name>
// and fails, so the program ends with exit code 1.
#include "kit/program/ProgramBody.h"

#include <QIcon>
#include <QTextStream>

namespace {

class TProbeStartup : public TProgramStartup
{
public:
    bool Run() override
    {
        QTextStream(stdout) << "fallback icon theme: " << QIcon::fallbackThemeName() << '\n';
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
