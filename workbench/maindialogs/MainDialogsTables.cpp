#include "workbench/maindialogs/MainDialogsTables.h"

// Resources of a static library are registered on first use.
QString MainDialogsTable(const QString &name)
{
    Q_INIT_RESOURCE(MainDialogsTranslations);
    return QStringLiteral(":/translations/%1.tsv").arg(name);
}

QString MainDialogsCredits(const QString &languageCode)
{
    Q_INIT_RESOURCE(Credits);
    return QStringLiteral(":/credits/Credits%1.rtf").arg(languageCode);
}
