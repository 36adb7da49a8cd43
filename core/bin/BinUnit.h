#pragma once

#include "core/itemlists/FileStorage.h"
#include "core/support/ApplicationBinUnit.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtf/engine/EkRTF.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QIODevice;
class TCard;
class TLumeroTranslator;
class TOneInstance;
class TProgressDialog;
class TRecentItems;
class TResponse;
class TRoTranslator;
class TZERCategoryScoringItem;

// The two user settings that the report functions "IsPageBreak" and "IsLimitedCalc"
// answer; the main program's settings object provides them.
class TReportSettings
{
public:
    virtual ~TReportSettings() = default;
    virtual bool GetPageBreak() = 0;
    virtual bool GetLimitCalc() = 0;
};

// The main program's data module: lives from start-up to the end of the program and
// holds what the main window and the reports share: the family and Rorschach
// translators, the folders and files of the program, the open protocol file, the
// recent-files list, the per-card quick lists, the progress dialog, and the report
// generator with its templates, its report functions and the lists they walk.
class TBin : public TApplicationBin
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TBin)

    using TErrorBoxFunction = std::function<void(const QString &caption, const QString &text)>;
    // Shows an error box (ShowError in the module's language); replaceable.
    static TErrorBoxFunction ErrorBox;

    static constexpr int RecentFilesCount = 9;
    static constexpr int QuickListMaxItems = 15;
    static constexpr int ReportFunctionCount = 40;

    explicit TBin(QObject *owner = nullptr);
    ~TBin() override;

    // The process-wide data module; nil before it is created and after it is gone.
    static TBin *Instance();

    TProgressDialog *Progress() const { return FProgress; }
    TOneInstance *OneInstance() const { return FOneInstance; }
    TRecentItems *MRUFilesList() const { return FMRUFilesList; }
    // The quick list of card 1 to 10 (Card_I_QuickList .. Card_X_QuickList); nil for
    // any other number.
    TRecentItems *QuickList(int card) const;
    TEkRTF *RTFGenerator() { return &FRTFGenerator; }
    TEkUDFList *RTFMethods() { return &FRTFMethods; }
    // The templates by their names (AllTemplate ... StructureTemplate); nil for any
    // other name.
    TFileStorage *Template(const QString &name) const;
    TFileStorage *AllTemplate() const { return Template(QStringLiteral("AllTemplate")); }
    TFileStorage *ProtocolTemplate() const { return Template(QStringLiteral("ProtocolTemplate")); }
    TFileStorage *ResponsesTemplate() const { return Template(QStringLiteral("ResponsesTemplate")); }
    TFileStorage *ScoringTemplate() const { return Template(QStringLiteral("ScoringTemplate")); }
    TFileStorage *VariablesTemplate() const { return Template(QStringLiteral("VariablesTemplate")); }
    TFileStorage *FooterTemplate() const { return Template(QStringLiteral("FooterTemplate")); }
    TFileStorage *HeaderTemplate() const { return Template(QStringLiteral("HeaderTemplate")); }
    TFileStorage *RespScoreTemplate() const { return Template(QStringLiteral("RespScoreTemplate")); }
    TFileStorage *ExternalTemplate() const { return Template(QStringLiteral("ExternalTemplate")); }
    TFileStorage *StructureTemplate() const { return Template(QStringLiteral("StructureTemplate")); }

    // The open protocol file, owned by the module: setting another one frees the one
    // held before.
    TZERProgramFile *ProtocolFile() const { return FProtocolFile.get(); }
    void SetProtocolFile(std::unique_ptr<TZERProgramFile> file);

    bool HideData() const { return FHideData; }
    void SetHideData(bool value) { FHideData = value; }

    // The settings the report functions read; without them both read false.
    void SetReportSettings(TReportSettings *settings) { FReportSettings = settings; }

    void SetAppDataPath(const QString &path) { FAppDataPath = path; }
    // The licence agreement of the current language ("Licence.rtf", "Lisens.rtf" ...).
    QString LicenceFilename() const;
    QString GetAppDataFileName(const QString &fileName) const;

    // The responses of the current protocol in report order (the list does not own
    // them) and the error lines of the last calculation. Setting a list frees the one
    // held before and makes the new one unsorted; nil gives an empty list. Both start
    // empty with their end passed.
    TItemList *ResponseList() const { return FResponseList.get(); }
    void SetResponseList(TItemList *list);
    TItemList *CalcErrorList() const { return FCalcErrorList.get(); }
    void SetCalcErrorList(TItemList *list);

    // The key's text of the family (Rorschach) translator; the key itself without one.
    QString TranslateLumeroCode(const QString &key) const;
    QString TranslateRoCode(const QString &key) const;

    void StartProgress(const QString &text);
    void UpdateProgress(int position, const QString &text);
    void StopProgress();

    // Saves the recent-files list to "ZERProg.mru" in the per-user folder; a failure
    // is shown in an error box and goes no further.
    void MRUFilesListChange(QObject *sender);

    // The template of the storage filled into the stream by the report generator. An
    // empty template raises "ErrorReportTemplateEmpty" with the storage's name; a
    // template that cannot be filled raises the generator's error, and nothing is
    // written.
    void ExecuteTemplate(const TFileStorage &reportTemplate, QIODevice &stream);

    // The language switch, then the application's help file and the quick lists'
    // texts follow the new language.
    void SetLanguageType(TLanguageType language) override;

    // The report functions, by number ("HideData" 1 .. "RespScore" 40).
    void RTFMethodsFunctions1Calculate(TEkResult &result);
    void RTFMethodsFunctions2Calculate(TEkResult &result);
    void RTFMethodsFunctions3Calculate(TEkResult &result);
    void RTFMethodsFunctions4Calculate(TEkResult &result);
    void RTFMethodsFunctions5Calculate(TEkResult &result);
    void RTFMethodsFunctions6Calculate(TEkResult &result);
    void RTFMethodsFunctions7Calculate(TEkResult &result);
    void RTFMethodsFunctions8Calculate(TEkResult &result);
    void RTFMethodsFunctions9Calculate(TEkResult &result);
    void RTFMethodsFunctions10Calculate(TEkResult &result);
    void RTFMethodsFunctions11Calculate(TEkResult &result);
    void RTFMethodsFunctions12Calculate(TEkResult &result);
    void RTFMethodsFunctions13Calculate(TEkResult &result);
    void RTFMethodsFunctions14Calculate(TEkResult &result);
    void RTFMethodsFunctions15Calculate(TEkResult &result);
    void RTFMethodsFunctions16Calculate(TEkResult &result);
    void RTFMethodsFunctions17Calculate(TEkResult &result);
    void RTFMethodsFunctions18Calculate(TEkResult &result);
    void RTFMethodsFunctions19Calculate(TEkResult &result);
    void RTFMethodsFunctions20Calculate(TEkResult &result);
    void RTFMethodsFunctions21Calculate(TEkResult &result);
    void RTFMethodsFunctions22Calculate(TEkResult &result);
    void RTFMethodsFunctions23Calculate(TEkResult &result);
    void RTFMethodsFunctions24Calculate(TEkResult &result);
    void RTFMethodsFunctions25Calculate(TEkResult &result);
    void RTFMethodsFunctions26Calculate(TEkResult &result);
    void RTFMethodsFunctions27Calculate(TEkResult &result);
    void RTFMethodsFunctions28Calculate(TEkResult &result);
    void RTFMethodsFunctions29Calculate(TEkResult &result);
    void RTFMethodsFunctions30Calculate(TEkResult &result);
    void RTFMethodsFunctions31Calculate(TEkResult &result);
    void RTFMethodsFunctions32Calculate(TEkResult &result);
    void RTFMethodsFunctions33Calculate(TEkResult &result);
    void RTFMethodsFunctions34Calculate(TEkResult &result);
    void RTFMethodsFunctions35Calculate(TEkResult &result);
    void RTFMethodsFunctions36Calculate(TEkResult &result);
    void RTFMethodsFunctions37Calculate(TEkResult &result);
    void RTFMethodsFunctions38Calculate(TEkResult &result);
    void RTFMethodsFunctions39Calculate(TEkResult &result);
    void RTFMethodsFunctions40Calculate(TEkResult &result);

