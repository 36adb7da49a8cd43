#pragma once

#include "core/globaldefs/GlobalDefs.h"
#include "core/itemlists/ItemLists.h"
#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "tests/core/itemlists/ItemListsTestSupport.h" // ErrorOf

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtEndian>


inline QByteArray Int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A stored String: int32 length and the bytes.
inline QByteArray StringBytes(const QByteArray &text)
{
    return Int32Bytes(qint32(text.size())) + text;
}

// The tests read the English (US) texts of the family and base tables, and every
// stored class of the general definitions is registered.
class TGlobalDefsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FBase = new TBaseTranslator();
        FFamily = new TLumeroTranslator();
        SetSharedTranslator(TTextLevel::Base, FBase);
        SetSharedTranslator(TTextLevel::Family, FFamily);
        RegisterItemListClasses();
        RegisterLGFClasses();
    }
    void TearDown() override
    {
        SetSharedTranslator(TTextLevel::Family, nullptr);
        SetSharedTranslator(TTextLevel::Base, nullptr);
        delete FFamily;
        delete FBase;
    }

private:
    TBaseTranslator *FBase = nullptr;
    TLumeroTranslator *FFamily = nullptr;
};
