/*
 * Builds the main window on the full form and adds the translators of the 2.0 card frame and of
 * its scoring frame to the bin, after the ones the base registers.
 */
#include "workbench/mainwindow/MainFormUnit.h"

#include "core/bin/BinUnit.h"
#include "workbench/frames/ZERv20CardFrameUnit.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"

TMainForm::TMainForm(TCreation creation, const QStringList &arguments) : TMainFullForm(creation, arguments)
{
    setObjectName(QStringLiteral("MainForm"));
}

// The card frame and its scoring frame switch language with the window.
void TMainForm::RegisterTranslators()
{
    TMainFullForm::RegisterTranslators();
    // The scoring frame is reached through the card frame that the full form's constructor
    // created.
    Bin()->AddTranslator(QStringLiteral("ZERv20ScoringFrame"), ZERv20CardFrame()->ZERv20ScoringFrame()->Translator());
    Bin()->AddTranslator(QStringLiteral("ZERv20CardFrame"), ZERv20CardFrame()->Translator());
}
