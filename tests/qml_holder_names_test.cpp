// Every state holder and event case that a QML file names by text exists, so that a typo
// fails here instead of in the running application: the holder types that providers make
// or look up (builders look theirs up by their `blocType`), and the event cases sent to
// them.
#include "core/blocs/deep_link/deep_link_bloc.h"
#include "core/blocs/environment/environment_bloc.h"
#include "core/blocs/paginated_list/paginated_list_bloc.h"
#include "core/blocs/search/search_bloc.h"
#include "core/di/qml_holders.h"
#include "di_config.h"
#include "features/auth/applications/blocs/email_confirm/email_confirm_bloc.h"
#include "support/await_task.h"
#include "support/test_main.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zqv;

namespace {

// The holders that QML names but the locator does not make for it: the root component's
// own (handed down with `bloc:` in App.qml) and those made in C++ for a screen.
const QHash<QString, QStringList>& holdersMadeElsewhere()
{
    using qml_holders_detail::eventCasesOf;
    static const QHash<QString, QStringList> table {
        { "DeepLinkBloc", eventCasesOf<DeepLinkBloc>() },
        { "EmailConfirmBloc", eventCasesOf<EmailConfirmBloc>() },
        { "EnvironmentBloc", eventCasesOf<EnvironmentBloc>() },
        { "PaginatedListBlocBase", eventCasesOf<PaginatedListBloc<qint64>>() },
        { "SearchBloc", eventCasesOf<SearchBloc>() },
    };
    return table;
}

QStringList matches(const QString& text, const QRegularExpression& pattern)
{
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    return found;
}

struct QmlFile {
    QString path;
    QString text;
};

QList<QmlFile> applicationQml()
{
    QList<QmlFile> files;
    QDirIterator it(test::sourceDir() + QStringLiteral("/zqv_mobile"), { QStringLiteral("*.qml") },
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.append({ file.fileName(), QString::fromUtf8(file.readAll()) });
    }
    return files;
}

} // namespace

class QmlHolderNamesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("ZqvTest"));
        QCoreApplication::setApplicationName(QStringLiteral("holder-names"));
    }

    void everyNamedHolderAndEventExists()
    {
        ServiceLocator locator;
        test::awaitTask(initServiceLocator(&locator));
        const auto made = locator.get<QmlHolders>();

        static const QRegularExpression provided(
            QStringLiteral(R"re(\btype:\s*"(\w+(?:Bloc|Cubit))\")re"));
        static const QRegularExpression lookedUp(
            QStringLiteral(R"re(BlocProvider\.of\(\s*"(\w+)"\s*\))re"));
        static const QRegularExpression typed(
            QStringLiteral(R"re(\bproperty\s+(\w+(?:Bloc|Cubit))\s+\w+)re"));
        // A builder's `blocType` as a screen sets it (not the default in its declaration).
        static const QRegularExpression built(
            QStringLiteral(R"re((?:^|[{;])\s*blocType:\s*"(\w+)")re"),
            QRegularExpression::MultilineOption);
        static const QRegularExpression sent(QStringLiteral(R"re(\.send\(\s*"(\w+)\")re"));

        const auto known = [&](const QString& holder) {
            return made->contains(holder) || holdersMadeElsewhere().contains(holder);
        };
        const auto casesOf = [&](const QString& holder) {
            return made->contains(holder) ? made->eventCases(holder)
                                          : holdersMadeElsewhere().value(holder);
        };
        QStringList everyCase;
        for (const QStringList& cases : holdersMadeElsewhere())
            everyCase += cases;
        for (const QString& holder : made->typeNames())
            everyCase += made->eventCases(holder);

        const QList<QmlFile> files = applicationQml();
        QVERIFY(files.size() > 20);
        bool builderNamesSeen = false;
        for (const QmlFile& file : files) {
            const QString where = file.path + QStringLiteral(": ");
            const QStringList providedHere = matches(file.text, provided);
            const QStringList builtHere = matches(file.text, built);
            builderNamesSeen = builderNamesSeen || !builtHere.isEmpty();
            QStringList cases;
            for (const QString& holder : providedHere + matches(file.text, lookedUp)
                    + matches(file.text, typed) + builtHere) {
                QVERIFY2(
                    known(holder), qPrintable(where + QStringLiteral("no state holder ") + holder));
                cases += casesOf(holder);
            }
            // A provider without `bloc:` makes its holder through the locator.
            if (!file.text.contains(QStringLiteral("bloc: ")))
                for (const QString& holder : providedHere)
                    QVERIFY2(made->contains(holder),
                        qPrintable(where + QStringLiteral("the locator makes no ") + holder));
            // Sends through a holder of no named type (a `BlocBase` property) may go to any.
            const bool untyped = cases.isEmpty() || file.text.contains(QStringLiteral("BlocBase "));
            const QStringList allowed = untyped ? everyCase : cases;
            for (const QString& event : matches(file.text, sent))
                QVERIFY2(allowed.contains(event),
                    qPrintable(where + QStringLiteral("no event case ") + event));
        }
        QVERIFY(builderNamesSeen);
    }
};

ZQV_GUILESS_TEST_MAIN(QmlHolderNamesTest)
#include "qml_holder_names_test.moc"
