#pragma once

#include "workbench/mainwindow/MainFullFormUnit.h"

// The main window that the program body creates.
class TMainForm : public TMainFullForm
{
    Q_OBJECT

public:
    explicit TMainForm(const QStringList &arguments, QWidget *parent = nullptr);

protected:
    void RegisterTranslators() override;
};
