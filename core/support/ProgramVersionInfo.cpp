/*
 * Holds the program's own version strings in a function-local static set by
 * SetProgramVersionStrings. It merges them with the suite's build-time strings into a version
 * resource under the single translation English (US), Windows-1252.
 */
#include "core/support/ProgramVersionInfo.h"

#include "core/support/VersionInfoConfig.h"

namespace {

TProgramVersionStrings &ProgramStrings()
{
    static TProgramVersionStrings strings;
    return strings;
}

} // namespace

void SetProgramVersionStrings(const TProgramVersionStrings &strings)
{
    ProgramStrings() = strings;
}

TVersionResource ProgramVersionResource()
{
    const TProgramVersionStrings &program = ProgramStrings();
    // Nine names in fixed order. A program string that was never set stays empty but is still
    // written, so the resource always holds all nine names.
    const QList<std::pair<QString, QString>> strings = {
        {QStringLiteral("CompanyName"), QString::fromUtf8(ZER_VERSION_COMPANY_NAME)},
        {QStringLiteral("FileDescription"), program.FileDescription},
        {QStringLiteral("FileVersion"), QString::fromUtf8(ZER_VERSION_FILE_VERSION)},
        {QStringLiteral("InternalName"), program.InternalName},
        {QStringLiteral("LegalCopyright"), QString::fromUtf8(ZER_VERSION_LEGAL_COPYRIGHT)},
        {QStringLiteral("LegalTrademarks"), QString::fromUtf8(ZER_VERSION_LEGAL_TRADEMARKS)},
        {QStringLiteral("OriginalFilename"), program.OriginalFilename},
        {QStringLiteral("ProductName"), program.ProductName},
        {QStringLiteral("ProductVersion"), QString::fromUtf8(ZER_VERSION_PRODUCT_VERSION)},
    };
    TVersionResource resource;
    // The translation is registered before any string is set under it.
    resource.Translations.append(ProgramVersionTranslation);
    for (const auto &[name, value] : strings)
        resource.SetString(ProgramVersionTranslation, name, value);
    return resource;
}
