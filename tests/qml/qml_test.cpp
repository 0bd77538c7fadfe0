// Runs every tests/qml/tst_*.qml against the application's QML module.
#include <QByteArray>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <memory>

#include "core/blocs/search/search_bloc.h"
#include "styles/app_fonts.h"
#include "support/fast_animations.h"
#include "support/test_paths.h"

Q_IMPORT_QML_PLUGIN(ZqvPlugin)

namespace {

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { animations = std::make_unique<zqv::test::FastAnimations>(); }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // Called once per test file; the style can be set only before the first.
        static const bool once = [] {
            QQuickStyle::setStyle(QStringLiteral("Material"));
            zqv::AppFonts::load();
            return true;
        }();
        Q_UNUSED(once);
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The search field's holder, made in C++ as the application's holders are (QML
        // making one would leak the engine data that the holder's constructor sets up).
        engine->rootContext()->setContextProperty(QStringLiteral("searchHolder"), &searchHolder);
    }

    void cleanupTestCase() { animations.reset(); }

private:
    zqv::SearchBloc searchHolder;
    std::unique_ptr<zqv::test::FastAnimations> animations;
};

} // namespace

int main(int argc, char** argv)
{
    const QByteArray dir = (zqv::test::sourceDir() + QStringLiteral("/tests/qml")).toLocal8Bit();
    // Caches and settings go to a test location, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "qml_test", dir.constData(), &setup);
}

#include "qml_test.moc"
