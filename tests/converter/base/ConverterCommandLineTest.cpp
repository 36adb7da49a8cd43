/*
 * Tests ApplyCommandLine, which turns a parameter list into calls on a TConverterCommandTarget.
 * TCommandRecorder writes each call down as one text line, so every test compares the recorded
 * lines with the expected ones. The option form ("-c:", "-s:", "-l:", "-z:") reports each bad
 * parameter through CommandParamError and goes on with the rest. The positional form throws
 * EConvertError instead.
 */
#include "converter/base/ConverterCommandLine.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The expected "9 is not a language number from 0 to 8." shows that %s takes the parameter's value
// and that a period is added to every reason.
const QString OutOfRange = "%s is not a language number from 0 to 8";

// Writes down what the parameters ask, one line each.
class TCommandRecorder : public TConverterCommandTarget
{
public:
    QStringList Calls;
    // A settings file name whose reading throws, so the tests can check that a target's exception
    // becomes a parameter error.
    QString FailingSettings;

    void CommandLanguage(TLanguageType language) override { Calls << "language " + LanguageName(language); }
    void CommandConvertState(int state) override { Calls << QString("state %1").arg(state); }
    void CommandSourceFile(const QString &fileName) override { Calls << "source " + fileName; }
    void CommandSettingsFile(const QString &fileName) override
    {
        // In the cases, "-z:bad.cus" ends up as "error 4 [...] [Cannot read bad.cus.]" and the
        // next "-c:3" still runs, so ApplyCommandLine catches this exception and continues.
        if (fileName == FailingSettings)
            throw Exception("Cannot read " + fileName);
        Calls << "settings " + fileName;
    }
    void CommandParamError(int number, const QString &parameter, const QString &reason) override
    {
        // The number is the parameter's 1-based position: "-x:what" at index 1 gives "error 2".
        Calls << QString("error %1 [%2] [%3]").arg(number).arg(parameter, reason);
    }
};

QStringList Apply(const QStringList &parameters, const QString &failingSettings = {})
{
    TCommandRecorder recorder;
    recorder.FailingSettings = failingSettings;
    ApplyCommandLine(parameters, recorder, OutOfRange);
    return recorder.Calls;
}

TEST(ConverterCommandLine, OptionsAreHandedOnInTheirOrder)
{
    const struct {
        QStringList Parameters;
        QStringList Calls;
    } cases[] = {
        {{}, {}},
        {{"-c:2", "-s:a.zer", "-s:b.zer"}, {"state 2", "source a.zer", "source b.zer"}},
        {{"-s:a.zer", "-c:2"}, {"source a.zer", "state 2"}},
        {{"-l:3", "-z:my settings.cus", "-s:"}, {QString::fromUtf8("language Norsk (Bokmål)"), "settings my settings.cus", "source "}},
        {{"-c:1", "-x:what", "-S:a.zer", "-s:b.zer"},
         {"state 1", "error 2 [-x:what] [.]", "error 3 [-S:a.zer] [.]", "source b.zer"}},
        {{"-c:two", "-l:9", "-l:", "-z:bad.cus", "-c:3"},
         {"error 1 [-c:two] ['two' is not a valid integer value.]",
          "error 2 [-l:9] [9 is not a language number from 0 to 8.]",
          "error 3 [-l:] ['' is not a valid integer value.]", "error 4 [-z:bad.cus] [Cannot read bad.cus.]",
          "state 3"}},
    };
    // Every case runs with "bad.cus" as the failing settings file, and the joined parameters are
    // printed when a case fails.
    for (const auto &c : cases)
        EXPECT_EQ(Apply(c.Parameters, "bad.cus"), c.Calls) << c.Parameters.join(' ').toStdString();
}

TEST(ConverterCommandLine, ThePositionalFormOfTheMainProgramSetsLanguageKindAndFile)
{
    // Both "ZERv20ToSPSSSingle" and "x" give "state 2", and the fourth parameter adds no call.
    EXPECT_EQ(Apply({"3", "ZERv20ToSPSSSingle", "/data/with blanks/p.zer", "ignored"}),
              QStringList({QString::fromUtf8("language Norsk (Bokmål)"), "state 2", "source /data/with blanks/p.zer"}));
    EXPECT_EQ(Apply({"0", "x"}), QStringList({"language (None)", "state 2"}));

    // Unlike the option form, a bad positional language number is thrown, and its message has no
    // trailing period.
    try {
        Apply({"three", "ZERv20ToSPSSSingle", "p.zer"});
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "'three' is not a valid integer value");
    }
    EXPECT_THROW(Apply({"12", "ZERv20ToSPSSSingle", "p.zer"}), EConvertError);
}

} // namespace
