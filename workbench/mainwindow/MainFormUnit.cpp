#include "workbench/mainwindow/MainFormUnit.h"

TMainForm::TMainForm(const QStringList &arguments, QWidget *parent) : TMainFullForm(arguments, parent)
{
    setObjectName(QStringLiteral("MainForm"));
    FormCreate();
}

void TMainForm::FormShow()
{
    TMainFullForm::FormShow();
}

void TMainForm::RegisterTranslators()
{
    TMainFullForm::RegisterTranslators();
}
