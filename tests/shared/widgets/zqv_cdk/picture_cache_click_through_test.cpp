// In the real application, the product pictures a user views go to a cache that only this
// user of the machine can read, and that is emptied when the user signs out.
#include "router/stack_router.h"
#include "shared/widgets/zqv_cdk/image_disk_cache.h"
#include "support/app_session.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

/// The cached pictures' files (named by a hash), without the index.
QStringList cachedPictures()
{
    return QDir(ImageDiskCache::shared().directory())
        .entryList(QDir::Files)
        .filter(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")));
}

QFile::Permissions othersAndGroup(const QString& path)
{
    return QFileInfo(path).permissions()
        & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther);
}

} // namespace

class PictureCacheClickThroughTest : public QObject {
    Q_OBJECT

    AppSession app;

private Q_SLOTS:
    void initTestCase() { ZQV_START_APP(app); }

    void aUsersPicturesAreTheirsAndGoAtSignOut()
    {
        QVERIFY(app.signIn(QStringLiteral("Patient")));
        QVERIFY(
            app.innerRouter()->pushNamed(QStringLiteral("DrugDetailsRoute"), { { "drugId", 1 } }));
        QVERIFY(app.waitForRoute(QStringLiteral("DrugProductListMobileRoute")));
        QTRY_VERIFY_WITH_TIMEOUT(!cachedPictures().isEmpty(), AppSession::patience);

        const QDir folder(ImageDiskCache::shared().directory());
        QCOMPARE(othersAndGroup(folder.path()), QFile::Permissions());
        QCOMPARE(othersAndGroup(folder.filePath(QStringLiteral("index.db"))), QFile::Permissions());
        for (const QString& name : cachedPictures())
            QCOMPARE(othersAndGroup(folder.filePath(name)), QFile::Permissions());

        QVERIFY(app.signOut());
        QVERIFY2(cachedPictures().isEmpty(), qPrintable(cachedPictures().join(u", ")));
    }
};

ZQV_APP_SESSION_MAIN(PictureCacheClickThroughTest)
#include "picture_cache_click_through_test.moc"