private:
    void CreateQuickLists();
    void LoadQuickListTexts();
    void LoadTemplates();
    void AddReportFunctions();

    // What the report functions read; each raises a clear error when it is missing.
    TZERProgramFile &File() const;
    TSession *CurrentSession() const;
    TRoProtocol *CurrentRoProtocol() const;
    TScoring *CurrentScoring() const;
    TResponse *ResponseEntry() const;
    TZERCategoryScoringItem *ScoringEntry() const;
    TResponse *ScoringEntryResponse() const;
    // The card's numeral and its reaction-time mark, shown on the row of its first
    // response (first main response in the scoring table), empty on the others.
    static QString CardNumeral(const TCard *card, bool firstRow);
    QString ReactionTimeMark(const TCard *card, bool firstRow) const;

    TLumeroTranslator *FLumeroTranslator;
    TRoTranslator *FRoTranslator;
    TProgressDialog *FProgress;
    TOneInstance *FOneInstance;
    TRecentItems *FMRUFilesList;
    std::array<TRecentItems *, 10> FQuickLists{};
    TEkRTF FRTFGenerator;
    TEkUDFList FRTFMethods;
    std::vector<TFileStorage *> FTemplates;
    std::unique_ptr<TZERProgramFile> FProtocolFile;
    std::unique_ptr<TItemList> FResponseList;
    std::unique_ptr<TItemList> FCalcErrorList;
    TReportSettings *FReportSettings = nullptr;
    QString FAppDataPath;
    bool FHideData = false;
};
