#pragma once

#include "platform/win/system/Registry.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

// Tests of the registry store: each starts with an empty folder for the store, without
// a store file or one kept aside.
class RegistryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = QFileInfo(TRegistry::StoreFileName()).path();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }

    // Each write gets a later time, so that the settings cache of this process sees
    // it even when its size did not change.
    static void WriteStore(const QByteArray &ini)
    {
        static int written = 0;
        ZerTest::WriteWholeFile(TRegistry::StoreFileName(), ini);
        QFile file(TRegistry::StoreFileName());
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(++written), QFileDevice::FileModificationTime);
    }

    // A value as another program sees it in the store ("Software/Morvik/.../Name").
    static QVariant Stored(const QString &key)
    {
        return QSettings(TRegistry::StoreFileName(), QSettings::IniFormat).value(key);
    }

    static QStringList StoredNames(const QString &group)
    {
        QSettings store(TRegistry::StoreFileName(), QSettings::IniFormat);
        store.beginGroup(group);
        return store.childKeys();
    }
};
