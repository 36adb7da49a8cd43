#pragma once

#include "platform/translator/TranslatedStrings.h"

#include <QString>

// The converter window's translation store: the captions and messages of the window
// and the texts of the SPSS rows, in one table by code.
QString ConvertFormTextTable();
TTranslatedStrings ConvertFormStrings();
