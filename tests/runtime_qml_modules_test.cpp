// Every QML module the application loads while it runs is installed: the modules its own QML
// files import, and those Qt loads for them by itself (the controls' style, the non-native
// dialogs that Qt Quick Dialogs fall back to where the platform has none), followed through
// the imports of their own QML files and the dependencies their qmldir files declare. A
// missing module fails here by name; in the application it fails the screen that needs it
// when that screen first opens (the gallery's file dialog crashed the application so).
#include "main.h"
#include "support/test_main.h"

#include <QFile>
#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace zqv;

namespace {

/// What Qt itself loads once `module` is in use, beyond the module's own imports.
QStringList loadedByQtFor(const QString& module, const QString& style)
{
    if (module == u"QtQuick.Controls")
        return { QStringLiteral("QtQuick.Controls.") + style };
    if (module == u"QtQuick.Dialogs")
        return { QStringLiteral("QtQuick.Dialogs.quickimpl") };
    return {};
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The modules a QML document imports by name ("import QtQuick.Controls.impl as Impl"), not
/// the folders it imports by path ("import \".\" as Impl").
QStringList importsOf(QString qml)
{
    // Not those that comments show as examples.
    static const QRegularExpression comments(
        QStringLiteral(R"(/\*.*?\*/|//[^\n]*)"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*import\s+([A-Za-z_][\w.]*))"), QRegularExpression::MultilineOption);
    qml.remove(comments);
    QStringList modules;
    for (auto it = pattern.globalMatch(qml); it.hasNext();)
        modules.append(it.next().captured(1));
    return modules;
}

/// A module as its qmldir file describes it.
struct ModuleFiles {
    /// The modules its qmldir imports or depends on (optional imports left out: the style
    /// chooses among those).
    QStringList dependencies;
    /// Its QML files (their paths) that the style in use can load: those of no file
    /// selector, and those of the style's own ("+Material/FileDialog.qml").
    QStringList qmlFiles;
};

/// The module's qmldir in the engine's import paths; nothing when it has none (a module
/// built into a plugin of another).
std::optional<ModuleFiles> moduleFiles(
    const QQmlEngine& engine, const QString& module, const QString& style)
{
    QString folder;
    for (QString path : engine.importPathList()) {
        if (path.startsWith(u"qrc:"))
            path.remove(0, 3);
        const QString candidate = path + u'/' + QString(module).replace(u'.', u'/');
        if (QFile::exists(candidate + QStringLiteral("/qmldir"))) {
            folder = candidate;
            break;
        }
    }
    if (folder.isEmpty())
        return std::nullopt;
    ModuleFiles files;
    QString preferred;
    const QStringList lines = readText(folder + QStringLiteral("/qmldir")).split(u'\n');
    for (const QString& line : lines) {
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.size() >= 2 && (words[0] == u"import" || words[0] == u"depends"))
            files.dependencies.append(words[1]);
        else if (words.size() == 2 && words[0] == u"prefer")
            preferred = words[1];
    }
    for (const QString& line : lines) {
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 3 || !words.last().endsWith(u".qml"))
            continue;
        const QString& file = words.last();
        const qsizetype selector = file.indexOf(u'+');
        if (selector >= 0 && !file.mid(selector + 1).startsWith(style + u'/'))
            continue;
        const QString home = !preferred.isEmpty() && QFile::exists(preferred + file)
            ? preferred + file
            : folder + u'/' + file;
        if (!files.qmlFiles.contains(home))
            files.qmlFiles.append(home);
    }
    return files;
}

} // namespace

class RuntimeQmlModulesTest : public QObject {
    Q_OBJECT

    bool m_allInstalled = false;

private Q_SLOTS:
    void initTestCase() { prepareInterface(); }

    void everyModuleTheApplicationLoadsIsInstalled()
    {
        const QString style = QQuickStyle::name();
        QVERIFY(!style.isEmpty());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

        // Module, and who loads it; every module once.
        QList<QPair<QString, QString>> queue { { QStringLiteral("Zqv"),
            QStringLiteral("the application") } };
        QHash<QString, QString> loadedBy;
        QStringList missing;
        while (!queue.isEmpty()) {
            const auto [module, by] = queue.takeFirst();
            if (loadedBy.contains(module))
                continue;
            loadedBy.insert(module, by);

            QQmlComponent component(&engine);
            component.setData(
                QStringLiteral("import QtQml\nimport %1\nQtObject {}\n").arg(module).toUtf8(),
                QUrl(QStringLiteral("qrc:/runtime_qml_modules_test.qml")));
            if (component.isError()) {
                missing.append(QStringLiteral("%1 (loaded by %2): %3")
                                   .arg(module, by, component.errorString().trimmed()));
                continue;
            }
            for (const QString& next : loadedByQtFor(module, style))
                queue.append({ next, module });
            const auto files = moduleFiles(engine, module, style);
            if (!files)
                continue;
            for (const QString& dependency : files->dependencies)
                queue.append({ dependency, module + QStringLiteral("'s qmldir") });
            for (const QString& file : files->qmlFiles)
                for (const QString& imported : importsOf(readText(file)))
                    queue.append({ imported, file });
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));

        // The walk reached what the application's screens need at run time.
        for (const char* module : { "QtQuick.Controls.Material", "QtQuick.Dialogs.quickimpl",
                 "Qt.labs.folderlistmodel", "QtMultimedia" })
            QVERIFY2(loadedBy.contains(QLatin1StringView(module)), module);
        m_allInstalled = true;
    }

    // The gallery's file dialog as the application shows it where the platform has none of
    // its own. Tried only when its modules are there: without them, Qt crashes here.
    void theFileDialogOpens()
    {
        if (!m_allInstalled)
            QSKIP("a module is missing");
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Dialogs\n"
                          "Window { width: 800; height: 600; visible: true\n"
                          "    property alias dialog: files\n"
                          "    FileDialog { id: files; title: \"Choose a photo\" } }\n",
            QUrl(QStringLiteral("qrc:/runtime_qml_modules_dialog.qml")));
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow*>(window.get())));
        auto* dialog = window->property("dialog").value<QObject*>();
        QVERIFY(dialog);
        QMetaObject::invokeMethod(dialog, "open");
        // Qt's own dialog, drawn in the window, with the style in use.
        const auto drawnDialog = [&]() -> QObject* {
            for (QObject* object : window->findChildren<QObject*>())
                if (object->inherits("QQuickFileDialogImpl") && object->property("opened").toBool())
                    return object;
            return nullptr;
        };
        QTRY_VERIFY(drawnDialog());
        QVERIFY(dialog->property("visible").toBool());
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }
};

ZQV_TEST_MAIN(RuntimeQmlModulesTest)
#include "runtime_qml_modules_test.moc"
