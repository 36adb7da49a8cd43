#pragma once

#include "core/globaldefs/GlobalDefs.h"
#include "core/itemlists/ItemLists.h"
#include "core/rodefs/RoDefs.h"
#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"
#include "tests/core/itemlists/ItemListsTestSupport.h" // ErrorOf

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <initializer_list>

// The tests read the English (US) texts of the base, family and Rorschach tables, and
// every stored class up to the Rorschach layer is registered.
class TRoDefsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FBase = new TBaseTranslator();
        FFamily = new TLumeroTranslator();
        FRorschach = new TRoTranslator();
        SetSharedTranslator(TTextLevel::Base, FBase);
        SetSharedTranslator(TTextLevel::Family, FFamily);
        SetSharedTranslator(TTextLevel::Rorschach, FRorschach);
        RegisterItemListClasses();
        RegisterLGFClasses();
        RegisterRoDefsClasses();
    }
    void TearDown() override
    {
        SetSharedTranslator(TTextLevel::Rorschach, nullptr);
        SetSharedTranslator(TTextLevel::Family, nullptr);
        SetSharedTranslator(TTextLevel::Base, nullptr);
        delete FRorschach;
        delete FFamily;
        delete FBase;
    }

private:
    TBaseTranslator *FBase = nullptr;
    TLumeroTranslator *FFamily = nullptr;
    TRoTranslator *FRorschach = nullptr;
};

// Adds responses of the given types to the card, not rotated.
inline void AddResponses(TCard *card, std::initializer_list<TResponseType> types)
{
    for (TResponseType type : types)
        card->AddResponse(type, rotNone);
}

// Adds n main responses to the card.
inline void AddMainResponses(TCard *card, int n)
{
    for (int i = 0; i < n; ++i)
        card->AddResponse(rtResponse, rotNone);
}

// The keys of the card's responses in order.
inline QStringList ResponseKeys(const TCard *card)
{
    QStringList keys;
    for (int i = 0; i < card->ResponseCount(); ++i)
        keys << card->Strings(i);
    return keys;
}

// The data value "FreeText" of the card's responses in order.
inline QStringList ResponseTexts(const TCard *card)
{
    QStringList texts;
    for (int i = 0; i < card->ResponseCount(); ++i)
        texts << card->GetResponse(i)->GetData(DataKey::FreeText).ToString();
    return texts;
}

// Adds responses whose "FreeText" is the given text.
inline void AddNamedResponses(TCard *card, const QStringList &texts)
{
    for (const QString &text : texts)
        card->AddResponse(rtResponse, rotNone)->SetData(DataKey::FreeText, text);
}
