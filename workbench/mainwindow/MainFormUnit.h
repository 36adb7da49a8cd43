#pragma once

#include "workbench/mainwindow/MainFullFormUnit.h"

// The main window that the program body creates.
class TMainForm : public TMainFullForm
{
    Q_OBJECT

public:
    TMainForm(TCreation creation, const QStringList &arguments);

protected:
    void RegisterTranslators() override;
};
