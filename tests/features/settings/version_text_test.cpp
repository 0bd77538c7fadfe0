/*
 * Renders VersionText in small QML scenes and compares the shown text with the version that a
 * counting source gives. The first case hands its bloc to the scene under the name "bloc" and puts
 * two lines below one provider; the second shows a line with no provider at all.
 */
#include "core/blocs/holder_ptr.h"
#include "core/services/package_info.h"
#include "features/settings/application/blocs/app_info/app_info_bloc.h"
#include "support/scene_capture.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QTest>

using namespace zqv;
using namespace zqv::test;

namespace {

class InstalledBuild final : public PackageInfoSource {
public:
    QCoro::Task<PackageInfo> read() override
    {
        ++reads;
        co_return PackageInfo { "2.4.0", "57" };
    }
    int reads = 0;
};

} // namespace

class VersionTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyLineShowsTheOneHoldersVersion()
    {
        auto source = std::make_shared<InstalledBuild>();
        // Made before the scene and outside its block, so the scene is destroyed first and never
        // outlives the bloc it uses.
        const auto bloc = own(new AppInfoBloc(source));
        {
            // The drawer's white line and the sign-in page's plain one, under one provider.
            SceneCapture scene(R"(
import QtQuick
import Zqv
BlocProvider {
    Column {
        VersionText { objectName: "drawerLine"; color: "#FFFFFF" }
        VersionText { objectName: "signInLine" }
    }
}
)",
                QSize(300, 100), { { "bloc", QVariant::fromValue<BlocBase*>(bloc.get()) } });
            QVERIFY2(scene.ok(), qPrintable(scene.errors()));
            QObject* drawer = scene.find("drawerLine");
            QObject* signIn = scene.find("signInLine");
            QVERIFY(drawer && signIn);
            // The test adds no AppInfoInit itself, and the answer arrives asynchronously, so the
            // first line is waited for. The second can then be compared at once, since both follow
            // the same bloc.
            QTRY_COMPARE(
                drawer->property("text").toString(), QStringLiteral("Version: 2.4.0 (57)"));
            QCOMPARE(signIn->property("text").toString(), QStringLiteral("Version: 2.4.0 (57)"));
            QCOMPARE(drawer->property("color").value<QColor>(), QColor(Qt::white));
            // Two lines, one read: a read for each line would give 2 here.
            QCOMPARE(source->reads, 1);
        }
    }

    void onlyTheFixedPartsBeforeTheVersionArrives()
    {
        SceneCapture scene("import Zqv\nVersionText {}", QSize(300, 50));
        QVERIFY2(scene.ok(), qPrintable(scene.errors()));
        // With both values empty, the blank after the colon meets the one before the bracket,
        // which makes two.
        QCOMPARE(scene.root()->property("text").toString(), QStringLiteral("Version:  ()"));
    }
};

ZQV_TEST_MAIN(VersionTextTest)
#include "version_text_test.moc"
