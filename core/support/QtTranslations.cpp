/*
 * Keeps at most one Qt translator installed, remembered together with its base name in a
 * function-local static. It swaps the translator only when the language maps to a different name.
 */
#include "core/support/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

struct TInstalledQtTranslation
{
    std::unique_ptr<QTranslator> Translator;
    QString Name;
};

TInstalledQtTranslation &Installed()
{
    static TInstalledQtTranslation installed;
    return installed;
}

} // namespace

QString QtTranslationName(TLanguageType language)
{
    switch (language) {
    case ltNorskBM:
    case ltNorskNN:
        return QStringLiteral("qtbase_nn");
    case ltSvenska:
    case ltFiSvensk:
        return QStringLiteral("qtbase_sv");
    case ltDansk:
        return QStringLiteral("qtbase_da");
    case ltSuomi:
        return QStringLiteral("qtbase_fi");
    default:
        return QString();
    }
}

bool ApplyQtTranslations(TLanguageType language)
{
    TInstalledQtTranslation &installed = Installed();
    const QString name = QtTranslationName(language);
    // Without an application, nothing is installed and the name is not recorded, so a later call
    // made once an application exists still installs the translation.
    if (!QCoreApplication::instance() || name == installed.Name)
        return true;
    if (installed.Translator) {
        QCoreApplication::removeTranslator(installed.Translator.get());
        installed.Translator.reset();
    }
    // The name is recorded before loading. After a failed load, a repeat call with the same
    // language therefore returns true without trying again.
    installed.Name = name;
    if (name.isEmpty())
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed.Translator = std::move(translator);
    return true;
}
