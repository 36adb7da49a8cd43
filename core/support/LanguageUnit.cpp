/*
 * Answers every language query from one constant table indexed by TLanguageType. Format settings
 * for all languages are built together from the table's locales on first use. ApplyLanguageFormats
 * installs them along with a locale record made from the same row.
 */
#include "core/support/LanguageUnit.h"

#include <QStringList>

#include <array>

namespace {

struct TLanguageInfo
{
    const char16_t *Name;
    const char16_t *Code;
    quint16 Locale;
    quint8 PrimaryLanguage;
    quint8 SubLanguage;
    TLanguageType Base;
};

// Row i belongs to TLanguageType i. Lookups index by the enum, and the reverse searches return the
// row index as the language, so the rows must stay in enum order.
constexpr std::array<TLanguageInfo, LanguageTypeCount> Languages{{
    {u"(None)", u"(None)", 0x0400, 0x00, 0, ltNorskBM},
    {u"English (US)", u"ENU", 0x0409, 0x09, 1, ltEnglishUS},
    {u"English (UK)", u"ENG", 0x0809, 0x09, 2, ltEnglishUS},
    {u"Norsk (Bokmål)", u"NOR", 0x0414, 0x14, 1, ltNorskBM},
    {u"Norsk (Nynorsk)", u"NON", 0x0814, 0x14, 2, ltNorskBM},
    {u"Svenska", u"SVE", 0x041D, 0x1D, 1, ltSvenska},
    {u"Dansk", u"DAN", 0x0406, 0x06, 1, ltDansk},
    {u"Suomi", u"FIN", 0x040B, 0x0B, 1, ltSuomi},
    {u"Finland-svensk", u"FSV", 0x081D, 0x1D, 2, ltSvenska},
}};

const TLanguageInfo &Info(TLanguageType language)
{
    // at() throws std::out_of_range for a number outside the table rather than reading past it.
    return Languages.at(language);
}

template <typename Field>
TLanguageType FirstLanguageWith(Field field, const QString &text)
{
    // The first row in table order wins. ltNone's code and name are both "(None)", so searching
    // for "(None)" returns ltNone, as does a text that matches no row.
    for (int i = 0; i < LanguageTypeCount; ++i) {
        if (QStringView(Languages[i].*field) == text)
            return TLanguageType(i);
    }
    return ltNone;
}

} // namespace

QString LanguageName(TLanguageType language)
{
    return QString::fromUtf16(Info(language).Name);
}

QString LanguageCode(TLanguageType language)
{
    return QString::fromUtf16(Info(language).Code);
}

quint16 LanguageLocale(TLanguageType language)
{
    return Info(language).Locale;
}

TLanguageType LanguageTypeFromCode(const QString &code)
{
    return FirstLanguageWith(&TLanguageInfo::Code, code);
}

TLanguageType LanguageTypeFromName(const QString &name)
{
    return FirstLanguageWith(&TLanguageInfo::Name, name);
}

TLanguageType BaseLanguageOf(TLanguageType language)
{
    return Info(language).Base;
}

const TFormatSettings &LanguageFormats(TLanguageType language)
{
    // Built once, on the first call, for every language at the same time.
    static const std::array<TFormatSettings, LanguageTypeCount> formats = [] {
        std::array<TFormatSettings, LanguageTypeCount> all;
        for (int i = 0; i < LanguageTypeCount; ++i)
            all[i] = LocaleFormatSettings(Languages[i].Locale);
        return all;
    }();
    return formats.at(language);
}

void ApplyLanguageFormats(TLanguageType language)
{
    SetFormatSettings(LanguageFormats(language));
    const TLanguageInfo &info = Info(language);
    SysLocale() = TLocaleRecord{info.Locale, info.PrimaryLanguage, info.SubLanguage, false, false};
}

bool IsCapitalWord(const QString &word, TLanguageType language)
{
    static const QStringList capitalWords{
        QStringLiteral("i"),        QStringLiteral("monday"),   QStringLiteral("tuesday"),
        QStringLiteral("wednesday"), QStringLiteral("thursday"), QStringLiteral("friday"),
        QStringLiteral("saturday"), QStringLiteral("sunday")};
    // The comparison is case-sensitive: "i" and "monday" match, but "I" and "Monday" do not.
    return BaseLanguageOf(language) == ltEnglishUS && capitalWords.contains(word, Qt::CaseSensitive);
}
