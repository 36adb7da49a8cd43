/*
 * Each module owns one table-backed translator, listed first, plus further translators added by
 * name. A language change installs formats and Qt's translations, switches each listed translator
 * that holds the language, then signals. Shared modules sit in a fixed array of guarded pointers
 * indexed by text level, which fall back to null when their module is destroyed.
 */
#include "core/support/CustomTranslatorUnit.h"

#include "core/support/QtTranslations.h"

#include <array>

// Resources of a static library are registered on first use.
static void InitCoreTranslationResources()
{
    Q_INIT_RESOURCE(CoreTranslations);
}

namespace {

bool HoldsLanguage(const TTranslator &translator, const QString &language)
{
    return translator.Strings().IndexOfLanguage(language) != -1;
}

std::array<QPointer<TCustomTranslator>, 3> &SharedTranslators()
{
    // Three slots, one per text level; at() throws std::out_of_range for a level value outside 0
    // to 2.
    static std::array<QPointer<TCustomTranslator>, 3> translators;
    return translators;
}

} // namespace

TCustomTranslator::TCustomTranslator(QObject *owner, const QString &name, const QString &tablePath)
    : QObject(owner), FTranslator(new TTranslator(this))
{
    setObjectName(name);
    if (!tablePath.isEmpty())
        FTranslator->LoadTable(tablePath);
    // The own translator is always the first entry, so every language switch reaches it as well.
    FTranslators.append({QStringLiteral("Custom"), FTranslator});
}

TTranslator *TCustomTranslator::AddTranslator(const QString &name, TTranslator *translator)
{
    FTranslators.append({name, translator});
    if (translator && HoldsLanguage(*translator, LanguageName()))
        translator->SetLanguage(LanguageName());
    return translator;
}

QString TCustomTranslator::TranslateCode(const QString &code) const
{
    QString text;
    if (FTranslator->FindText(code, text))
        return text;
    return QStringLiteral("Translation error in %1. CodeString: %2. Language: %3")
        .arg(ClassName(), code, FTranslator->Language());
}

QString TCustomTranslator::LanguageName() const
{
    return FTranslator->Language();
}

void TCustomTranslator::SetLanguageName(const QString &name)
{
    SetLanguageType(LanguageTypeFromName(name));
}

QString TCustomTranslator::LanguageCode() const
{
    return ::LanguageCode(LanguageType());
}

void TCustomTranslator::SetLanguageCode(const QString &code)
{
    SetLanguageType(LanguageTypeFromCode(code));
}

TLanguageType TCustomTranslator::GetLanguageType() const
{
    return LanguageTypeFromName(LanguageName());
}

void TCustomTranslator::SetLanguageType(TLanguageType language)
{
    ApplyLanguageFormats(language);
    ApplyQtTranslations(language);
    const QString name = ::LanguageName(language);
    // Appending to the member list while iterating it would invalidate the iterators, so the loop
    // runs over a copy.
    const QList<TTranslatorEntry> entries = FTranslators; // a handler may register more
    for (const TTranslatorEntry &entry : entries) {
        if (entry.Translator && HoldsLanguage(*entry.Translator, name))
            entry.Translator->SetLanguage(name);
    }
    emit OnLanguageChange(this);
}

TCustomTranslator *SharedTranslator(TTextLevel level)
{
    return SharedTranslators().at(size_t(level));
}

void SetSharedTranslator(TTextLevel level, TCustomTranslator *translator)
{
    SharedTranslators().at(size_t(level)) = translator;
}

QString CoreTranslationTable(const QString &name)
{
    InitCoreTranslationResources();
    return QStringLiteral(":/translations/%1.tsv").arg(name);
}

void SetLanguageOrBase(TTranslator &translator, TLanguageType language)
{
    translator.SetLanguage(LanguageName(BaseLanguageOf(language)));
}

void SetLanguageTypeOrBase(TCustomTranslator &module, TLanguageType language)
{
    const TLanguageType base = BaseLanguageOf(language);
    // The base language goes first, so translators that hold only the base column switch to it.
    // The second call then installs the language's own formats and Qt texts and switches the
    // translators that hold its own column.
    if (base != language)
        module.SetLanguageType(base);
    module.SetLanguageType(language);
}
