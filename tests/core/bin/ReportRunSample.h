#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class TBin;
class TZERProgramFile;

// A report run of the main program in small: a data module whose protocol file holds
// the golden protocol of the 2.0 calculation (or that protocol's scorings repeated over
// the ten cards up to a number of responses), with Norwegian response texts, two
// post-Rorschach answers, person and session data; the data variables with their
// sample texts (ReportNames::DataVariableSamples), the real 2.0 calculation and its
// variables. Each
// template is filled as a report run fills it. Needs a QApplication.
class TReportRunSample
{
public:
    // responses 0: the golden protocol as it stands.
    explicit TReportRunSample(int responses = 0);
    ~TReportRunSample();

    // The named template filled for the protocol (every list walked from its start).
    QByteArray Fill(const QString &templateName);

    TBin &Bin() { return *FBin; }

    // The sample protocol in the file's current session and scoring.
    static void FillProtocol(TZERProgramFile &file, int responses);

private:
    void AddVariables();

    std::unique_ptr<TBin> FBin;
};
