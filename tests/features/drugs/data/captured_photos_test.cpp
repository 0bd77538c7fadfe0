// The files of new product photos in a real temporary folder: one by one, all at once, and
// what a run that was killed left behind, removed by a later start.
#include "features/drugs/data/files/captured_photos.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace zqv;

namespace {

// Started again with this set to a folder, the test program is a run that captures a photo
// there and is killed before it can clean up.
constexpr const char* killedRunFolderVar = "ZQV_TEST_KILLED_RUN_FOLDER";

QString writtenPhoto(CapturedPhotos& photos, const QString& suffix)
{
    const QString path = photos.newFile(suffix);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("a patient's photo");
    return path;
}

QStringList photoFolders(const QString& parent)
{
    return QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class CapturedPhotosTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filesGoOneByOneOrAllAtOnce()
    {
        QTemporaryDir parent;
        QTemporaryDir elsewhere;
        const QString picked = elsewhere.filePath(QStringLiteral("picked.jpg"));
        QFile(picked).open(QIODevice::WriteOnly);
        {
            CapturedPhotos photos(parent.path());
            QVERIFY(photos.folder().isEmpty()); // nothing made before the first photo
            const QString camera = writtenPhoto(photos, QStringLiteral("jpg"));
            const QString crop = writtenPhoto(photos, QStringLiteral("png"));
            const QString other = writtenPhoto(photos, QStringLiteral("png"));
            QVERIFY(QFile::exists(camera) && QFile::exists(crop) && QFile::exists(other));
            QVERIFY(camera.startsWith(parent.path()) && camera.endsWith(u".jpg"));
            QCOMPARE(QFile::permissions(photos.folder()),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                    | QFile::WriteUser | QFile::ExeUser);

            photos.remove(camera);
            photos.remove(picked); // the user's own picture is not the store's to remove
            const QString beside = parent.filePath(QStringLiteral("beside.jpg"));
            QFile(beside).open(QIODevice::WriteOnly);
            photos.remove(photos.folder() + QStringLiteral("/../beside.jpg"));
            QVERIFY(QFile::exists(beside));
            QVERIFY(!QFile::exists(camera));
            QVERIFY(QFile::exists(picked));
            QVERIFY(QFile::exists(crop));

            photos.clear();
            QVERIFY(!QFile::exists(crop) && !QFile::exists(other));
            QVERIFY(QFile::exists(writtenPhoto(photos, QStringLiteral("jpg"))));
        }
        QCOMPARE(photoFolders(parent.path()), QStringList()); // gone with the run
        QVERIFY(QFile::exists(picked));
    }

    void aLaterStartRemovesWhatAKilledRunLeft()
    {
        QTemporaryDir parent;
        QProcess killed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(killedRunFolderVar, parent.path());
        killed.setProcessEnvironment(env);
        killed.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(killed.waitForFinished(60'000));
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        const QStringList left = photoFolders(parent.path());
        QCOMPARE(left.size(), 1);
        QCOMPARE(QDir(parent.filePath(left.first())).entryList({ "*.jpg" }).size(), 1);

        // A run still going keeps its photos; a folder of another name is not looked at.
        CapturedPhotos running(parent.path());
        const QString mine = writtenPhoto(running, QStringLiteral("jpg"));
        QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("another-program-photos-x")));

        CapturedPhotos::removeLeftovers(parent.path());
        QVERIFY(!QDir(parent.filePath(left.first())).exists());
        QVERIFY(QFile::exists(mine));
        QVERIFY(QDir(parent.filePath(QStringLiteral("another-program-photos-x"))).exists());
    }
};

ZQV_TEST_MAIN_FUNCTION(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(killedRunFolderVar)) {
        CapturedPhotos photos(qEnvironmentVariable(killedRunFolderVar));
        if (writtenPhoto(photos, QStringLiteral("jpg")).isEmpty())
            return 1;
        std::raise(SIGKILL);
    }
    CapturedPhotosTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "captured_photos_test.moc"
