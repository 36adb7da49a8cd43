// A formula compiled and evaluated by the formula parser; every name it uses has a
// value, and a name that starts with "Q" is unknown, as a calculation's resolver
// raises for names it does not hold.
#include "core/parser/Parser.h"
#include "tests/fuzz/FuzzSupport.h"

#include <exception>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitFuzzTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString formula = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    TFormulaParser parser;
    parser.SetOnGetVariable([](const QString &name) {
        if (name.startsWith(u'Q'))
            throw Exception(QStringLiteral("Score %1 not found").arg(name));
        return Variant(double(name.size()) - 2.5);
    });
    try {
        parser.SetFormula(formula);
        parser.Result();
        parser.SetX(0);
        parser.Result();
    } catch (const std::exception &) {
        // Syntax errors, bad names and arithmetic faults are reported as errors.
    }
    return 0;
}
