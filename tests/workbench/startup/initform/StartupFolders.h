#pragma once

#include "core/support/DirUtils.h"
#include "tests/platform/win/system/RegistryStoreFixture.h"
#include "kit/settings/ZERRegistry.h"

#include <QDir>

// Tests of the start-up: each starts without settings and without the program's
// folders, and leaves none behind.
class StartupFoldersTest : public RegistryStoreTest
{
protected:
    void SetUp() override
    {
        RegistryStoreTest::SetUp();
        QDir(TDirUtils::GetAppDataPath("Morvik")).removeRecursively();
    }
    void TearDown() override
    {
        SetZERRegistry(nullptr);
        QDir(TDirUtils::GetAppDataPath("Morvik")).removeRecursively();
    }

    // A value of the main program's settings as the store holds it.
    static QString Stored(const QString &name)
    {
        return RegistryStoreTest::Stored("Software/Morvik/Lumero/ZER-Program/2/" + name).toString();
    }
};
