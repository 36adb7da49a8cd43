#pragma once

#include "workbench/mainwindow/MainBaseFormUnit.h"

// The main window of the 2.0 scoring system.
class TMainFullForm : public TMainBaseForm
{
    Q_OBJECT

public:
    using TMainBaseForm::TMainBaseForm;
};
